// The course client against the real course server on 127.0.0.1: every call's fields in
// the order the server reads them, and its reply parsed, including the calls that no
// controller of the cell scene makes (attempts, scores, essays, reviews, missions).
#include "explorer/explorer_fixture.h"
#include "scenes/course_server_process.h"

#include "course/course_client.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/recording_transport.h"
#include "shell/pref_keys.h"

#include <chrono>
#include <thread>

namespace moravel::testing {
namespace {

// Keeps the order and any duplicates, so comparing the result with a list checks the order of the
// fields as well as their presence.
std::vector<std::string> Names(const mv::FormFields& fields) {
    std::vector<std::string> names;
    for (auto& [name, value] : fields) names.push_back(name);
    return names;
}

class CourseClientServer : public ExplorerTest {
protected:
    // The order matters: the base creates root_, the server keeps its files below it, and its
    // address has to be in options_ before Start brings the app up.
    void SetUp() override {
        ExplorerTest::SetUp();
        server_ = std::make_unique<CourseServerProcess>((root_ / "server").string());
        ASSERT_TRUE(server_->ready()) << "see " << server_->log();
        options_.server = server_->BaseURL();
        Start();
        Seconds(0.5);
        sent().Take();  // what the cell scene sent at start
    }
    // The app goes first, while its server still runs, and the base teardown comes last because
    // the server's folder lies under root_.
    void TearDown() override {
        app_.reset();
        server_.reset();
        ExplorerTest::TearDown();
    }
    // Runs frames until the call completes, giving the reply real time to arrive.
    template <class T>
    CourseResult<T> Await(CourseCall<T> call) {
        // The steady clock bounds the wait at ten seconds, so a reply that never arrives fails the
        // expectation below instead of hanging the test.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!call.done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(call.done());
        return call.result();
    }
    // The one request sent since the last look.
    mv::SentRequest Sent() {
        // Taking empties the record. Each exchange in a test therefore needs its own Sent(), even
        // where the result is dropped, or the next look would count two requests.
        auto taken = sent().Take();
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that
        // return void. An empty record then yields a blank request.
        EXPECT_EQ(taken.size(), 1u);
        return taken.empty() ? mv::SentRequest{} : taken.back();
    }
    // Signs up and logs in through the client and returns the user id, or an empty string when the
    // login fails, which callers check for.
    std::string LogIn(const std::string& email) {
        CourseClient course(engine());
        EXPECT_TRUE(Await(course.SignUp("Ana", email, "segredo1")));
        auto login = Await(course.Login(email, "segredo1", ""));
        EXPECT_TRUE(login);
        // Drops the sign-up and login requests, so that the caller's first Sent() finds just the
        // one request of its own.
        sent().Take();
        return login ? login->idUsuario : "";
    }
    std::unique_ptr<CourseServerProcess> server_;
};

TEST_F(CourseClientServer, AccountProgressAndAttempts) {
    CourseClient course(engine());
    ASSERT_TRUE(Await(course.SignUp("Ana Souza", "ana@example.com", "segredo1")));
    auto sent = Sent();
    EXPECT_EQ(sent.url, server_->BaseURL() + "cadastrarUsuario.php");
    EXPECT_EQ(Names(sent.fields), (std::vector<std::string>{"nome", "email", "senha", "type"}));
    // The same address a second time is refused with the word "email", which tells a taken address
    // from other refusals.
    EXPECT_EQ(Await(course.SignUp("Ana Souza", "ana@example.com", "segredo1")).refusal(), "email");
    Sent();

    // A wrong password is refused with "0", while the right password with an unknown class code
    // gives "class error".
    EXPECT_EQ(Await(course.Login("ana@example.com", "errada", "")).refusal(), "0");
    Sent();
    EXPECT_EQ(Await(course.Login("ana@example.com", "segredo1", "NOPE99")).refusal(), "class error");
    Sent();
    auto login = Await(course.Login("ana@example.com", "segredo1", ""));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->nomeUsuario, "Ana Souza");
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"email", "senha", "codigoTurma"}));
    std::string id = login->idUsuario;

    EXPECT_TRUE(Await(course.DownloadProgress(id)).refused());  // nothing yet
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idUsuario", "idModulo", "submodulo"}));
    ASSERT_TRUE(Await(course.UpdateProgress(id, 4, "c", "1.0")));
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idUsuario", "idModulo", "submodulo", "valor"}));

    // Two of three right in the fixing games, all right in the assessment (the server judges
    // the answers against module 4's banks).
    AttemptUpload attempt{id, 4, "", "j4a#V#1#0#3@j4b#V#0#0#4@j4c#V#1#0#5", 1};
    auto fixing = Await(course.SendFixingGamesAttempt(attempt));
    ASSERT_TRUE(fixing) << fixing.error().detail;
    // The reply and the grade inside it are checked apart, because a reply can be accepted without
    // holding a readable number.
    ASSERT_TRUE(fixing->grade);
    // Two right out of three is 200 / 3 = 66.666..., so the tolerance of 0.01 accepts the server's
    // rounding to 66.67.
    EXPECT_NEAR(*fixing->grade, 66.67, 0.01);
    // The class id is empty here, yet idTurma is still sent.
    EXPECT_EQ(Names(Sent().fields),
              (std::vector<std::string>{"idUsuario", "idModulo", "submodulo", "idTurma", "lang", "tentativa"}));
    attempt.tentativa = "m4c2#colágeno#1#0#3";
    attempt.language = 7;  // no "lang" field
    auto assessment = Await(course.SendAssessmentAttempt(attempt));
    ASSERT_TRUE(assessment && assessment->grade);
    EXPECT_DOUBLE_EQ(*assessment->grade, 100.0);
    // The assessment puts idTurma before submodulo, the reverse of the fixing games, so the field
    // lists can't be shared between the calls.
    EXPECT_EQ(Names(Sent().fields),
              (std::vector<std::string>{"idUsuario", "idModulo", "idTurma", "submodulo", "tentativa"}));
    // Language 2 brings the lang field back, this time as the last one. Only an answer from the
    // server is required here, not a grade.
    attempt.tentativa = "1#x||y#1#12";
    attempt.language = 2;
    EXPECT_TRUE(Await(course.SendChallengeAttempt(attempt)).answered());
    EXPECT_EQ(Names(Sent().fields),
              (std::vector<std::string>{"idUsuario", "idModulo", "submodulo", "idTurma", "tentativa", "lang"}));

    auto progress = Await(course.DownloadProgress(id));
    ASSERT_TRUE(progress);
    // The flags are gathered over the whole list, so the test doesn't depend on the order in which
    // the server returns the entries.
    bool content = false, fixingEntry = false;
    for (const auto& item : progress->items) {
        if (item.module != 4) continue;
        content |= item.entry == CONTENT && item.value == 1.0;
        // No UpdateProgress call was made for the fixing games, so this entry shows that the
        // server itself stored the grade of the uploaded attempt.
        fixingEntry |= item.entry == FIXING_GAMES && std::abs(item.value - 66.67) < 0.01;
    }
    EXPECT_TRUE(content) << progress->text;
    EXPECT_TRUE(fixingEntry) << progress->text;
    Sent();

    engine().prefs().SetString(keys::useremail, "ana@example.com");
    EXPECT_TRUE(Await(course.SendQuizScore({"ana@example.com", "1,2,3,4", "x = 2 y = -1", "Golgi"})));
    EXPECT_EQ(Names(Sent().fields),
              (std::vector<std::string>{"useremail", "answers", "score", "answers_is_correct", "result", "type"}));
    EXPECT_TRUE(Await(course.SendAvaliacaoScore({"ana@example.com", "V,F", "1,0", 1, true})));
    EXPECT_EQ(Names(Sent().fields),
              (std::vector<std::string>{"useremail", "answers", "answers_is_correct", "score", "result", "type"}));
    auto info = Await(course.GetInfo("ana@example.com"));
    ASSERT_TRUE(info);
    // The flag reads "1" because the quiz score was sent above, so this check has to stay behind
    // SendQuizScore.
    EXPECT_EQ(info->doneOrganeleQuiz, "1");
    Sent();

    auto ranking = Await(course.GetRanking(CourseClient::RankingAddress(server_->BaseURL())));
    ASSERT_TRUE(ranking);
    EXPECT_FALSE(ranking->ranking.empty());
    EXPECT_EQ(Sent().method, "GET");
}

