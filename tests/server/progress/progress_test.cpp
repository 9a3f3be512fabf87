// Progress download and update, and graded attempts, over HTTP.
#include <gmock/gmock.h>

#include <thread>
#include <vector>

#include "core/text.h"
#include "support/bank_records.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

// Sends progress updates and attempts as a logged-in learner, then checks the reply, the progress
// list read back and the row counts in the database. Kinds "a" and "j" are answered with the
// percentage of right answers, "d" with the 1 or 0 of its latest result, and only "c" and "d" may
// be set through a plain update. The threaded tests send at once from separate clients, sharing a
// session's cookies where the requests must come from one learner.
class ProgressTest : public ServerTest {
protected:
    // Returns the whole reply, not just the body, so that a test can check hadMark too. The class
    // is left empty here; the test about classes builds its own request.
    Reply Attempt(Learner& l, const std::string& module, const std::string& kind, const std::string& record) {
        return l.client.Post("cadastrarTentativa.php", {{"idUsuario", l.id},
                                                        {"idModulo", module},
                                                        {"idTurma", ""},
                                                        {"submodulo", kind},
                                                        {"tentativa", record},
                                                        {"lang", "pt"}});
    }
    // The body is "0" with nothing stored, otherwise module#kind#value entries joined by "@". The
    // mark is checked on every read.
    std::string Progress(Learner& l) {
        auto r = l.client.Post("pegarProgresso.php", {{"idUsuario", l.id}, {"idModulo", "0"}, {"submodulo", "0"}});
        EXPECT_TRUE(r.hadMark);
        return r.body;
    }
};

TEST_P(ProgressTest, DownloadListsEveryStoredEntry) {
    auto l = NewLearner("Ana");
    EXPECT_EQ(Progress(l), "0");
    // The first element names the tuple type and the braced ones after it take the same type.
    for (auto [module, kind, value] : {std::tuple{"2", "c", "1.0"}, {"2", "d", "0.0"}, {"7", "c", "1.0"}})
        ASSERT_EQ(l.client
                      .Post("alterarProgresso.php",
                            {{"idUsuario", l.id}, {"idModulo", module}, {"submodulo", kind}, {"valor", value}})
                      .body,
                  "1");
    ASSERT_EQ(Attempt(l, "2", "j", HonestRecord("j", 2, {true, true})).body, "100");
    // Module 2's "j" was sent last yet stands before module 7, so the list goes by module and
    // kind, not by time. Values lose idle decimals: "1.0" reads back as 1.
    EXPECT_EQ(Progress(l), "2#c#1@2#d#0@2#j#100@7#c#1");
}

TEST_P(ProgressTest, ProgressUpdatesOnlyTakeContentAndChallenge) {
    auto l = NewLearner("Ana");
    // One fault per row: a graded kind, two modules that take no progress, a decimal comma, a
    // negative value and a missing value.
    const std::map<std::string, std::string> bad[] = {
        {{"idUsuario", l.id}, {"idModulo", "4"}, {"submodulo", "a"}, {"valor", "1.0"}},
        {{"idUsuario", l.id}, {"idModulo", "15"}, {"submodulo", "c"}, {"valor", "1.0"}},
        {{"idUsuario", l.id}, {"idModulo", "1"}, {"submodulo", "c"}, {"valor", "1.0"}},
        {{"idUsuario", l.id}, {"idModulo", "4"}, {"submodulo", "c"}, {"valor", "1,0"}},
        {{"idUsuario", l.id}, {"idModulo", "4"}, {"submodulo", "c"}, {"valor", "-1"}},
        {{"idUsuario", l.id}, {"idModulo", "4"}, {"submodulo", "c"}},
    };
    for (const auto& f : bad) EXPECT_EQ(l.client.Post("alterarProgresso.php", f).body, "0");
    EXPECT_EQ(server->Count("progress"), 0);
}

TEST_P(ProgressTest, GameAttemptsAreGradedAndTheBestGradeIsKept) {
    auto l = NewLearner("Ana");
    // Two of three right; the reply carries the mark and at most two decimals.
    auto r = Attempt(l, "3", "a", HonestRecord("a", 3, {true, false, true}));
    EXPECT_TRUE(r.hadMark);
    // 2 of 3 is 66.666..., rounded to 66.67.
    EXPECT_EQ(r.body, "66.67");
    EXPECT_EQ(Attempt(l, "3", "a", HonestRecord("a", 3, {false})).body, "0");
    EXPECT_EQ(Progress(l), "3#a#66.67");
    // 3 of 4 is 75, which beats 66.67 and replaces it; the 0 before it did not.
    EXPECT_EQ(Attempt(l, "3", "a", HonestRecord("a", 3, {true, true, true, false})).body, "75");
    EXPECT_EQ(Progress(l), "3#a#75");
    // Each attempt keeps its own row, even the one that did not change the progress entry.
    EXPECT_EQ(server->Count("attempts"), 3);
}

