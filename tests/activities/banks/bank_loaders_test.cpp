/*
 * Checks how question banks written as text become records. The basic steps come first (splitting
 * lines at #, reading numbers, shuffling), then the three loaders, which fill a vector the caller
 * has already sized. A loader returns the number of questions or an error with its line, counted
 * from 1, and its field, counted from 0. The assessment loader also needs a random source, because
 * it shuffles alternatives as it reads. The last test changes the locale of the whole process and
 * has to put it back.
 */
#include "activities/banks/bank_loaders.h"
#include "activities/banks/bank_lines.h"
#include "activities/banks/shuffle.h"
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>

#include <unistd.h>

namespace moravel {
namespace {

// Works on a copy, so that shuffled lists can be compared by content while the caller's order
// stays as it was.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The empty second line yields no entry but is still counted, so the next entry has number 3 and
// errors point at the line an editor shows.
TEST(BankLines, EmptyLinesAreSkippedAndCarriageReturnsKept) {
    auto lines = SplitBankLines("a#b\n\nc# d \r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].number, 3);
    // Nothing is trimmed: the spaces and the carriage return stay part of the field.
    EXPECT_EQ(lines[1].fields, (std::vector<std::string>{"c", " d \r"}));
}

// A weight may leave out the digits before its point, as in ".5", but a lone point is refused, and
// so are signs, spaces, commas and exponents.
TEST(BankWeight, DigitsAndOnePointOnly) {
    struct Case {
        const char* text;
        // Empty means that the text must be refused, which differs from a weight of 0.
        std::optional<float> value;
    };
    for (const Case& c :
         {Case{"1", 1.0f}, Case{"0.5", 0.5f}, Case{"12.25", 12.25f}, Case{".5", 0.5f}, Case{"-1", std::nullopt},
          Case{"+1", std::nullopt}, Case{" 1", std::nullopt}, Case{"1,5", std::nullopt}, Case{"1e3", std::nullopt},
          Case{"1.2.3", std::nullopt}, Case{"", std::nullopt}, Case{".", std::nullopt}, Case{"1 000", std::nullopt}})
        EXPECT_EQ(ParseBankWeight(c.text), c.value) << c.text;
    // The regional form is looser: comma or point, with a minus allowed, but still one separator
    // at most.
    EXPECT_EQ(ParseRegionalNumber("1,5"), 1.5f);
    EXPECT_EQ(ParseRegionalNumber("-0.25"), -0.25f);
    EXPECT_EQ(ParseRegionalNumber("1,5,0"), std::nullopt);
}

TEST(Shuffle, EveryItemLeavesItsPlace) {
    mv::Random random(7);
    for (int n = 0; n <= 6; ++n) {
        for (int round = 0; round < 50; ++round) {
            std::vector<int> items(n);
            // Each item holds its own index, so items[i] equal to i would mean that it stayed in
            // place.
            for (int i = 0; i < n; ++i) items[i] = i;
            Shuffle(items, random);
            // A single item has nowhere else to go, so the rule starts at two.
            if (n >= 2) {
                for (int i = 0; i < n; ++i) EXPECT_NE(items[i], i) << "n " << n;
            }
            // Sorted, the items must be 0 to n-1 again: none lost and none doubled.
            std::vector<int> back = items;
            std::sort(back.begin(), back.end());
            for (int i = 0; i < n; ++i) EXPECT_EQ(back[i], i);
        }
    }
    std::vector<std::string> one{"only"};
    Shuffle(one, random);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    // Two items have just one order in which both move, so the result is known whatever the seed.
    std::vector<std::string> two{"a", "b"};
    Shuffle(two, random);
    EXPECT_EQ(two, (std::vector<std::string>{"b", "a"}));
    // Only the first n records move.
    std::vector<int> records{0, 1, 2, 3};
    ShuffleFirst(records, 2, random);
    EXPECT_EQ(records, (std::vector<int>{1, 0, 2, 3}));
}

TEST(AssessmentBank, EachKindFillsItsFields) {
    const char* bank =
        "c1#1#COMPLETE#The  @membrane or plasma membrane@ surrounds the cell.\n"
        "m1#2.5#MEMORY#A definition#right@wrong one@wrong two\n"
        "d1#1#DRAG#Before @answer@ after#w1@w2\n"
        "x1#1#CHOICE#A statement#AFMI#ignored extra\n"
        "h1#1#HANGMAN#A hint#CÉLULA ANIMAL\n"
        "n1#1#complete#not a keyword\n";
    mv::Random random(1);
    // Eight records for six lines: spare ones are allowed, and nQuestions tells how many were
    // filled.
    std::vector<AssessmentQuestion> q(8);
    auto load = LoadAssessmentBank(bank, q, random);
    ASSERT_TRUE(load.ok()) << load.error->message;
    EXPECT_EQ(load.nQuestions, 6);

    EXPECT_EQ(q[0].type, ASSESSMENT_QUESTION::COMPLETE);
    // The text is cut exactly at the @ marks, so both spaces before the answer stay.
    EXPECT_EQ(q[0].questionTxt1, "The  ");
    EXPECT_EQ(q[0].answer, "membrane or plasma membrane");
    EXPECT_EQ(q[0].questionTxt2, " surrounds the cell.");

    EXPECT_EQ(q[1].type, ASSESSMENT_QUESTION::MEMORY);
    EXPECT_EQ(q[1].weight, 2.5f);
    // The right answer is the first alternative in the bank. Its text is kept apart, since the
    // shuffle moves it away from that place.
    EXPECT_EQ(q[1].answer, "right");
    EXPECT_EQ(q[1].alternatives.size(), 3u);
    EXPECT_NE(q[1].alternatives[0], "right") << "the alternatives are shuffled as they load";
    EXPECT_EQ(Sorted(q[1].alternatives), Sorted({"right", "wrong one", "wrong two"}));

    EXPECT_EQ(q[2].type, ASSESSMENT_QUESTION::DRAG);
    EXPECT_EQ(q[2].questionTxt1, "Before ");
    EXPECT_EQ(q[2].answer, "answer");
    EXPECT_EQ(q[2].questionTxt2, " after");
    EXPECT_EQ(Sorted(q[2].alternatives), Sorted({"w1", "w2", "answer"}));
    // The answer joins after w1 and w2, so it starts third and the shuffle has to move it.
    EXPECT_NE(q[2].alternatives[2], "answer");

    // A field beyond those the kind needs is ignored.
    EXPECT_EQ(q[3].type, ASSESSMENT_QUESTION::CHOICE);
    EXPECT_EQ(q[3].questionTxt1, "A statement");
    EXPECT_EQ(q[3].answer, "AFMI");

    EXPECT_EQ(q[4].type, ASSESSMENT_QUESTION::HANGMAN);
    EXPECT_EQ(q[4].questionTxt1, "A hint");
    EXPECT_EQ(q[4].answer, "CÉLULA ANIMAL");

    // An unknown keyword is no error here: the line counts as a question and keeps its id.
    EXPECT_EQ(q[5].type, ASSESSMENT_QUESTION::NONE) << "keywords are case-sensitive";
    EXPECT_EQ(q[5].id, "n1");
}

TEST(AssessmentBank, TrailingLineFeedAddsNoQuestion) {
    mv::Random random(1);
    std::vector<AssessmentQuestion> q(3);
    auto load = LoadAssessmentBank("a#1#CHOICE#s#AF\n\n", q, random);
    EXPECT_TRUE(load.ok());
    EXPECT_EQ(load.nQuestions, 1);
}

// The broken line stands third, after a good line and an empty one, and a good line follows it to
// show where loading stops.
TEST(AssessmentBank, BrokenLinesStopLoadingWithTheirLine) {
    struct Case {
        const char* second;
        int field;
    };
    // A value in the wrong form reports its own field, so a bad weight gives 1. A line that is too
    // short reports the first missing field: "b#1#CHOICE" has fields 0 to 2 and lacks 3.
    for (const Case& c : {Case{"b#1#CHOICE", 3}, Case{"b#-1#CHOICE#s#AF", 1}, Case{"b# 1#CHOICE#s#AF", 1},
                          Case{"b#1,5#CHOICE#s#AF", 1}, Case{"b#1#COMPLETE#before@answer", 3},
                          Case{"b#1#DRAG#a@b@c", 4}, Case{"b#1#HANGMAN#hint", 4}, Case{"b#1#MEMORY#def", 4}}) {
        mv::Random random(1);
        std::vector<AssessmentQuestion> q(4);
        std::string bank = std::string("a#1#CHOICE#s#AF\n\n") + c.second + "\nc#1#CHOICE#s#AF\n";
        auto load = LoadAssessmentBank(bank, q, random);
        ASSERT_FALSE(load.ok()) << c.second;
        // The count is 0 although the first line read well, so a half-read bank cannot pass for a
        // short one.
        EXPECT_EQ(load.nQuestions, 0) << c.second;
        EXPECT_EQ(load.error->line, 3) << c.second;
        EXPECT_EQ(load.error->field, c.field) << c.second;
        // The lines a, b and c would fill q[0], q[1] and q[2], the empty line taking no record.
        EXPECT_TRUE(q[2].id.empty()) << "loading stopped before the next line";
    }
    mv::Random random(1);
    std::vector<AssessmentQuestion> one(1);
    auto load = LoadAssessmentBank("a#1#CHOICE#s#AF\nb#1#CHOICE#s#AF\n", one, random);
    ASSERT_FALSE(load.ok()) << "more lines than records is an error, not an overrun";
    EXPECT_EQ(load.error->line, 2);
}

TEST(FixingBank, FieldsAndTheExactTrueMarker) {
    std::vector<QuestionGame> q(3);
    // The two numbers follow different rules: the weight takes a point only, while the last field
    // also takes a comma, so "0,5" reads as 0.5.
    auto load = LoadFixingBank("f1#1#(T)#True one#see#0,5\nf2#0.5#(t)#False one#see#2\n", q);
    ASSERT_TRUE(load.ok()) << load.error->message;
    EXPECT_EQ(load.nQuestions, 2);
    EXPECT_TRUE(q[0].isTrue);
    EXPECT_EQ(q[0].question, "True one");
    EXPECT_EQ(q[0].seeContent, "see");
    EXPECT_EQ(q[0].y, 0.5f);
    EXPECT_FALSE(q[1].isTrue) << "the marker test is exact";
    EXPECT_EQ(q[1].weight, 0.5f);

    auto broken = LoadFixingBank("f1#1#(T)#s#see#1\nf2#x#(T)#s#see#1\nf3#1#(T)#s\n", q);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error->line, 2);
    EXPECT_EQ(broken.error->field, 1);
    auto shortLine = LoadFixingBank("f3#1#(T)#s#see\n", q);
    ASSERT_FALSE(shortLine.ok());
    EXPECT_EQ(shortLine.error->field, 5);
}

TEST(AvalBank, KindsInOrderAndUnknownKeywords) {
    std::vector<QuestionAval> q(4);
    // Filled beforehand to show what an unknown keyword leaves alone: the kind stays GAME, while
    // the question text is emptied.
    q[3].type = QTYPE::GAME;
    q[3].question = "authored";
    auto load = LoadAvalBank(
        "Tipo_VouF#(V)#A true statement\nTipo_Texto#mitochondrion/mitochondria#Name it\n"
        "Tipo_Jogo#Play it#3\nTipo_Outro#x#y\n",
        q);
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load.nQuestions, 4);
    EXPECT_EQ(q[0].type, QTYPE::TRUEFALSE);
    EXPECT_TRUE(q[0].isTrue);
    EXPECT_EQ(q[1].type, QTYPE::TEXT);
    // A slash parts the accepted answers.
    EXPECT_EQ(q[1].textAnswer, (std::vector<std::string>{"mitochondrion", "mitochondria"}));
    EXPECT_EQ(q[1].question, "Name it");
    EXPECT_EQ(q[2].type, QTYPE::GAME);
    EXPECT_EQ(q[2].question, "Play it");
    EXPECT_EQ(q[2].textAnswer, std::vector<std::string>{"3"});
    EXPECT_EQ(q[3].type, QTYPE::GAME) << "an unknown keyword keeps the authored kind";
    EXPECT_EQ(q[3].question, "");

