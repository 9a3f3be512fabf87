#pragma once
// User accounts, classes and class membership in storage.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/database.h"

namespace moravel::server {

constexpr int64_t kProfessorType = 2;
constexpr int64_t kLearnerType = 3;

struct User {
  int64_t id = 0;
  std::string email;
  std::string name;
  int64_t type = kLearnerType;
  std::string passwordHash;
  std::string digestHash;  // argon2id of the password's MD5 hex (professors only)
};

struct ClassInfo {
  int64_t id = 0;
  std::string name;
  std::string code;
  int64_t professorId = 0;
};

std::string NormaliseEmail(std::string_view email);
// A plausible address: one "@", a dot after it, no spaces; at most 254 bytes.
bool LooksLikeEmail(std::string_view email);
// Display and class names go into "#"/"@"-separated replies, so those two are refused.
bool IsAcceptableName(std::string_view name);

std::optional<User> FindUserByEmail(SqlConnection& c, std::string_view email);
std::optional<User> FindUserById(SqlConnection& c, int64_t id);
// The stored forms of a password: its argon2id hash and, for professors, the argon2id hash
// of its MD5 digest. Each hash takes tens of MiB and a noticeable time, so callers make them
// before they take a connection from the pool.
struct PasswordHashes {
  std::string password;
  std::string digest;  // empty for learners
};
PasswordHashes HashPassword(std::string_view password, int64_t type);

int64_t CreateUser(SqlConnection& c, std::string_view email, std::string_view name, int64_t type,
                   const PasswordHashes& hashes, int64_t now);
// Hashes on the caller's connection: for administration commands and test set-up.
int64_t CreateUser(SqlConnection& c, std::string_view email, std::string_view name, int64_t type,
                   std::string_view password, int64_t now);
// Stores new hashes and ends every session of the user (app and professor area), so a
// changed password locks out whoever held the old one.
void SetPassword(SqlConnection& c, int64_t userId, const PasswordHashes& hashes);

std::optional<ClassInfo> FindClassByCode(SqlConnection& c, std::string_view code);
std::optional<ClassInfo> FindClassById(SqlConnection& c, int64_t id);
std::vector<ClassInfo> ListClasses(SqlConnection& c, std::optional<int64_t> professorId);
ClassInfo CreateClass(SqlConnection& c, std::string_view name, std::optional<int64_t> professorId,
                      int64_t now);
void RecordMembership(SqlConnection& c, int64_t userId, int64_t classId, int64_t now);
bool IsMember(SqlConnection& c, int64_t userId, int64_t classId);
// The class of the user's most recent login that named one.
std::optional<int64_t> CurrentClass(SqlConnection& c, int64_t userId);

}  // namespace moravel::server
