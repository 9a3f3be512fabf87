/*
 * Wraps libsodium's random generator, SHA-256 and constant-time comparison in standard strings.
 * The functions that draw random bytes or hash start the library first through one shared guard,
 * so callers need no set-up call.
 */
#include "core/crypto.h"

#include "textkit/hex.h"

#include <sodium.h>

#include <stdexcept>

namespace moravel::server {
namespace {

struct SodiumInit {
  SodiumInit() {
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  }
};
// The static is built once even when threads race here; if its constructor throws, the next call
// tries again.
void EnsureSodium() { static SodiumInit init; }

std::string ToHex(const unsigned char* data, size_t n) {
  return textkit::HexEncode(std::string_view(reinterpret_cast<const char*>(data), n));
}

}  // namespace

std::string RandomBytes(size_t bytes) {
  EnsureSodium();
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  return raw;
}

// The text is twice as long as the count: 16 bytes give 32 characters.
std::string RandomHex(size_t bytes) {
  const std::string raw = RandomBytes(bytes);
  return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

uint32_t RandomBelow(uint32_t bound) {
  EnsureSodium();
  return randombytes_uniform(bound);
}

std::string RandomCode(size_t length) {
  EnsureSodium();
  // I, L, O, 0 and 1 are left out, which leaves 31 characters; sizeof also counts the closing
  // zero, hence the minus one below.
  static const char alphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
  std::string out;
  for (size_t i = 0; i < length; ++i)
    out += alphabet[randombytes_uniform(static_cast<uint32_t>(sizeof alphabet - 1))];
  return out;
}

std::string Sha256Hex(std::string_view data) {
  EnsureSodium();
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  return ToHex(out, sizeof out);
}

bool SameText(std::string_view a, std::string_view b) {
  // Different lengths return at once, so only the contents are compared in constant time, not the
  // length.
  if (a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace moravel::server