    auto broken = LoadAvalBank("Tipo_VouF#(F)#ok\nTipo_VouF#(V)\n", q);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error->line, 2);
}

// A decimal-comma locale must not change how a bank reads.
TEST(AssessmentBank, WeightsReadTheSameUnderADecimalCommaLocale) {
    auto dir = std::filesystem::temp_directory_path() / ("moravel-bank-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Builds the locale in the test's own folder, since the machine may not have it installed;
    // LOCPATH makes the C library look there. If the build fails, only the C half of the test is
    // dropped.
    std::string build = "localedef -i pt_BR -f UTF-8 " + (dir / "pt_BR.UTF-8").string() + " >/dev/null 2>&1";
    bool cLocale = false;
    if (std::system(build.c_str()) == 0) {
        setenv("LOCPATH", dir.c_str(), 1);
        cLocale = std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr;
    }
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale owns the facet and deletes it, so there is no delete here.
    auto previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Looked at after the C++ locale is set, as that call can change the C locale too.
    if (cLocale) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 2.5);
        EXPECT_STREQ(text, "2,5") << "the locale is not in force, so the test proves nothing";
    }
    mv::Random random(1);
    std::vector<AssessmentQuestion> q(1);
    auto load = LoadAssessmentBank("a#2.5#CHOICE#s#AF\n", q, random);
    std::vector<QuestionGame> f(1);
    auto fixing = LoadFixingBank("f#2.5#(T)#s#see#0,25\n", f);
    // Everything is put back before the first ASSERT on the results: a failed one returns at once
    // and would leave the comma locale to the tests that follow.
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
    unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(q[0].weight, 2.5f);
    ASSERT_TRUE(fixing.ok());
    EXPECT_EQ(f[0].weight, 2.5f);
    EXPECT_EQ(f[0].y, 0.25f);
}

}  // namespace
}  // namespace moravel
