#pragma once
// Random tokens, digests (libsodium, OpenSSL for MD5) and the argon2id password hashes
// (libargon2, hash_secret.cpp).
#include "textkit/hex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace moravel::server {

// `bytes` random bytes from the system's secure generator.
std::string RandomBytes(size_t bytes);
// Lowercase hex of `bytes` random bytes from the system's secure generator.
std::string RandomHex(size_t bytes);
// A uniform random number in [0, bound).
uint32_t RandomBelow(uint32_t bound);
// Random text from an alphabet without look-alike letters (class codes).
std::string RandomCode(size_t length);
std::string Sha256Hex(std::string_view data);
// Lowercase hexadecimal MD5 of the bytes: the digest the app puts in the professor link.
using textkit::Md5Hex;

struct HashCost {
  unsigned long long opsLimit = 2;        // argon2id iterations
  size_t memLimit = 64u * 1024u * 1024u;  // bytes
};
// Floor below which the cost settings are refused: OWASP's argon2id minimum.
constexpr size_t kMinHashMemory = 19u * 1024u * 1024u;
constexpr unsigned long long kMinHashOps = 2;

void SetHashCost(HashCost cost);
// The encoded argon2id string `$argon2id$v=19$m=KiB,t=OPS,p=1$salt$hash` (16-byte salt, 32-byte
// hash: the strings libsodium's crypto_pwhash_str wrote, which stored accounts hold); empty
// only when the hash could not be made. Each thread reuses one buffer for the hash's memory
// (hash_memory.h).
std::string HashSecret(std::string_view secret);
// Whether `secret` matches an encoded argon2id string of any cost; false for anything else.
bool VerifySecret(std::string_view hash, std::string_view secret);
// Constant-time comparison of two equal-length texts.
bool SameText(std::string_view a, std::string_view b);

}  // namespace moravel::server
