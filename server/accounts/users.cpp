/*
 * Runs the SQL behind accounts, classes and memberships on a connection the caller supplies, and
 * commits nothing itself, so a caller that needs several steps to hold together wraps them in a
 * transaction. E-mails and class codes are brought to one spelling before they are compared, which
 * makes lookups agree with what was stored. Passwords pass through HashPassword first; CreateUser
 * and SetPassword then store the finished hashes. RecordMembership writes the login time that
 * CurrentClass later sorts by.
 */
#include "accounts/users.h"

#include "accounts/sessions.h"
#include "core/crypto.h"
#include "core/text.h"

namespace moravel::server {
namespace {

// The order is a contract with ReadUser, which reads these columns by position; a column added or
// moved here must change there too.
const char* kUserColumns = "id, email, name, type, password_hash, digest_hash";

User ReadUser(const SqlRow& r) {
  return User{r.Int(0), r.Text(1), r.Text(2), r.Int(3), r.Text(4), r.Text(5)};
}

ClassInfo ReadClass(const SqlRow& r) { return ClassInfo{r.Int(0), r.Text(1), r.Text(2), r.Int(3)}; }

// HashSecret reports failure with an empty string. Turning that into an exception keeps an empty
// hash from reaching the users table.
std::string HashOrThrow(std::string_view secret) {
  std::string h = HashSecret(secret);
  if (h.empty()) throw StorageError("password hash failed");
  return h;
}

}  // namespace

std::string NormaliseEmail(std::string_view email) { return ToLowerAscii(Trim(email)); }

bool LooksLikeEmail(std::string_view email) {
  if (email.empty() || email.size() > 254) return false;
  const size_t at = email.find('@');
  // Refuses an address with no "@", with nothing before it, or with a second one.
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos)
    return false;
  // The search starts at the "@", so dots in the local part do not count: "a.b@c" fails. "a@.org"
  // fails because the dot follows the "@" directly, and "a@b." because nothing follows the dot.
  const size_t dot = email.find('.', at);
  if (dot == std::string_view::npos || dot == at + 1 || dot + 1 >= email.size()) return false;
  // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and be
  // refused along with the spaces and control characters.
  for (char c : email)
    if (static_cast<unsigned char>(c) <= ' ') return false;
  return true;
}

// Sets no upper length; RunCreateClass adds its own limit of 100. A name made of blanks alone is
// refused, since the stored form is trimmed and would be empty.
bool IsAcceptableName(std::string_view name) {
  return !Trim(name).empty() && name.find('#') == std::string_view::npos &&
         name.find('@') == std::string_view::npos;
}

std::optional<User> FindUserByEmail(SqlConnection& c, std::string_view email) {
  auto row = c.QueryOne(std::string("SELECT ") + kUserColumns + " FROM users WHERE email = ?",
                        {NormaliseEmail(email)});
  if (!row) return std::nullopt;
  return ReadUser(*row);
}

std::optional<User> FindUserById(SqlConnection& c, int64_t id) {
  auto row = c.QueryOne(std::string("SELECT ") + kUserColumns + " FROM users WHERE id = ?", {id});
  if (!row) return std::nullopt;
  return ReadUser(*row);
}

// Professors cost two slow hashes, learners one. For other types the digest stays empty, which
// CreateUser and SetPassword turn into NULL. A failed hash throws before anything is stored.
PasswordHashes HashPassword(std::string_view password, int64_t type) {
  PasswordHashes h{HashOrThrow(password), {}};
  if (type == kProfessorType) h.digest = HashOrThrow(Md5Hex(password));
  return h;
}

// Stores the normalised e-mail that FindUserByEmail searches for. Address and name are not checked
// here; callers run LooksLikeEmail and IsAcceptableName beforehand.
int64_t CreateUser(SqlConnection& c, std::string_view email, std::string_view name, int64_t type,
                   const PasswordHashes& hashes, int64_t now) {
  return c.InsertReturningId(
      "INSERT INTO users(email, name, type, password_hash, digest_hash, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {NormaliseEmail(email), std::string(Trim(name)), type, hashes.password,
       hashes.digest.empty() ? SqlValue{} : SqlValue(hashes.digest), now});
}

int64_t CreateUser(SqlConnection& c, std::string_view email, std::string_view name, int64_t type,
                   std::string_view password, int64_t now) {
  return CreateUser(c, email, name, type, HashPassword(password, type), now);
}