TEST_F(CourseClientServer, EssaysReviewsAndMissions) {
    std::string id = LogIn("ana@example.com");
    ASSERT_FALSE(id.empty());
    CourseClient course(engine());

    // Language 0 still sends lang; it's an unknown number such as 7 or 9 that leaves the field
    // out.
    EXPECT_TRUE(Await(course.GetPeerStatus(id, 0)).refused());  // no essays yet
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idUsuario", "lang"}));
    EXPECT_TRUE(Await(course.GetReviewsGiven(id)).refused());
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idUsuario"}));

    auto questions = Await(course.GetEssayQuestions(id, 1));
    ASSERT_TRUE(questions) << questions.error().reply;
    for (int n : questions->numbers) EXPECT_GE(n, 1);
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idUsuario", "lang"}));

    // The server numbers the questions from 1 but the upload counts from 0, so question 3 goes out
    // as 2. Records are joined with "@", and "||" separates the parts within an answer.
    std::string answers = std::to_string(questions->numbers[0] - 1) + "#primeira||parte#12@" +
                          std::to_string(questions->numbers[1] - 1) + "#segunda#9";
    EXPECT_TRUE(Await(course.SendEssayAnswers(id, "", 1, answers)));
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idUsuario", "idTurma", "lang", "tentativa"}));
    auto status = Await(course.GetPeerStatus(id, 1));
    ASSERT_TRUE(status);
    // Once essays exist the status is no longer refused, and it reports zero reviews.
    EXPECT_EQ(status->reviews, 0);
    Sent();

    // Nobody else has written essays: nothing to review, and a review of nothing is refused.
    EXPECT_TRUE(Await(course.GetEssayToReview(id, 1)).refused());
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idUsuario", "lang"}));
    EXPECT_FALSE(Await(course.SendReview(id, "999", "1#1#1@1#1#1")));
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idCorretor", "idAvaliacao", "correcao"}));

    // Mission 1 sends idTurma before idMissao and, with language 0, ends with lang.
    MissionUpload first{1, id, "", "1.00", "1||2||", "3||", 0};
    auto firstReply = Await(course.SendMissionAttempt(first));
    EXPECT_TRUE(firstReply) << firstReply.error().detail;
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idUsuario", "idTurma", "idMissao", "progressoMissao",
                                                              "respostasMissao", "respostasTabuleiro", "lang"}));
    // Mission 2 swaps those two fields, and language 9 leaves lang out.
    MissionUpload second{2, id, "", "0.50", "1||", "", 9};
    EXPECT_TRUE(Await(course.SendMissionAttempt(second)));
    EXPECT_EQ(Names(Sent().fields), (std::vector<std::string>{"idUsuario", "idMissao", "idTurma", "progressoMissao",
                                                              "respostasMissao", "respostasTabuleiro"}));
}

// Covers the two ways a call can end without an answer: an HTTP error status, and no connection at
// all. Neither counts as answered(), unlike a refusal.
TEST_F(CourseClientServer, FailuresAreTransportOrStatus) {
    CourseClient course(engine());
    // The client was created before this change and still uses the new address, so the preference
    // takes effect for calls made afterwards.
    engine().prefs().SetString(keys::serverURL, server_->BaseURL() + "nowhere/");
    auto missing = Await(course.RecoverPassword("ana@example.com"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, CourseError::Kind::HttpStatus);
    EXPECT_GE(missing.error().status, 400);
    EXPECT_FALSE(missing.answered());

    // With the process gone the connection itself fails, so the error is Transport and not a
    // status.
    server_.reset();
    auto down = Await(course.Login("ana@example.com", "segredo1", ""));
    ASSERT_FALSE(down);
    EXPECT_EQ(down.error().kind, CourseError::Kind::Transport);
    EXPECT_FALSE(down.answered());
}

}  // namespace
}  // namespace moravel::testing