TEST_P(ProgressTest, TypedAnswersMayHoldTheRecordSeparators) {
    auto l = NewLearner("Ana");
    // A typed "#" and "@" stay in the answer (judged wrong); the next entry is read whole.
    const auto bank = AssessmentBank(4, "pt");
    // Both entries carry the same "1#0" after the answer, yet the first counts as wrong: the grade
    // comes from the answer text, so 1 of 2 gives 50.
    EXPECT_EQ(
        Attempt(l, "4", "a", bank[0].id + "#a#b@c#1#0#4@" + bank[1].id + "#" + RightAnswer(bank[1]) + "#1#0#2").body,
        "50");
}

TEST_P(ProgressTest, ChallengeAttemptsStoreTheLatestResult) {
    auto l = NewLearner("Ana");
    // The third field holds the result, which comes back as the reply and becomes the progress
    // value.
    EXPECT_EQ(Attempt(l, "5", "d", "651#nucleo,poro#1#40").body, "1");
    EXPECT_EQ(Progress(l), "5#d#1");
    // Revealing the answers later stores 0 over 1, as the app does itself.
    EXPECT_EQ(Attempt(l, "5", "d", "651#x,y#0#90").body, "0");
    // The later 0 replaces the 1, whereas kind "a" would keep the better value.
    EXPECT_EQ(Progress(l), "5#d#0");
}

TEST_P(ProgressTest, MalformedAttemptsGetMinusOneAndStoreNothing) {
    auto l = NewLearner("Ana");
    // Each record breaks the five-field shape in one way: nothing at all, a field short, a 2 where
    // 0 or 1 belongs, a last field that is not a number or is negative, no id, or an empty entry
    // after or before an "@".
    const char* games[] = {"",         "1#a#1#0",    "1#a#2#0#3",  "1#a#1#0#x",
                           "#a#1#0#3", "1#a#1#0#3@", "@1#a#1#0#3", "1#a#1#-1#3"};
    for (const char* rec : games) {
        EXPECT_EQ(Attempt(l, "3", "j", rec).body, "-1") << rec;
        EXPECT_EQ(Attempt(l, "3", "a", rec).body, "-1") << rec;
    }
    // A record of tens of thousands of separators is read in one pass, and refused.
    EXPECT_EQ(Attempt(l, "3", "a", std::string(60000, '@')).body, "-1");
    EXPECT_EQ(Attempt(l, "3", "a", "1#" + std::string(30000, '@') + std::string(30000, '#')).body, "-1");
    // Challenge records have four fields; these have a result of 2, a missing last field, an id
    // that is not a number, and nothing.
    for (const char* rec : {"651#x#2#3", "651#x#1", "x#y#1#3", ""})
        EXPECT_EQ(Attempt(l, "5", "d", rec).body, "-1") << rec;
    // This record has the right shape, so the unknown kind, and in the next line the module 16, is
    // what gets refused.
    EXPECT_EQ(Attempt(l, "3", "z", "1#a#1#0#3").body, "-1");
    EXPECT_EQ(Attempt(l, "16", "a", "1#a#1#0#3").body, "-1");
    EXPECT_EQ(server->Count("attempts"), 0);
    EXPECT_EQ(server->Count("progress"), 0);
}

