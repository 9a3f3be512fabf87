// Password hashes: the strings stored accounts hold (written by libsodium) keep verifying, new
// ones are the same kind of string, damaged ones are refused, and each hashing thread reuses
// one buffer that it gives back when idle.
#include "core/crypto.h"
#include "core/hash_memory.h"
#include "core/hash_workers.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <regex>

namespace moravel::server {
namespace {

// Compares the server's hashing with libsodium in both directions, at the lowest cost allowed so
// that the tests stay quick.
class PasswordHashTest : public ::testing::Test {
protected:
    void SetUp() override {
        // sodium_init returns 1 when the library is already initialised, which is fine; only a
        // negative result is a failure.
        ASSERT_GE(sodium_init(), 0);
        SetHashCost({kMinHashOps, kMinHashMemory});
    }
    static std::string SodiumHash(std::string_view secret, unsigned long long ops, size_t mem) {
        char out[crypto_pwhash_STRBYTES];
        EXPECT_EQ(crypto_pwhash_str_alg(out, secret.data(), secret.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13), 0);
        return out;
    }
};

TEST_F(PasswordHashTest, LibsodiumHashesVerifyAndNewHashesVerifyThroughLibsodium) {
    // The second pair, three passes over 24 MiB, differs from the configured cost. It verifies
    // only if the cost is read from the stored string.
    for (auto [ops, mem] : {std::pair<unsigned long long, size_t>{kMinHashOps, kMinHashMemory}, {3, 24u << 20}}) {
        const std::string old = SodiumHash("senha-antiga ção", ops, mem);
        EXPECT_TRUE(VerifySecret(old, "senha-antiga ção")) << old;
        EXPECT_FALSE(VerifySecret(old, "senha-antiga cao")) << old;
    }
    const std::string made = HashSecret("rosa-pass");
    // Unpadded base64 turns the 16-byte salt into 22 characters and the 32-byte hash into 43.
    EXPECT_TRUE(std::regex_match(
        made, std::regex(R"(\$argon2id\$v=19\$m=19456,t=2,p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43})")))
        << made;
    EXPECT_EQ(crypto_pwhash_str_verify(made.c_str(), "rosa-pass", 9), 0);
    EXPECT_NE(crypto_pwhash_str_verify(made.c_str(), "rosa-pasS", 9), 0);
    EXPECT_NE(HashSecret("rosa-pass"), made);  // a fresh salt each time
    EXPECT_TRUE(VerifySecret(made, "rosa-pass"));
}

TEST_F(PasswordHashTest, DamagedOrForeignStringsAreRefused) {
    const std::string good = HashSecret("pw-123456");
    // "$argon2id$v=19$m=19456,t=2,p=1" is 30 characters long, so the search starts exactly at the
    // "$" before the salt. The cases built with this tail have a genuine salt and hash, and only
    // their header is wrong.
    const std::string tail = good.substr(good.find("$", 30));  // "$salt$hash"
    const std::string cases[] = {
        "",
        "pw-123456",
        "$2y$10$abcdefghijklmnopqrstuuQk8bIFhGZz1m1Wm1ZzQnE2nY0fQ1H5G",
        "$argon2i$v=19$m=19456,t=2,p=1" + tail,
        "$argon2id$v=16$m=19456,t=2,p=1" + tail,
        "$argon2id$v=19$m=19456,t=0,p=1" + tail,
        "$argon2id$v=19$m=19456,t=2,p=0" + tail,
        "$argon2id$v=19$m=999999999999,t=2,p=1" + tail,
        "$argon2id$v=19$m=19456,t=2" + tail,
        "$argon2id$v=19$m=19456,t=2,p=1$$",
        good.substr(0, good.size() - 5),
        good + "A",
        good + "$extra",
        good.substr(0, good.size() - 1) + "!",
    };
    for (const auto& bad : cases) EXPECT_FALSE(VerifySecret(bad, "pw-123456")) << bad;
}

TEST_F(PasswordHashTest, HashingThreadsReuseOneBufferAndGiveItBackWhenIdle) {
    const size_t before = HashMemoryHeld();
    {
        HashWorkerPool pool(1, std::chrono::milliseconds(200));
        for (int i = 0; i < 3; ++i) {
            std::promise<size_t> held;
            // The amount is read on the worker itself right after hashing, while its buffer is
            // still held.
            pool.Post([&] {
                HashSecret("pw-123456");
                held.set_value(HashMemoryHeld());
            });
            // get() waits for the job, so the hashes run one after another. A worker that took a
            // new buffer each time would exceed one kMinHashMemory at the second hash.
            EXPECT_EQ(held.get_future().get(), before + kMinHashMemory) << "hash " << i;
        }
        // Polls for about a second at least, well beyond the pool's 200 ms idle limit, and stops
        // early once the buffer is returned.
        for (int i = 0; i < 50 && HashMemoryHeld() != before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(HashMemoryHeld(), before);
    }
    // Destroying the pool must neither leave memory counted nor subtract the returned buffer a
    // second time.
    EXPECT_EQ(HashMemoryHeld(), before);
}

}  // namespace
}  // namespace moravel::server
