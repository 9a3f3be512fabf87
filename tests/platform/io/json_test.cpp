/*
 * Checks that JSON parsing accepts one whole value and nothing else, and that arbitrary bytes
 * survive a trip through JSON text.
 */
#include "platform/io/json.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(ParseJson, ReturnsNothingForAnythingButOneCompleteValue) {
    auto ranking = ParseJson(R"({"ranking":[{"id":"1","nome":"Ana","pontuacao":"90"}]})");
    ASSERT_TRUE(ranking);
    EXPECT_EQ((*ranking)["ranking"][0]["nome"], "Ana");
    EXPECT_TRUE(ParseJson(" [] "));
    for (const char* bad : {"", "{", "[1,]", "{\"a\":1} x", "0#12@", "[\"\xE3\"]", "nul"})
        EXPECT_FALSE(ParseJson(bad)) << bad;
}

TEST(BytesToJson, KeepsAnyBytesThroughText) {
    // The explicit length 2 keeps the zero byte, where a plain C string would end.
    for (std::string bytes : {std::string("João"), std::string("Jo\xE3o"), std::string("\0\xff", 2), std::string()}) {
        nlohmann::json value = BytesToJson(bytes);
        std::string text = DumpJson(value);
        auto back = ParseJson(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(BytesFromJson(*back), bytes);
    }
    EXPECT_EQ(BytesFromJson(nlohmann::json(3)), std::nullopt);
    // Neither a number nor a hex object with non-hex digits yields bytes, so the result is
    // nullopt.
    EXPECT_EQ(BytesFromJson(nlohmann::json{{"hex", "zz"}}), std::nullopt);
}

TEST(DumpJson, NeverThrowsOnBadText) { EXPECT_NO_THROW(DumpJson(nlohmann::json("Jo\xE3o"))); }

}  // namespace
}  // namespace mv
