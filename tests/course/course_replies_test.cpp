// The reply grammars of the course server, one endpoint at a time, from the raw bytes.
#include "course/course_replies.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

// The UTF-8 byte order mark, three bytes long, which some of the server's replies carry in front
// of their text.
const std::string kMark = "\xEF\xBB\xBF";
using Kind = CourseError::Kind;

TEST(CourseReplies, MarkIsSkippedOnlyWhereItStands) {
    EXPECT_EQ(SkipMark(kMark + "12.5"), "12.5");
    EXPECT_EQ(SkipMark(kMark), "");
    EXPECT_EQ(SkipMark("12.5"), "12.5");
    EXPECT_EQ(SkipMark("0"), "");  // shorter than the mark: never a marked reply
}

// The two sentinels must match the whole reply. Anything else is split at "#": the first field is
// the user id, the second the type, the fifth the name, and the sixth and seventh the class id and
// class name.
TEST(CourseReplies, LoginSentinelsAreExactAndTheRecordNeedsFiveFields) {
    auto classError = ParseLoginReply("class error");
    ASSERT_TRUE(classError.refused());
    EXPECT_EQ(classError.refusal(), "class error");
    EXPECT_EQ(ParseLoginReply("0").refusal(), "0");

    auto noClass = ParseLoginReply("57#1#x#y#Ana");
    ASSERT_TRUE(noClass);
    EXPECT_EQ(noClass->idUsuario, "57");
    EXPECT_EQ(noClass->idType, "1");
    EXPECT_EQ(noClass->nomeUsuario, "Ana");
    EXPECT_FALSE(noClass->hasClass);

    auto sixFields = ParseLoginReply("57#1#x#y#Ana#12");
    ASSERT_TRUE(sixFields);
    EXPECT_FALSE(sixFields->hasClass);  // the class needs both of its fields

    auto withClass = ParseLoginReply("57#1#x#y#Ana#12#Turma A");
    ASSERT_TRUE(withClass && withClass->hasClass);
    EXPECT_EQ(withClass->idTurma, "12");
    EXPECT_EQ(withClass->nomeTurma, "Turma A");

    // Not trimmed: " 0" is a record, too short to name a user.
    for (const char* bad : {" 0", "0\n", "57#1#x#y", ""}) {
        auto r = ParseLoginReply(bad);
        ASSERT_FALSE(r) << bad;
        EXPECT_EQ(r.error().kind, Kind::Malformed) << bad;
        // A malformed reply still counts as answered, because the server was reached; only its
        // text could not be used.
        EXPECT_TRUE(r.answered());
    }
}

// Only an exact "0" or "email" behind the mark is a refusal. Any other text tried here is a
// success, including a trailing space after the zero and a reply that holds nothing but the mark.
TEST(CourseReplies, SignUpReadsAfterTheMarkUntrimmed) {
    EXPECT_EQ(ParseSignUpReply(kMark + "0").refusal(), "0");
    EXPECT_EQ(ParseSignUpReply(kMark + "email").refusal(), "email");
    EXPECT_TRUE(ParseSignUpReply(kMark + "1"));
    EXPECT_TRUE(ParseSignUpReply(kMark + "0 "));  // not the sentinel
    EXPECT_TRUE(ParseSignUpReply(kMark));
}

