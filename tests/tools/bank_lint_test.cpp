/*
 * Runs the question bank checks in two ways: over a directory of broken files, and over bank text
 * passed in directly. The first compares file, line and field of the messages with a fixed list.
 * The second needs no files, but the path given still matters because it names the language.
 */
#include "bank_lint.h"

#include <gtest/gtest.h>

#include <set>

namespace moravel::lint {
namespace {

// Every error of the broken fixture is reported once, on its own line and field.
TEST(BankLint, BrokenFixtureReportsEachErrorWithItsLine) {
    const std::string root = std::string(MORAVEL_SOURCE_DIR) + "/tests/tools/fixtures/broken";
    std::set<std::string> got;
    // Cuts the root and the slash after it, so entries read "en/fixing_2.txt:2:weight" wherever
    // the source tree lies.
    for (const auto& m : CheckPaths({root}))
        got.insert(m.file.substr(root.size() + 1) + ":" + std::to_string(m.line) + ":" + m.field);
    const std::set<std::string> want{
        "en/assessment_2.txt:2:weight", "en/assessment_2.txt:3:text",  "en/assessment_2.txt:4:extra",
        "en/assessment_2.txt:5:extra",  "en/assessment_2.txt:6:extra", "en/assessment_2.txt:7:extra",
        "en/assessment_2.txt:8:extra",  "en/assessment_2.txt:9:kind",  "en/assessment_2.txt:10:extra",
        "en/assessment_2.txt:11:id",    "en/assessment_2.txt:12:text", "en/avaliacao.txt:2:answer",
        "en/avaliacao.txt:3:kind",      "en/fixing_2.txt:2:weight",    "en/fixing_2.txt:3:marker",
        "en/fixing_2.txt:4:companion",  "pt/assessment_2.txt:0:id",
    };
    // Comparing whole sets makes an unexpected message fail the test just as a missing one does.
    EXPECT_EQ(got, want);
}

TEST(BankLint, SoundLinesPass) {
    const char* bank =
        "a1#1#COMPLETE#The @nucleus or núcleo@ holds DNA.\n"
        "a2#0.5#MEMORY#Definition#one@two@three@four\n"
        "a3#1#DRAG#Before @word@ after#w1@w2\n"
        "a4#1#CHOICE#Statement#IFMI\n"
        "a5#1#HANGMAN#Hint#AÇÚCAR-FOSFATO (α)\n";
    EXPECT_TRUE(CheckBank("banks/en/assessment_2.txt", bank, nullptr).empty());
    // The text comes from memory, so only "pt" in the path can select the Portuguese captions.
    EXPECT_FALSE(CheckBank("banks/pt/assessment_2.txt", "a4#1#CHOICE#Statement#AF\n", nullptr).empty())
        << "the Portuguese captions are FA, FI, MI";
    EXPECT_FALSE(CheckBank("banks/en/assessment_2.txt", "a1#1#CHOICE#s#AF\r\n", nullptr).empty());
}

}  // namespace
}  // namespace moravel::lint
