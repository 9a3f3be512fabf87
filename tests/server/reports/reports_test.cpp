// Course info, questionnaire results, usage reports, cross-app analytics and mission attempts.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <httplib.h>

#include "core/crypto.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

// Posts forms as learners, professors or clients with no login, checks the short text replies,
// then reads the tables directly to see what was kept. Replies alone are not enough, since a
// refused request must also leave no row and an accepted one must keep its text unchanged. A
// derived fixture adds a folder of static documents for the tests that download files.
class ReportsTest : public ServerTest {};

TEST_P(ReportsTest, ScoresAreStoredForTheSessionUserOnly) {
    auto ana = NewLearner("Ana"), bia = NewLearner("Bia");
    // Both learners send this same form with Ana's address, so the session is the only difference
    // between the accepted post and the refused one.
    const std::map<std::string, std::string> quiz = {{"useremail", ana.email},
                                                     {"answers", "3,1,2,0@1,0,3,2"},
                                                     {"score", "0"},
                                                     {"answers_is_correct", "x = 4 y = -2"},
                                                     {"result", "Você é um núcleo"},
                                                     {"type", "quiz"}};
    EXPECT_EQ(ana.client.Post("getInfo.php", {{"useremail", ana.email}}).body, "0#0");
    EXPECT_EQ(ana.client.Post("sendScore.php", quiz).body, "1");
    EXPECT_EQ(bia.client.Post("sendScore.php", quiz).body, "0");
    auto pretest = quiz;
    pretest["type"] = "preteste";
    EXPECT_EQ(ana.client.Post("sendScore.php", pretest).body, "1");
    // A type other than the two accepted above is refused even for the right user.
    pretest["type"] = "exam";
    EXPECT_EQ(ana.client.Post("sendScore.php", pretest).body, "0");
    // The second field turns to 1 once results are stored, while Bia gets a bare 0 when she asks
    // about Ana.
    EXPECT_EQ(ana.client.Post("getInfo.php", {{"useremail", ana.email}}).body, "0#1");
    EXPECT_EQ(bia.client.Post("getInfo.php", {{"useremail", ana.email}}).body, "0");
    auto c = server->Db().Acquire();
    auto row = c->QueryOne("SELECT result, answers_is_correct FROM score_results WHERE type = 'quiz'");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Text(0), "Você é um núcleo");
    EXPECT_EQ(row->Text(1), "x = 4 y = -2");
}

TEST_P(ReportsTest, ChallengeFlagIsSetOnceEveryModuleChallengeIsSolved) {
    auto ana = NewLearner("Ana");
    for (int m = 2; m <= 13; ++m) {
        // Asked before each post, so the flag is still 0 with eleven of the twelve modules, 2 to
        // 13, solved.
        EXPECT_EQ(ana.client.Post("getInfo.php", {{"useremail", ana.email}}).body, "0#0");
        // The record's leading number is the module plus 646: module 2 sends 648 and module 13
        // sends 659.
        ana.client.Post("cadastrarTentativa.php", {{"idUsuario", ana.id},
                                                   {"idModulo", std::to_string(m)},
                                                   {"submodulo", "d"},
                                                   {"tentativa", std::to_string(m + 646) + "#x#1#5"}});
    }
    EXPECT_EQ(ana.client.Post("getInfo.php", {{"useremail", ana.email}}).body, "1#0");
}