// Both hash columns are replaced together, so an empty digest clears an older one instead of
// leaving the old password's digest in place. The update and the ending of sessions are separate
// statements: wrap the call in a transaction, as RunCreateProfessor does, when they must succeed
// or fail as one.
void SetPassword(SqlConnection& c, int64_t userId, const PasswordHashes& hashes) {
  c.Query("UPDATE users SET password_hash = ?, digest_hash = ? WHERE id = ?",
          {hashes.password, hashes.digest.empty() ? SqlValue{} : SqlValue(hashes.digest), userId});
  EndUserSessions(c, userId);
}

// Upper-cases and trims what the learner typed, so a code entered in small letters or with a stray
// space still matches.
std::optional<ClassInfo> FindClassByCode(SqlConnection& c, std::string_view code) {
  auto row = c.QueryOne("SELECT id, name, code, professor_id FROM classes WHERE code = ?",
                        {ToUpperAscii(Trim(code))});
  if (!row) return std::nullopt;
  return ReadClass(*row);
}

std::optional<ClassInfo> FindClassById(SqlConnection& c, int64_t id) {
  auto row = c.QueryOne("SELECT id, name, code, professor_id FROM classes WHERE id = ?", {id});
  if (!row) return std::nullopt;
  return ReadClass(*row);
}

// Without a professor id this lists the classes of all professors and those without one. Ordering
// by id keeps the output stable between calls.
std::vector<ClassInfo> ListClasses(SqlConnection& c, std::optional<int64_t> professorId) {
  SqlRows rows = professorId ? c.Query(
                                   "SELECT id, name, code, professor_id FROM classes "
                                   "WHERE professor_id = ? ORDER BY id",
                                   {*professorId})
                             : c.Query("SELECT id, name, code, professor_id FROM classes ORDER BY id");
  std::vector<ClassInfo> out;
  for (const auto& r : rows) out.push_back(ReadClass(r));
  return out;
}

ClassInfo CreateClass(SqlConnection& c, std::string_view name, std::optional<int64_t> professorId,
                      int64_t now) {
  // Eight letters from a 31-letter alphabet: collisions are rare; retry on the unique key.
  for (int tries = 0;; ++tries) {
    const std::string code = RandomCode(8);
    // A taken code leads to a new draw. Collisions at tries 0 to 20 loop again; the one at tries
    // 21 throws, so the loop cannot run forever.
    if (FindClassByCode(c, code)) {
      if (tries > 20) throw StorageError("no free class code");
      continue;
    }
    // A class without a professor is stored with NULL but returned with professorId 0, the value
    // RunListClasses treats as "no professor".
    const int64_t id =
        c.InsertReturningId("INSERT INTO classes(name, code, professor_id, created_at) VALUES (?, ?, ?, ?)",
                            {std::string(Trim(name)), code, OrNull(professorId), now});
    return ClassInfo{id, std::string(Trim(name)), code, professorId.value_or(0)};
  }
}

// The first call inserts the row; later ones change the login time alone. Joining at 100 and
// logging in again at 200 leaves joined_at 100 and last_login_at 200. ON CONFLICT relies on a
// unique key over (user_id, class_id).
void RecordMembership(SqlConnection& c, int64_t userId, int64_t classId, int64_t now) {
  c.Query(
      "INSERT INTO memberships(user_id, class_id, joined_at, last_login_at) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (user_id, class_id) DO UPDATE SET last_login_at = excluded.last_login_at",
      {userId, classId, now, now});
}

bool IsMember(SqlConnection& c, int64_t userId, int64_t classId) {
  return c.QueryOne("SELECT 1 FROM memberships WHERE user_id = ? AND class_id = ?", {userId, classId})
      .has_value();
}

// Two memberships with the same login time are settled by the higher class id, so repeated calls
// give the same answer. A user without memberships gets nothing.
std::optional<int64_t> CurrentClass(SqlConnection& c, int64_t userId) {
  auto row = c.QueryOne(
      "SELECT class_id FROM memberships WHERE user_id = ? "
      "ORDER BY last_login_at DESC, class_id DESC LIMIT 1",
      {userId});
  if (!row) return std::nullopt;
  return row->Int(0);
}

}  // namespace moravel::server
