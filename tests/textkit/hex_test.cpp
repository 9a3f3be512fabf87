// Hex text and the MD5 digest of the professor-area address.
#include "textkit/hex.h"

#include <gtest/gtest.h>

namespace textkit {
namespace {

TEST(Hex, RoundTripsAndRejectsBadText) {
    EXPECT_EQ(HexEncode(std::string("\x00\xAB\xff", 3)), "00abff");
    EXPECT_EQ(HexDecode("00ABff"), std::string("\x00\xAB\xff", 3));
    EXPECT_EQ(HexDecode("abc"), std::nullopt);
    EXPECT_EQ(HexDecode("zz"), std::nullopt);
}

TEST(Md5Hex, MatchesKnownDigests) {
    struct Case {
        std::string in, hex;
    };
    const Case cases[] = {
        // The RFC 1321 test suite.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // UTF-8 bytes of a password with an accent, and bytes that are not text.
        {"senhaçã", "e73530f96ea4e0660fb672e0a60219c5"},
        {std::string("\0\xff", 2), "d07d34efac6328007ad67c7e0a985e00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5Hex(c.in), c.hex) << c.in;
    }
}

}  // namespace
}  // namespace textkit