TEST_P(ReportsTest, UsageAndAnalyticsRecordsAreStoredAsSent) {
    auto c = server->NewClient();
    // The query is form-encoded: %C3%A3 is the UTF-8 for ã and the plus is a space, so the stored
    // name reads João Silva.
    EXPECT_EQ(c.Get("enviarTelaGA.php?screen=Jo%C3%A3o+Silva").body, "1");
    // An empty value is accepted and must come back as an empty string.
    EXPECT_EQ(c.Get("enviarEventoGA.php?evento=language&paramName=lang&paramValue=").body, "1");
    EXPECT_EQ(c.Post("insertTalvexBannerClick.php", {{"userId", "abc"},
                                                     {"deviceModel", "Pixel 8"},
                                                     {"deviceName", "phone"},
                                                     {"deviceOS", "Android"},
                                                     {"deviceType", "Handheld"},
                                                     {"nativeLanguage", "Spanish"},
                                                     {"fromApp", "3DMoravel"},
                                                     {"fromLink", "Credits"}})
                  .body,
              "1");
    auto db = server->Db().Acquire();
    // Ordering by id puts the screen record, sent first, in rows[0] and the event in rows[1].
    auto rows = db->Query("SELECT kind, name, param_name, param_value FROM usage_events ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Text(1), "João Silva");
    EXPECT_EQ(rows[1].Text(0), "event");
    EXPECT_EQ(rows[1].Text(3), "");
    auto a = db->QueryOne("SELECT from_link, native_language FROM analytics_records");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Text(0), "Credits");
}

TEST_P(ReportsTest, MissionAttemptsAreStoredWithTheirProgress) {
    const std::string code = NewClass("A");
    auto ana = NewLearner("Ana", code);
    const std::string cls = std::to_string(ClassIdOf(code));
    // The form is reused with one field changed at a time, so that each refusal has a single
    // cause.
    std::map<std::string, std::string> f = {{"idUsuario", ana.id},
                                            {"idMissao", "2"},
                                            {"idTurma", cls},
                                            {"progressoMissao", "1.00"},
                                            {"respostasMissao", "0#12#arrastou TFEB|| dentro nucleo||#1@"},
                                            {"respostasTabuleiro", "casa 3||"},
                                            {"lang", "es"}};
    EXPECT_EQ(ana.client.Post("cadastrarTentativaMissao.php", f).body, "1");
    // In turn: above 1, below 0, a decimal comma, and empty. Each is refused, so progress has to
    // be a number from 0 to 1 written with a point.
    for (const char* bad : {"1.01", "-0.5", "0,50", ""}) {
        f["progressoMissao"] = bad;
        EXPECT_EQ(ana.client.Post("cadastrarTentativaMissao.php", f).body, "0") << bad;
    }
    // Progress is made valid again first, so the refusal that follows can come only from mission
    // 4.
    f["progressoMissao"] = "0.50";
    f["idMissao"] = "4";
    EXPECT_EQ(ana.client.Post("cadastrarTentativaMissao.php", f).body, "0");
    // Logs far past 8 KiB (a long mission) are taken whole.
    f["idMissao"] = "3";
    f["respostasMissao"] = std::string(40000, 'x') + "||";
    EXPECT_EQ(ana.client.Post("cadastrarTentativaMissao.php", f).body, "1");
    auto db = server->Db().Acquire();
    // The lowest id is the first accepted attempt, which is why the values expected below are
    // those of mission 2.
    auto row =
        db->QueryOne("SELECT mission, progress, class_id, answers, board, lang FROM mission_attempts ORDER BY id");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Int(0), 2);
    EXPECT_DOUBLE_EQ(row->Double(1), 1.0);
    EXPECT_EQ(row->Text(2), cls);
    EXPECT_EQ(row->Text(3), "0#12#arrastou TFEB|| dentro nucleo||#1@");
    EXPECT_EQ(row->Text(4), "casa 3||");
    EXPECT_EQ(row->Text(5), "es");
    // Seven posts were sent and five refused, so only the first and the long one have rows.
    EXPECT_EQ(server->Count("mission_attempts"), 2);
}