TEST(CourseReplies, ProgressListEntriesAndRejects) {
    EXPECT_TRUE(ParseProgressReply(kMark + "0").refused());
    // Eight records separated by "@", of which three are kept and five rejected. Modules 15 and 1
    // are out of range, -3 is not an accepted value although -1 is, "4#a" lacks its value, and
    // "abc" is not a number.
    auto r = ParseProgressReply(kMark + " 2#c#1@x#j#85.5@3#q#-1@15#a#90@1#c#1@4#a#-3@4#a@5#d#abc\n");
    ASSERT_TRUE(r);
    // Only the outer white space is removed. The text keeps the rejected records too.
    EXPECT_EQ(r->text, "2#c#1@x#j#85.5@3#q#-1@15#a#90@1#c#1@4#a#-3@4#a@5#d#abc");
    ASSERT_EQ(r->items.size(), 3u);
    EXPECT_EQ(r->items[0].module, 2);
    EXPECT_EQ(r->items[0].entry, CONTENT);
    EXPECT_DOUBLE_EQ(r->items[0].value, 1.0);
    // A module field that can't be read falls back to module 2 instead of rejecting the record, so
    // "x#j#85.5" is kept.
    EXPECT_EQ(r->items[1].module, 2);  // a module field that is not an integer
    EXPECT_EQ(r->items[1].entry, FIXING_GAMES);
    EXPECT_DOUBLE_EQ(r->items[1].value, 85.5);
    EXPECT_EQ(r->items[2].entry, CONTENT);  // unknown kind letter
    EXPECT_DOUBLE_EQ(r->items[2].value, kNotDone);
    EXPECT_EQ(r->rejected, (std::vector<std::string>{"15#a#90", "1#c#1", "4#a#-3", "4#a", "5#d#abc"}));
}

// Both flags stay strings, with the white space around the reply trimmed. A single field is
// malformed, not a record with a default.
TEST(CourseReplies, CourseInfoNeedsItsTwoFlags) {
    auto r = ParseCourseInfoReply(" 1#0\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->doneChallenge, "1");
    EXPECT_EQ(r->doneOrganeleQuiz, "0");
    EXPECT_EQ(ParseCourseInfoReply("1").error().kind, Kind::Malformed);
}

// An empty list is a valid ranking, whereas an HTML error page behind the mark is malformed.
TEST(CourseReplies, RankingIsAJsonListAfterTheMark) {
    auto r = ParseRankingReply(kMark + R"([{"id":"7","nome":"Ana","pontuacao":"12"}])");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ranking.at(0).nome, "Ana");
    EXPECT_TRUE(ParseRankingReply(kMark + "[]"));
    EXPECT_EQ(ParseRankingReply(kMark + "<html>500</html>").error().kind, Kind::Malformed);
}

TEST(CourseReplies, GradeTextIsKeptAndReadOnlyWhenDigitsAndPoint) {
    struct Case {
        std::string body;
        bool refused;
        std::string text;
        std::optional<double> grade;
    };
    // Refusal means exactly "-1" after trimming, so "-2" is kept as text without a grade. "1e2"
    // gets no grade although a general number parser would read 100, and "." has only permitted
    // characters but no digit.
    const Case cases[] = {
        {kMark + "85.5", false, "85.5", 85.5},
        {kMark + "100", false, "100", 100.0},
        {kMark + " -1 \n", true, "", std::nullopt},
        {kMark + "-1", true, "", std::nullopt},
        {kMark + "-2", false, "-2", std::nullopt},
        {kMark + "8,5", false, "8,5", std::nullopt},
        {kMark + "1e2", false, "1e2", std::nullopt},
        {kMark + ".", false, ".", std::nullopt},
        {kMark, false, "", std::nullopt},
    };
    for (const auto& c : cases) {
        auto r = ParseGradeReply(c.body);
        EXPECT_EQ(r.refused(), c.refused) << c.body;
        // A refused reply holds no value, so the text and grade may only be read past this point.
        if (!r) continue;
        EXPECT_EQ(r->text, c.text) << c.body;
        // Compares optionals: an empty grade matches only an empty expectation, never 0.
        EXPECT_EQ(r->grade, c.grade) << c.body;
    }
}

TEST(CourseReplies, EssayQuestionsAndAcceptance) {
    auto q = ParseEssayQuestionsReply("3#7\n");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->numbers, (std::array<int, 2>{3, 7}));
    // Unlike the sign-up reply, this one is trimmed before it is compared with "0".
    EXPECT_TRUE(ParseEssayQuestionsReply(" 0 ").refused());
    EXPECT_EQ(ParseEssayQuestionsReply("3").error().kind, Kind::Malformed);
    EXPECT_EQ(ParseEssayQuestionsReply("a#b").error().kind, Kind::Malformed);

    EXPECT_TRUE(ParseAcceptedReply("0\r\n").refused());
    EXPECT_TRUE(ParseAcceptedReply("1"));
    // Only a trimmed "0" refuses an upload, so an empty reply counts as accepted.
    EXPECT_TRUE(ParseAcceptedReply(""));
}

