#include "core/crypto.h"

#include "textkit/hex.h"

#include <sodium.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace moravel::server {
namespace {

struct SodiumInit {
  SodiumInit() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  }
};
void EnsureSodium() { static SodiumInit init; }

std::string ToHex(const unsigned char* data, size_t n) {
  return textkit::HexEncode(std::string_view(reinterpret_cast<const char*>(data), n));
}

HashCost g_cost;
std::mutex g_costMutex;

// Each hash takes tens of MiB; bounding the hashes in flight bounds the memory that a burst
// of logins can take.
class HashSlots {
 public:
  HashSlots() : free_(std::max(2u, std::thread::hardware_concurrency())) {}
  void Acquire() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return free_ > 0; });
    --free_;
  }
  void Release() {
    {
      std::lock_guard lock(m_);
      ++free_;
    }
    cv_.notify_one();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  unsigned free_;
};
HashSlots& Slots() {
  static HashSlots slots;
  return slots;
}
struct SlotGuard {
  SlotGuard() { Slots().Acquire(); }
  ~SlotGuard() { Slots().Release(); }
};

}  // namespace

std::string RandomHex(size_t bytes) {
  EnsureSodium();
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

uint32_t RandomBelow(uint32_t bound) {
  EnsureSodium();
  return randombytes_uniform(bound);
}

std::string RandomCode(size_t length) {
  EnsureSodium();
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

void SetHashCost(HashCost cost) {
  if (cost.memLimit < kMinHashMemory || cost.opsLimit < kMinHashOps)
    throw std::invalid_argument("argon2id cost below 19 MiB / 2 iterations");
  std::lock_guard lock(g_costMutex);
  g_cost = cost;
}

std::string HashSecret(std::string_view secret) {
  EnsureSodium();
  HashCost cost;
  {
    std::lock_guard lock(g_costMutex);
    cost = g_cost;
  }
  char out[crypto_pwhash_STRBYTES];
  SlotGuard slot;
  if (crypto_pwhash_str_alg(out, secret.data(), secret.size(), cost.opsLimit, cost.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  return out;
}

bool VerifySecret(std::string_view hash, std::string_view secret) {
  EnsureSodium();
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  std::string h(hash);
  SlotGuard slot;
  return crypto_pwhash_str_verify(h.c_str(), secret.data(), secret.size()) == 0;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace moravel::server
