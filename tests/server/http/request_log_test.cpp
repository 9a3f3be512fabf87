// The request log: one line per request with method, path, status and milliseconds, and no
// password, digest, cookie or essay text.
#include <gmock/gmock.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>

#include "accounts/users.h"
#include "core/crypto.h"
#include "storage/database.h"
#include "support/server_process.h"
#include "support/test_server.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Drives a separate server process with two clients, then reads the log file it wrote. The app
// client registers, logs in, sends essays and fetches a screen; the browser client logs in with a
// digest in the query and opens the professor page. The session cookies are taken from the clients
// on the way, so the log can be searched for their real values.
TEST(RequestLogTest, OneLinePerRequestAndNoSecrets) {
    TestDatabase db(Backend::Sqlite);
    SetHashCost({kMinHashOps, kMinHashMemory});
    {
        // The block closes this connection to the database before the server process opens the
        // same one.
        auto opened = OpenDatabase(db.Location(), 1);
        auto c = opened->Acquire();
        CreateUser(*c, "rosa@school.test", "Rosa", kProfessorType, "rosa-secret-77", std::time(nullptr));
    }
    const std::string log = (std::filesystem::temp_directory_path() / ("moravel-log-" + RandomHex(6))).string();
    std::string token, webToken;
    {
        ServerProcess server(db.Location(), {}, log);
        Client app(server.Port(), "/Moravel/webservices/");
        app.Post("cadastrarUsuario.php",
                 {{"nome", "Ana"}, {"email", "ana@school.test"}, {"senha", "ana-secret-42"}, {"type", "3"}});
        auto login = app.Post("checarLogin_v3.php",
                              {{"email", "ana@school.test"}, {"senha", "ana-secret-42"}, {"codigoTurma", ""}});
        // The login reply starts with the user's id, up to the first "#".
        const std::string id = login.body.substr(0, login.body.find('#'));
        token = app.Cookies()["moravel_session"];
        app.Post("cadastrarTentativaAvaliacao.php",
                 {{"idUsuario", id}, {"tentativa", "0#ESSAY-TEXT-MITOCHONDRIA#12@1#ESSAY-TEXT-GOLGI#20"}});
        app.Get("enviarTelaGA.php?screen=Ana+Silva");
        Client browser(server.Port(), "/Moravel/webservices/");
        browser.Get("autenticarUsuario.php?idUsuario=1&senha=" + Md5Hex("rosa-secret-77"));
        webToken = browser.Cookies()["moravel_web"];
        browser.Get("professor/");
    }
    std::ifstream f(log);
    const std::string text((std::istreambuf_iterator<char>(f)), {});
    std::filesystem::remove(log);
    // An empty string is found in every text, so a missing cookie is reported here rather than as
    // a leaked secret below.
    ASSERT_FALSE(token.empty());
    ASSERT_FALSE(webToken.empty());
    for (const std::string& secret :
         {std::string("ana-secret-42"), std::string("rosa-secret-77"), Md5Hex("rosa-secret-77"), token, webToken,
          std::string("ESSAY-TEXT"), std::string("Ana+Silva")})
        EXPECT_THAT(text, Not(HasSubstr(secret))) << secret;
    // The status follows directly after the path, so these lines also show that the query string
    // is dropped.
    EXPECT_THAT(text, HasSubstr("POST /Moravel/webservices/checarLogin_v3.php 200 "));
    EXPECT_THAT(text, HasSubstr("GET /Moravel/webservices/autenticarUsuario.php 303 "));
    EXPECT_THAT(text, HasSubstr("GET /Moravel/webservices/professor/ 200 "));
    int requests = 0;
    std::istringstream lines(text);
    const std::regex shape(R"((GET|POST) /\S* [0-9]{3} [0-9]+\.[0-9])");
    for (std::string line; std::getline(lines, line);) {
        if (line.find("listening on") != std::string::npos) continue;
        EXPECT_TRUE(std::regex_match(line, shape)) << line;
        ++requests;
    }
    // Four requests from the app and two from the browser; the start-up line is skipped above.
    EXPECT_EQ(requests, 6);
}

}  // namespace
}  // namespace moravel::server::test