TEST(CourseReplies, ReviewQueueSplitsRecordsAndAnswerParts) {
    // The piece before the first "@" is the id, 41. Each later piece is a question number and an
    // answer, and "||" splits the answer, so "0#first||second" becomes question 0 with two parts.
    auto r = ParseReviewQueueReply("41@0#first||second@2#only\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->idAvaliacao, "41");
    ASSERT_EQ(r->essays.size(), 2u);
    EXPECT_EQ(r->essays[0].question, 0);
    EXPECT_EQ(r->essays[0].parts, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(r->essays[1].question, 2);
    EXPECT_EQ(r->essays[1].parts, (std::vector<std::string>{"only"}));

    auto one = ParseReviewQueueReply("41@1#a||||b");
    ASSERT_TRUE(one);
    ASSERT_EQ(one->essays.size(), 1u);
    // Four bars are two separators in a row. The empty part between them is kept, so later parts
    // hold their positions.
    EXPECT_EQ(one->essays[0].parts, (std::vector<std::string>{"a", "", "b"}));

    EXPECT_TRUE(ParseReviewQueueReply("0").refused());
    // An id with no essays behind it is malformed, and so is a question number that isn't an
    // integer.
    EXPECT_EQ(ParseReviewQueueReply("41").error().kind, Kind::Malformed);
    EXPECT_EQ(ParseReviewQueueReply("41@x#a").error().kind, Kind::Malformed);
}

TEST(CourseReplies, PeerStatusFields) {
    EXPECT_TRUE(ParsePeerStatusReply("0\n").refused());

    // The fields are the review count, the grade and the completion date. The grade is kept both
    // as text and as a number.
    auto graded = ParsePeerStatusReply("2#85.5#03/04/2026");
    ASSERT_TRUE(graded);
    EXPECT_EQ(graded->reviews, 2);
    EXPECT_EQ(graded->gradeText, "85.5");
    EXPECT_EQ(graded->grade, 85.5);
    EXPECT_EQ(graded->completionDate, "03/04/2026");

    auto waiting = ParsePeerStatusReply("1#0");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->reviews, 1);
    EXPECT_EQ(waiting->grade, 0.0);
    // The date is optional: "1#0" is a complete status with one review and a grade of 0.
    EXPECT_FALSE(waiting->completionDate);

    auto submittedOnly = ParsePeerStatusReply("1");
    ASSERT_TRUE(submittedOnly);
    // A lone field is not taken as a review count, although the same "1" is read as one when a
    // grade follows it.
    EXPECT_FALSE(submittedOnly->reviews);

    // Fields that aren't numbers leave their optionals empty; the reply as a whole still succeeds.
    auto notNumbers = ParsePeerStatusReply("two#high");
    ASSERT_TRUE(notNumbers);
    EXPECT_FALSE(notNumbers->reviews);
    EXPECT_FALSE(notNumbers->grade);
}

TEST(CourseReplies, ReviewsGivenCount) {
    EXPECT_TRUE(ParseReviewsGivenReply("0").refused());
    EXPECT_EQ(ParseReviewsGivenReply(" 3\n").value(), 3);
    EXPECT_EQ(ParseReviewsGivenReply("100").value(), 100);
    // Text that isn't a number gives a count of 0 as a success, whereas a plain "0" is a refusal.
    EXPECT_EQ(ParseReviewsGivenReply("many").value(), 0);
}

TEST(CourseReplies, MissionUploadRefusalDependsOnTheMission) {
    // For mission 1 a "0" counts as success, while missions 2 and 3 treat the same reply as a
    // refusal. The mission number therefore has to reach the parser along with the text.
    EXPECT_TRUE(ParseMissionUploadReply(1, "0"));
    EXPECT_TRUE(ParseMissionUploadReply(2, " 0\n").refused());
    EXPECT_TRUE(ParseMissionUploadReply(3, "0").refused());
    EXPECT_TRUE(ParseMissionUploadReply(3, "1"));
    EXPECT_TRUE(ParseMissionUploadReply(2, ""));
}

}  // namespace
}  // namespace moravel
