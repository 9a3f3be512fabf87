// argon2id password hashes through libargon2, whose context takes our own allocator: the
// hash's memory is the calling thread's reused buffer (hash_memory.h) instead of a fresh
// mapping per hash. The encoded strings are those libsodium's crypto_pwhash_str writes, so
// every stored hash keeps verifying and new ones are alike.
#include "core/crypto.h"
#include "core/hash_memory.h"

#include <argon2.h>
#include <sodium.h>

#include <charconv>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace moravel::server {
namespace {

constexpr std::string_view kPrefix = "$argon2id$v=19$";
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;
// Bounds on what a stored string may ask for, so a damaged one cannot take the machine.
constexpr uint32_t kMaxMemoryKib = 4u * 1024u * 1024u;
constexpr uint32_t kMaxLanes = 255;
constexpr size_t kMaxEncodedBytes = 512;

HashCost g_cost;
std::mutex g_costMutex;

struct Encoded {
  uint32_t memoryKib = 0, ops = 0, lanes = 0;
  std::string salt, hash;
};

int TakeMemory(uint8_t** memory, size_t bytes) {
  *memory = ThreadHashMemory(bytes);
  return *memory ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
}
// The buffer stays with its thread for the next hash (libargon2 has wiped it by then).
void KeepMemory(uint8_t*, size_t) {}

bool RawHash(const Encoded& e, std::string_view secret, uint8_t* out, size_t outBytes) {
  argon2_context ctx{};
  ctx.out = out;
  ctx.outlen = static_cast<uint32_t>(outBytes);
  ctx.pwd = reinterpret_cast<uint8_t*>(const_cast<char*>(secret.data()));
  ctx.pwdlen = static_cast<uint32_t>(secret.size());
  ctx.salt = reinterpret_cast<uint8_t*>(const_cast<char*>(e.salt.data()));
  ctx.saltlen = static_cast<uint32_t>(e.salt.size());
  ctx.t_cost = e.ops;
  ctx.m_cost = e.memoryKib;
  ctx.lanes = e.lanes;
  ctx.threads = 1;  // the lanes run one after the other on this hashing thread
  ctx.version = ARGON2_VERSION_13;
  ctx.allocate_cbk = TakeMemory;
  ctx.free_cbk = KeepMemory;
  ctx.flags = ARGON2_DEFAULT_FLAGS;
  return argon2_ctx(&ctx, Argon2_id) == ARGON2_OK;
}

std::string Base64(std::string_view bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
  out.pop_back();  // the terminating zero
  return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string out(text.size(), '\0');
  size_t n = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                        nullptr, &n, &end, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(n);
  return out;
}

// Reads "NAME=number" at the front of `text` and drops it with the separator after it.
bool TakeNumber(std::string_view& text, std::string_view name, char separator, uint32_t& value) {
  if (text.substr(0, name.size()) != name) return false;
  text.remove_prefix(name.size());
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr == text.data() || ptr == text.data() + text.size() || *ptr != separator)
    return false;
  text.remove_prefix(static_cast<size_t>(ptr - text.data()) + 1);
  return true;
}

std::optional<Encoded> Decode(std::string_view s) {
  if (s.size() > kMaxEncodedBytes || s.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  s.remove_prefix(kPrefix.size());
  Encoded e;
  if (!TakeNumber(s, "m=", ',', e.memoryKib) || !TakeNumber(s, "t=", ',', e.ops) ||
      !TakeNumber(s, "p=", '$', e.lanes))
    return std::nullopt;
  const size_t dollar = s.find('$');
  if (dollar == std::string_view::npos) return std::nullopt;
  auto salt = FromBase64(s.substr(0, dollar));
  auto hash = FromBase64(s.substr(dollar + 1));
  if (!salt || !hash) return std::nullopt;
  e.salt = std::move(*salt);
  e.hash = std::move(*hash);
  if (e.ops < ARGON2_MIN_TIME || e.lanes < 1 || e.lanes > kMaxLanes || e.memoryKib > kMaxMemoryKib ||
      e.memoryKib < 8 * e.lanes || e.salt.size() < ARGON2_MIN_SALT_LENGTH || e.salt.size() > 64 ||
      e.hash.size() < ARGON2_MIN_OUTLEN || e.hash.size() > 64)
    return std::nullopt;
  return e;
}

}  // namespace

void SetHashCost(HashCost cost) {
  if (cost.memLimit < kMinHashMemory || cost.opsLimit < kMinHashOps)
    throw std::invalid_argument("argon2id cost below 19 MiB / 2 iterations");
  std::lock_guard lock(g_costMutex);
  g_cost = cost;
}

std::string HashSecret(std::string_view secret) {
  Encoded e;
  {
    std::lock_guard lock(g_costMutex);
    e.memoryKib = static_cast<uint32_t>(g_cost.memLimit / 1024);
    e.ops = static_cast<uint32_t>(g_cost.opsLimit);
  }
  e.lanes = 1;
  e.salt = RandomBytes(kSaltBytes);
  uint8_t out[kHashBytes];
  if (!RawHash(e, secret, out, sizeof out)) return {};
  return std::string(kPrefix) + "m=" + std::to_string(e.memoryKib) + ",t=" + std::to_string(e.ops) + ",p=1$" +
         Base64(e.salt) + "$" + Base64(std::string_view(reinterpret_cast<char*>(out), sizeof out));
}

bool VerifySecret(std::string_view hash, std::string_view secret) {
  const auto e = Decode(hash);
  if (!e) return false;
  std::string out(e->hash.size(), '\0');
  if (!RawHash(*e, secret, reinterpret_cast<uint8_t*>(out.data()), out.size())) return false;
  return SameText(out, e->hash);
}

}  // namespace moravel::server