TEST_P(ProgressTest, AttemptsKeepTheirClassOnlyWhenTheLearnerBelongsToIt) {
    const std::string code = NewClass("Turma B");
    auto l = NewLearner("Ana", code);
    const std::string classId = std::to_string(ClassIdOf(code));
    // The learner's own class, one the learner is not in, and none. The attempt is graded in all
    // three cases; only the stored class differs.
    for (const std::string& cls : {classId, std::string("999"), std::string("")})
        ASSERT_EQ(l.client
                      .Post("cadastrarTentativa.php", {{"idUsuario", l.id},
                                                       {"idModulo", "2"},
                                                       {"idTurma", cls},
                                                       {"submodulo", "j"},
                                                       {"tentativa", HonestRecord("j", 2, {true})}})
                      .body,
                  "100");
    auto c = server->Db().Acquire();
    // Ordering by id gives the rows in the order sent, so they line up with the three classes
    // above.
    auto rows = c->Query("SELECT class_id FROM attempts ORDER BY id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Text(0), classId);
    EXPECT_TRUE(rows[1].IsNull(0));
    EXPECT_TRUE(rows[2].IsNull(0));
}

TEST_P(ProgressTest, AnAttemptSentAgainAfterALostReplyIsStoredOnce) {
    auto l = NewLearner("Ana");
    const std::string record = HonestRecord("a", 3, {true, false});
    EXPECT_EQ(Attempt(l, "3", "a", record).body, "50");
    EXPECT_EQ(Attempt(l, "3", "a", record).body, "50");  // the retry gets the same reply
    EXPECT_EQ(server->Count("attempts"), 1);
    // The same record later, or from another session, is a new attempt.
    server->Clock().Advance(121);
    // 121 seconds on, the same record no longer counts as a retry and gets a row of its own.
    EXPECT_EQ(Attempt(l, "3", "a", record).body, "50");
    // A new login gives a new session with the clock unmoved, so the session alone makes the next
    // send a new attempt. Four sends leave three rows.
    Login(l.client, l.email, l.password);
    EXPECT_EQ(Attempt(l, "3", "a", record).body, "50");
    EXPECT_EQ(server->Count("attempts"), 3);
}

// Uploads arriving together may share one commit: each still gets its own grade and each is
// stored once.
TEST_P(ProgressTest, AttemptsSentTogetherAreEachStoredWithTheirOwnGrade) {
    constexpr int kLearners = 8;
    std::vector<Learner> learners;
    // The vector is filled before any thread starts and does not grow afterwards, so learners[i]
    // stays in place while the threads use it.
    for (int i = 0; i < kLearners; ++i) learners.push_back(NewLearner("Learner " + std::to_string(i)));
    std::vector<std::thread> threads;
    for (int i = 0; i < kLearners; ++i)
        threads.emplace_back([&, i] {
            // Learner i gets i of 8 answers right in every module, in a second attempt 8 of 8.
            std::vector<bool> right(8, false);
            // Learner 3 has three right answers of 8 and expects 37.5. As no two learners share a
            // "j" grade, a reply handed to the wrong one shows up.
            for (int k = 0; k < i; ++k) right[k] = true;
            for (int m = 2; m <= 13; ++m) {
                EXPECT_EQ(Attempt(learners[i], std::to_string(m), "j", HonestRecord("j", m, right)).body,
                          FormatDecimal(100.0 * i / 8));
                EXPECT_EQ(
                    Attempt(learners[i], std::to_string(m), "a", HonestRecord("a", m, std::vector<bool>(8, true))).body,
                    "100");
            }
        });
    for (auto& t : threads) t.join();
    // 8 learners, 12 modules (2 to 13) and 2 kinds make 192 rows.
    EXPECT_EQ(server->Count("attempts"), kLearners * 12 * 2);
    for (int i = 0; i < kLearners; ++i) {
        const std::string progress = Progress(learners[i]);
        // "a" sorts before "j", so the two entries of module 7 stand side by side and one
        // substring checks both.
        EXPECT_THAT(progress, ::testing::HasSubstr("7#a#100@7#j#" + FormatDecimal(100.0 * i / 8))) << i;
    }
}

TEST_P(ProgressTest, CopiesOfOneAttemptSentTogetherAreStoredOnce) {
    auto l = NewLearner("Ana");
    const std::string record = HonestRecord("a", 4, {true, true, false, false});
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            // Each thread gets a client of its own, with the cookies copied so that the server
            // sees one and the same session.
            Learner copy{l.id, l.email, l.password, server->NewClient()};
            copy.client.Cookies() = l.client.Cookies();
            // All eight senders get the grade, 2 of 4, although only one row is stored.
            EXPECT_EQ(Attempt(copy, "4", "a", record).body, "50");
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(server->Count("attempts"), 1);
}

// Different attempts of one learner at once are not copies: each is stored, none waits for
// another, and the entry keeps the best grade.
TEST_P(ProgressTest, ALearnersDifferentAttemptsSentTogetherAreAllStoredAndTheBestIsKept) {
    auto l = NewLearner("Ana");
    std::vector<std::thread> threads;
    for (int i = 1; i <= 8; ++i)
        threads.emplace_back([&, i] {
            Learner copy{l.id, l.email, l.password, server->NewClient()};
            copy.client.Cookies() = l.client.Cookies();
            std::vector<bool> right(8, false);
            for (int k = 0; k < i; ++k) right[k] = true;
            // The number of right answers differs per thread, which makes the records different: i
            // = 1 gives 12.5, i = 8 gives 100.
            EXPECT_EQ(Attempt(copy, "6", "a", HonestRecord("a", 6, right)).body, FormatDecimal(100.0 * i / 8));
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(server->Count("attempts"), 8);
    // Holds whichever thread finishes last, since a lower grade does not replace a higher one.
    EXPECT_EQ(Progress(l), "6#a#100");
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
MORAVEL_SERVER_BACKENDS(ProgressTest);

}  // namespace
}  // namespace moravel::server::test