// The build's documents folder, plus a mission video placed the way a school would.
class ReportsWithDocumentsTest : public ReportsTest {
protected:
    // Builds the static folder before handing its path to the server's configuration. The process
    // id keeps parallel test processes apart, and the counter separates the tests within one
    // process.
    ServerConfig Config() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("moravel-static-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::create_directories(dir_ / "videos");
        // Without the recursive option, copy takes only the files directly inside TCLE, not the
        // contents of any subfolder.
        std::filesystem::copy(std::string(MORAVEL_SERVER_STATIC) + "/TCLE", dir_ / "TCLE");
        // The explicit length 12 is needed because the data starts with a zero byte, where a plain
        // C string would end. The literal is split because f is a hex digit and would otherwise be
        // read as part of the \x18 escape. The temporary stream closes at the end of the
        // statement, so the file is complete before its path is used.
        std::ofstream(dir_ / "videos" / "Tutorial1.mp4", std::ios::binary) << std::string(
            "\0\0\0\x18"
            "ftypmp42",
            12);
        ServerConfig c;
        c.staticDir = dir_.string();
        return c;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Set by Config and kept so that TearDown can remove the same folder.
    std::filesystem::path dir_;
    static inline int serial_ = 0;
};

TEST_P(ReportsWithDocumentsTest, ConsentTermsAreServedBelowTheBasePath) {
    auto c = server->NewClient();
    for (const char* lang : {"EN", "PT", "ES"}) {
        auto r = c.Get(std::string("TCLE/TCLE_Moravel_") + lang + ".pdf");
        EXPECT_EQ(r.status, 200) << lang;
        EXPECT_EQ(r.body.substr(0, 8), "%PDF-1.4") << lang;
    }
    // A path that climbs out of the static folder gets the same 404 as a missing file.
    EXPECT_EQ(c.Get("TCLE/../../../../etc/passwd").status, 404);
    auto video = c.Get("videos/Tutorial1.mp4");
    EXPECT_EQ(video.status, 200);
    EXPECT_EQ(video.body.size(), 12u);
    EXPECT_EQ(c.Get("videos/missing.mp4").status, 404);
}

// A browser seeks in a mission video with byte ranges and may check a document with HEAD;
// HEAD never signs a professor in nor stores a usage event.
TEST_P(ReportsWithDocumentsTest, VideosAnswerRangesAndHeadStoresNothing) {
    // A plain HTTP client is used because the test sets Range headers and sends HEAD itself; the
    // base path must therefore be added by hand.
    httplib::Client c("127.0.0.1", server->Port());
    const std::string base = server->Config().basePath;
    // Range ends are inclusive: bytes 4 to 11 are the eight after the four-byte prefix, out of 12
    // in total.
    auto part = c.Get(base + "videos/Tutorial1.mp4", {{"Range", "bytes=4-11"}});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, "ftypmp42");
    EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 4-11/12");
    // The last byte is at offset 11, so a range starting at 12 has nothing to return and is
    // answered with 416.
    EXPECT_EQ(c.Get(base + "videos/Tutorial1.mp4", {{"Range", "bytes=12-"}})->status, 416);
    auto head = c.Head(base + "TCLE/TCLE_Moravel_PT.pdf");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Type"), "application/pdf");
    // The length of the full document is announced though the body is empty. stoul throws if the
    // header is absent, which also fails the test.
    EXPECT_GT(std::stoul(head->get_header_value("Content-Length")), 1000u);
    EXPECT_TRUE(head->body.empty());

    const int64_t prof = NewProfessor("rosa@school.test", "Rosa", "rosa-pass");
    // The id and password digest belong to the professor just created, so the 405 is due to the
    // method and not to a failed login.
    auto login =
        c.Head(base + "autenticarUsuario.php?idUsuario=" + std::to_string(prof) + "&senha=" + Md5Hex("rosa-pass"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 405);
    EXPECT_FALSE(login->has_header("Set-Cookie"));
    EXPECT_EQ(c.Head(base + "enviarTelaGA.php?screen=Cell")->status, 405);
    EXPECT_EQ(server->Count("sessions"), 0);
    EXPECT_EQ(server->Count("usage_events"), 0);
    // The ranking download, unlike the two routes above, does accept HEAD.
    EXPECT_EQ(c.Head(base + "getRanking.php")->status, 200);
}

// Parameterized tests run only for a suite that is instantiated under its own name, so the derived
// fixture needs its own line.
MORAVEL_SERVER_BACKENDS(ReportsTest);
MORAVEL_SERVER_BACKENDS(ReportsWithDocumentsTest);

}  // namespace
}  // namespace moravel::server::test
