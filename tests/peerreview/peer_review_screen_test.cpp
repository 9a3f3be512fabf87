// The peer review screen against a small local server whose replies each test sets: the
// status and count replies of every stage, refusals, an HTTP 500 on an upload, the strings
// the screen posts, and the draft of the essays across a restart of the app.
#include "peerreview/peer_review_fixture.h"

#include "peerreview/manager_peer_review.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

namespace moravel::testing {
namespace {

using ::testing::HasSubstr;

struct Reply {
    int status = 200;
    std::string body;
};

// Answers each script with the reply the test set for it ("0" for any other), and keeps
// the form fields of every request.
class ScriptedServer {
public:
    ScriptedServer() {
        // One request per connection and a read timeout of 0.1 s keep idle connections from
        // holding the server's threads, which would delay stop() at the end of a test.
        server_.set_keep_alive_max_count(1);
        server_.set_read_timeout(0, 100000);
        // The handler runs on the server's threads while the test sets replies and reads fields,
        // so the maps are touched under the mutex. The captured group is the script name after
        // /ws/.
        server_.Post(R"(/ws/(.+\.php))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            std::string script = req.matches[1];
            // The form is recorded before the reply is chosen, so requests answered with an error
            // status count too.
            posted_[script].push_back(req.params);
            auto it = replies_.find(script);
            Reply reply = it == replies_.end() ? Reply{200, "0"} : it->second;
            res.status = reply.status;
            res.set_content(reply.body, "text/plain");
        });
        // Binding happens here, before the thread starts, so BaseURL() has the real port as soon
        // as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ScriptedServer() {
        // stop() ends the listening loop, which lets join() return. Destroying a thread that is
        // still joinable would terminate the program.
        server_.stop();
        thread_.join();
    }
    std::string BaseURL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ws/"; }
    void Set(const std::string& script, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[script] = std::move(reply);
    }
    // A field of the latest request to `script`.
    std::string Field(const std::string& script, const std::string& name) {
        std::lock_guard lock(mutex_);
        auto& list = posted_[script];
        if (list.empty()) return "<none>";
        auto it = list.back().find(name);
        return it == list.back().end() ? "<absent>" : it->second;
    }
    size_t Count(const std::string& script) {
        std::lock_guard lock(mutex_);
        // Asking about a script that was not requested creates an empty list, which gives 0.
        return posted_[script].size();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, std::vector<httplib::Params>> posted_;
};

class PeerReviewScreen : public PeerReviewTest {
protected:
    void SetUp() override {
        PeerReviewTest::SetUp();
        // The scripted server is a member and already listens by now, so its port can go into the
        // options before a test starts the app.
        options_.server = server_.BaseURL();
    }
    // Starts the app with learner 7 stored as logged in, and opens the screen.
    void StartAndOpen(int language = 0, std::function<void(mv::Engine&)> prepare = {}) {
        // The learner id is stored before prepare runs, so a test can add keys for learner 7 or
        // replace the id. The screen is then opened directly, without the login panel or the menu.
        Start(language, false, [&](mv::Engine& e) {
            e.prefs().SetString("idUsuario", "7");
            if (prepare) prepare(e);
        });
        peer().ShowPanelPeerReview(true);
        Settle();
    }
    // Keys end in the learner's id, here 7. The default of -7 tells a key that was not written
    // from one that holds 0.
    int PrefInt(const std::string& key) { return engine().prefs().GetInt(key + "7", -7); }
    ScriptedServer server_;
};

TEST_F(PeerReviewScreen, StatusRepliesSetStagesLabelsAndKeys) {
    // status holds the number of reviews, the final grade and a date, parted by "#"; count is how
    // many classmates the learner reviewed. In "2#85.5#03/14/2026" with "2", two reviews gave 85.5
    // and two classmates were reviewed. An expected -7 means that the key must stay unwritten.
    struct Case {
        std::string status, count;
        std::string result;
        bool completed, restart, resultStage;
        int gotReviews;
        float finalGrade;
    };
    // The rows cover the edges: a grade of exactly 70.0 passes and offers no restart, while 0 does
    // offer one. One classmate reviewed leaves the result stage closed even when the learner's own
    // essays are complete.
    const Case cases[] = {
        {"0", "0", "Your essay was reviewed 0 time(s).", false, false, false, -7, -7.0f},
        {"1#0", "0", "Your essay was reviewed 1 time(s).", false, false, false, 1, -7.0f},
        {"2#0", "1",
         "Your essay was reviewed 2 time(s).\n\nYour final result: 0 (you need score 70.0 or higher. Please try "
         "again.)",
         true, true, false, 2, 0.0f},
        {"2#85.5#03/14/2026", "2", "Your essay was reviewed !\n\nYour final result: 85.5", true, false, true, 2, 85.5f},
        {"2#70.0#03/14/2026", "100", "Your essay was reviewed !\n\nYour final result: 70.0", true, false, true, 2,
         70.0f},
        // Three reviews: the grade shows and completes, but is neither stored nor checked.
        {"3#40#03/14/2026", "1", "Your essay was reviewed !\n\nYour final result: 40", true, false, false, 3, -7.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status + " / " + c.count);
        server_.Set("pegarStatusAvaliacao.php", {200, c.status});
        server_.Set("pegarNQuestoesCorrigidas.php", {200, c.count});
        StartAndOpen(0, [](mv::Engine& e) {  // a fresh device for each case
            // The earlier cases stored their results under the same keys. Writing -7 over them
            // makes an untouched key read the same as a missing one.
            e.prefs().SetInt("FinishedPeerReview7", -7);
            e.prefs().SetInt("gotReviews7", -7);
            e.prefs().SetFloat("finalGrade7", -7.0f);
        });
        EXPECT_EQ(Text("txtResult"), c.result);
        // Reviewing opens once the essays were sent, which any status but "0" shows, and closes
        // again at the result stage.
        EXPECT_EQ(peer().btnReview->interactable, c.status != "0" && !c.resultStage);
        EXPECT_EQ(Active("peerReviewChecks[0]"), c.status != "0");
        EXPECT_EQ(Active("peerReviewChecks[1]"), c.resultStage);
        EXPECT_EQ(Active("peerReviewChecks[2]"), c.completed);
        EXPECT_EQ(Active("btnRestartPeerReview"), c.restart);
        EXPECT_EQ(PrefInt("FinishedPeerReview"), c.completed ? 1 : -7);
        EXPECT_EQ(PrefInt("gotReviews"), c.gotReviews);
        EXPECT_EQ(engine().prefs().GetFloat("finalGrade7", -7.0f), c.finalGrade);
        // A slash occurs in the date alone, so it tells the rows that carry one.
        bool dated = c.status.find('/') != std::string::npos;
        EXPECT_EQ(Active("txtCompleted"), dated);
        if (dated) {
            EXPECT_EQ(Text("txtCompleted"), "You completed essay questions on 03/14/2026.");
            // The stored value is the whole sentence as shown, not the bare date.
            EXPECT_EQ(engine().prefs().GetString("completedEssayDate7"), Text("txtCompleted"));
        }
        // A count of 100 gets a text of its own in place of the number of classmates.
        std::string given = c.count == "100" ? "Step completed."
                            : c.count == "0" ? "You reviewed 0 classmate(s)."
                                             : "You reviewed " + c.count + " classmate(s).";
        EXPECT_EQ(Text("txtReviwed"), given);
        if (c.completed) EXPECT_EQ(Text("txtFinal"), "Congratulations, you completed the course.");
        EXPECT_EQ(server_.Field("pegarStatusAvaliacao.php", "lang"), "en");
    }
}

TEST_F(PeerReviewScreen, AStatusThatIsNotANumberStopsWithoutFurtherChanges) {
    // The reply differs from "0", so the essays count as sent and reviewing opens. Reading "two"
    // as a number then fails, which stops the refresh before the count request; the 3 set below is
    // not fetched.
    server_.Set("pegarStatusAvaliacao.php", {200, "two#80"});
    server_.Set("pegarNQuestoesCorrigidas.php", {200, "3"});
    StartAndOpen();
    EXPECT_TRUE(peer().btnReview->interactable);  // the essays were sent
    EXPECT_EQ(Text("txtResult"), "Your essay was reviewed 0 time(s).");
    EXPECT_EQ(PrefInt("gotReviews"), -7);
    EXPECT_EQ(server_.Count("pegarNQuestoesCorrigidas.php"), 0u);
}

TEST_F(PeerReviewScreen, PortugueseAndSpanishResultsAndDates) {
    // The date comes back day first and must appear unchanged in the label. The grade of 55 is
    // below 70.0, so the result text also asks for another try.
    server_.Set("pegarStatusAvaliacao.php", {200, "2#55#14/03/2026"});
    server_.Set("pegarNQuestoesCorrigidas.php", {200, "1"});
    StartAndOpen(1);
    EXPECT_EQ(
        Text("txtResult"),
        "Suas questões dissertativas foram corrigidas!\n\nSua nota final: 55 (você precisa de uma nota 70.0 ou maior. "
        "Por favor, tente novamente.)");
    EXPECT_EQ(Text("txtCompleted"), "Você completou as questões dissertativas em 14/03/2026.");
    EXPECT_EQ(Text("txtReviwed"), "Você avaliou 1 colega(s).");
    EXPECT_EQ(server_.Field("pegarStatusAvaliacao.php", "lang"), "pt");
    Restart(2);
    peer().ShowPanelPeerReview(true);
    Settle();
    EXPECT_EQ(Text("txtResult"),
              "Sus evaluaciones fueron corregidos.\n\nSu puntuación final: 55 (que necesita una nota 70.0 o "
              "superior. Por favor, inténtelo de nuevo.)");
    EXPECT_EQ(Text("txtFinal"), "Felicitaciones, completó el curso.");
    EXPECT_EQ(Text("txtReviwed"), "Usted ha corregido 1 compañero(s) de clase.");
}

TEST_F(PeerReviewScreen, AnswersNeedEveryFieldTouchedAndPostTheAnswerString) {
    // The server numbers questions from 1 and the screen from 0, so "4#1" selects indices 3 and 0,
    // in that order. The trailing newline must not disturb the last number.
    server_.Set("pegarQuestoesAvaliacao.php", {200, "4#1\n"});
    server_.Set("cadastrarTentativaAvaliacao.php", {200, "1"});
    StartAndOpen(0, [](mv::Engine& e) { e.prefs().SetString("idTurma", "12"); });
    Click("btnAnswer");
    Settle();
    ASSERT_EQ(peer().randomQuestions, (std::array<int, 2>{3, 0}));
    ASSERT_TRUE(Active("peerQuestions[3]"));
    auto& fields = peer().peerQuestions[3].inputFields;
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->text(), "Your answer");
    // The click empties the field that was clicked and leaves the placeholder in the other one.
    Click("peerQuestions[3].inputFields[0]");  // writing starts from an empty field
    Frames(1);
    EXPECT_TRUE(fields[0]->isFocused());
    EXPECT_EQ(fields[0]->text(), "");
    EXPECT_EQ(fields[1]->text(), "Your answer");
    // Any language's untouched placeholder holds the question back; an emptied field does not.
    fields[0]->SetText("Lysosomes digest; peroxisomes oxidise");
    fields[1]->SetText("Su respuesta");
    Click("EnviarResposta(3)");
    // The second field holds the Spanish placeholder although the app runs in English, so the
    // question must stay open.
    EXPECT_TRUE(Active("peerQuestions[3]"));
    fields[1]->SetText("");
    Click("EnviarResposta(3)");
    EXPECT_FALSE(Active("peerQuestions[3]"));
    ASSERT_TRUE(Active("peerQuestions[0]"));
    auto& first = peer().peerQuestions[0].inputFields;
    first[0]->SetText("Phospholipid bilayer");
    first[1]->SetText("Selective permeability");
    Click("EnviarResposta(0)");
    Settle();
    std::string sent = server_.Field("cadastrarTentativaAvaliacao.php", "tentativa");
    // Entries are joined by "@" and each is the index, the parts joined by "||", and a run of
    // digits. The emptied second field leaves nothing between "||" and "#". The index is sent
    // counted from 0, unlike the numbers received.
    EXPECT_THAT(sent, ::testing::MatchesRegex("3#Lysosomes digest; peroxisomes oxidise\\|\\|#[0-9]+@"
                                              "0#Phospholipid bilayer\\|\\|Selective permeability#[0-9]+"));
    EXPECT_EQ(server_.Field("cadastrarTentativaAvaliacao.php", "idUsuario"), "7");
    EXPECT_EQ(server_.Field("cadastrarTentativaAvaliacao.php", "idTurma"), "12");
    EXPECT_EQ(Text("messageTxt"), "Assesment sucessfully sent!");
    EXPECT_EQ(PrefInt("completedEssay"), 1);
    // back() on an empty list is undefined, so the test has to stop here if no sound was played.
    ASSERT_FALSE(input().soundsPlayed().empty());
    EXPECT_EQ(input().soundsPlayed().back().clip, "sounds/correct.wav");
}

TEST_F(PeerReviewScreen, FailedOrRefusedAnswerUploadKeepsEverythingForTheRetry) {
    // Numbers 2 and 9 from the server are panels 1 and 8 here, the first with three fields and the
    // second with two.
    server_.Set("pegarQuestoesAvaliacao.php", {200, "2#9"});
    // The body is the same "0" as in the refusal further down; the status of 500 alone must lead
    // to the connection message.
    server_.Set("cadastrarTentativaAvaliacao.php", {500, "0"});
    StartAndOpen();
    Click("btnAnswer");
    Settle();
    peer().peerQuestions[1].inputFields[0]->SetText("Rough ER: ribosomes make the protein");
    peer().peerQuestions[1].inputFields[1]->SetText("Golgi: sorts and packs it");
    peer().peerQuestions[1].inputFields[2]->SetText("Exocytosis");
    Click("EnviarResposta(1)");
    peer().peerQuestions[8].inputFields[0]->SetText("Nine triplets of microtubules");
    peer().peerQuestions[8].inputFields[1]->SetText("They organise the spindle");
    Click("EnviarResposta(8)");
    Settle();
    EXPECT_EQ(Text("messageTxt"), "no internet connection");
    EXPECT_TRUE(Active("buttonSendAnswerAgain"));
    EXPECT_TRUE(Active("buttonCloseMessage"));
    EXPECT_FALSE(Active("peerReviewChecks[0]"));
    EXPECT_EQ(PrefInt("completedEssay"), -7);
    // Kept to show that the retry sends the very same string, including the digits that end each
    // entry.
    std::string first = server_.Field("cadastrarTentativaAvaliacao.php", "tentativa");

    // A refusal: its message, the retry button, nothing marked as done.
    server_.Set("cadastrarTentativaAvaliacao.php", {200, "0"});
    Click("buttonCloseMessage");
    Click("buttonSendAnswerAgain");
    Settle();
    EXPECT_EQ(server_.Field("cadastrarTentativaAvaliacao.php", "tentativa"), first);  // the same answers again
    EXPECT_EQ(Text("messageTxt"), "Error. Please, try again later.");
    EXPECT_TRUE(Active("buttonSendAnswerAgain"));
    EXPECT_TRUE(peer().btnAnswer->interactable);
    EXPECT_EQ(PrefInt("completedEssay"), -7);

    // Nothing typed is lost, even across a restart of the app (a run starts logged out:
    // the learner logs in again).
    Restart(0, [](mv::Engine& e) { e.prefs().SetString("idUsuario", "7"); });
    peer().ShowPanelPeerReview(true);
    Settle();
    Click("btnAnswer");
    Settle();
    EXPECT_EQ(peer().peerQuestions[1].inputFields[1]->text(), "Golgi: sorts and packs it");
    EXPECT_EQ(peer().peerQuestions[8].inputFields[0]->text(), "Nine triplets of microtubules");
    // Question 0 was not part of this attempt, so its field must still show the placeholder.
    EXPECT_EQ(peer().peerQuestions[0].inputFields[0]->text(), "Your answer");
    // Another learner on this device sees none of it.
    peer().ShowPanelAnswerPeerReview(false);
    // The id changes while the app runs and the fields still hold learner 7's text. Opening the
    // answering again must replace it with the draft of learner 8, who has none.
    engine().prefs().SetString("idUsuario", "8");
    Click("btnAnswer");
    Settle();
    EXPECT_EQ(peer().peerQuestions[1].inputFields[1]->text(), "Your answer");
}

TEST_F(PeerReviewScreen, AQuestionsRequestThatFailsStillOpensTheAnswering) {
    // A failed request brings no question numbers, so the screen has to fall back on the choice it
    // already holds.
    server_.Set("pegarQuestoesAvaliacao.php", {503, ""});
    StartAndOpen();
    Click("btnAnswer");
    Settle();
    EXPECT_EQ(Text("messageTxt"), "no internet connection");
    EXPECT_TRUE(Active("panelAnswerPeerReview"));
    EXPECT_TRUE(Active("peerQuestions[0]"));  // the choice kept from before
}

TEST_F(PeerReviewScreen, ReviewsNeedEveryRubricRowAndPostTheReviewString) {
    server_.Set("pegarStatusAvaliacao.php", {200, "1#0"});
    // The reply is the attempt's id and then one entry per essay, parted by "@": attempt 41, with
    // questions 4 and 9. These numbers are used as indices as they stand, without the shift by one
    // of the questions request.
    server_.Set("pegarAvaliacaoFila.php",
                {200, "41@4#Fluid mosaic||Channels and pumps@9#Endocytosis: <b>LDL</b>||Exocytosis: insulin"});
    server_.Set("cadastrarCorrecao.php", {200, "1"});
    // No count reply is set, so the server answers "0", yet the stored 1 has to remain the base
    // for the counting below.
    StartAndOpen(0, [](mv::Engine& e) { e.prefs().SetInt("reviewed7", 1); });
    Click("btnReview");
    Settle();
    ASSERT_TRUE(Active("panelReviewPeerReview"));
    ASSERT_TRUE(Active("peerQuestionsToReview[4]"));
    EXPECT_EQ(Text("peerQuestionsToReview[4].respostasColega[0]"), "Fluid mosaic");  // one field: part 2 dropped
    // Markup a classmate typed is shown, not applied.
    EXPECT_EQ(Text("peerQuestionsToReview[9].respostasColega[0]"), "Endocytosis: \u2039b>LDL\u2039/b>");
    EXPECT_EQ(Text("peerQuestionsToReview[9].respostasColega[1]"), "Exocytosis: insulin");
    auto& r = peer().peerQuestionsToReview[4];
    // Two of the three rows are marked, so the first click on send must leave the essay open.
    r.rubrica1[2]->SetIsOn(true);
    r.rubrica2[1]->SetIsOn(true);
    Click("EnviarCorrecao(4)");  // clarity left blank: not accepted
    EXPECT_TRUE(Active("peerQuestionsToReview[4]"));
    r.rubrica3[0]->SetIsOn(true);
    Click("EnviarCorrecao(4)");
    ASSERT_TRUE(Active("peerQuestionsToReview[9]"));
    auto& s = peer().peerQuestionsToReview[9];
    s.rubrica1[1]->SetIsOn(true);
    s.rubrica2[1]->SetIsOn(true);
    s.rubrica3[2]->SetIsOn(true);
    Click("EnviarCorrecao(9)");
    Settle();
    // Each entry is the question's index and the chosen level of the three rows, in the order the
    // essays were shown. Question 4 was marked 2, 1 and 0, which gives "4#2||1||0".
    EXPECT_EQ(server_.Field("cadastrarCorrecao.php", "correcao"), "4#2||1||0@9#1||1||2");
    EXPECT_EQ(server_.Field("cadastrarCorrecao.php", "idAvaliacao"), "41");
    EXPECT_EQ(server_.Field("cadastrarCorrecao.php", "idCorretor"), "7");
    // Counted up from the stored 1: two classmates reviewed opens the result stage.
    EXPECT_EQ(Text("txtReviwed"), "You reviewed 2 classmate(s).");
    EXPECT_EQ(PrefInt("reviewed"), 2);
    EXPECT_TRUE(Active("peerReviewChecks[1]"));
    EXPECT_FALSE(peer().btnReview->interactable);

    // A second review in the same visit starts from an empty rubric and sends two entries.
    peer().btnReview->interactable = true;
    Click("buttonCloseMessage");
    // The same two questions come in the opposite order, which shows that the order follows the
    // reply and not the index.
    server_.Set("pegarAvaliacaoFila.php", {200, "42@9#Pinocytosis||Secretion@4#Bilayer||Transporters"});
    Click("btnReview");
    Settle();
    // This toggle was set in the first review; left on, it would carry an old mark into the new
    // one.
    EXPECT_FALSE(peer().peerQuestionsToReview[9].rubrica1[1]->isOn());
    ReviewBothEssays({0, 1, 2});
    // Entries left over from the first review would make this string longer than two.
    EXPECT_EQ(server_.Field("cadastrarCorrecao.php", "correcao"), "9#0||1||2@4#0||1||2");
}

TEST_F(PeerReviewScreen, ReviewFailuresKeepTheRetryAndMarkNothing) {
    server_.Set("pegarStatusAvaliacao.php", {200, "1#0"});
    server_.Set("pegarAvaliacaoFila.php", {200, "41@4#a||b@9#c||d"});
    // The upload is tried three times: a server error, a refusal with status 200 and body "0", and
    // an acceptance with "1". Each of the first two must leave the marks ready to send again.
    server_.Set("cadastrarCorrecao.php", {500, "0"});
    StartAndOpen();
    Click("btnReview");
    Settle();
    ReviewBothEssays({1, 1, 1});
    EXPECT_EQ(Text("messageTxt"), "no internet connection");
    EXPECT_TRUE(Active("buttonSendReviewAgain"));
    server_.Set("cadastrarCorrecao.php", {200, "0"});
    Click("buttonCloseMessage");
    Click("buttonSendReviewAgain");
    Settle();
    EXPECT_EQ(Text("messageTxt"), "Error. Please, try again later.");
    EXPECT_TRUE(Active("buttonSendReviewAgain"));
    // Still the default: neither the failure nor the refusal may count a classmate as reviewed.
    EXPECT_EQ(PrefInt("reviewed"), -7);
    EXPECT_EQ(Text("txtReviwed"), "You reviewed 0 classmate(s).");
    server_.Set("cadastrarCorrecao.php", {200, "1"});
    Click("buttonCloseMessage");
    Click("buttonSendReviewAgain");
    Settle();
    EXPECT_EQ(server_.Count("cadastrarCorrecao.php"), 3u);
    // The third request still carries the marks made before the first one, though the rubric was
    // not filled in again.
    EXPECT_EQ(server_.Field("cadastrarCorrecao.php", "correcao"), "4#1||1||1@9#1||1||1");
    EXPECT_EQ(Text("txtReviwed"), "You reviewed 1 classmate(s).");
    EXPECT_FALSE(Active("buttonSendReviewAgain"));
}

TEST_F(PeerReviewScreen, AQueueReplyWithoutTwoEssaysKeepsTheReviewClosed) {
    server_.Set("pegarStatusAvaliacao.php", {200, "1#0"});
    // In turn: an empty queue, an id without essays, a single essay, a first question index of 12,
    // and one that is not a number. In the last two the second essay is well formed, so one bad
    // entry is enough to refuse the whole reply.
    for (std::string reply : {"0", "41", "41@4#a||b", "41@12#a@9#b", "41@x#a@9#b"}) {
        SCOPED_TRACE(reply);
        server_.Set("pegarAvaliacaoFila.php", {200, reply});
        StartAndOpen();
        Click("btnReview");
        Settle();
        EXPECT_FALSE(Active("panelReviewPeerReview"));
        EXPECT_TRUE(Active("panelMessage"));
        // "0" is the ordinary answer when nobody waits for a review and has its own message; the
        // malformed replies share the general error.
        EXPECT_EQ(Text("messageTxt"), reply == "0"
                                          ? "There is no assessments to review at the moment. Please, try again later."
                                          : "Error. Please, try again later.");
    }
}

}  // namespace
}  // namespace moravel::testing
