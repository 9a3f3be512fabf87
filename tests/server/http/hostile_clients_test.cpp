// Clients that misuse the connection rather than the fields: hundreds that send a request a
// byte at a time or never finish it, bodies the scripts cannot read, bodies past the limits,
// and a second server started on a port already in use.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/raw_http.h"
#include "support/server_fixture.h"
#include "support/server_process.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class HostileClientsTest : public ServerTest {
protected:
    // Raw connections write the request line themselves, so they need the full path that the
    // client otherwise puts in front of a script's name.
    std::string Script(const std::string& name) const { return server->Config().basePath + name; }
};

TEST_P(HostileClientsTest, SlowClientsDoNotKeepOthersWaiting) {
    auto l = NewLearner("Ana");
    // Stores one known progress entry, so that each later read has an exact reply to match,
    // "4#c#1".
    ASSERT_EQ(l.client
                  .Post("alterarProgresso.php",
                        {{"idUsuario", l.id}, {"idModulo", "4"}, {"submodulo", "c"}, {"valor", "1.0"}})
                  .body,
              "1");
    // More unfinished requests than a worker-per-connection server has workers.
    std::vector<RawConnection> slow;
    // Every connection stops in the middle of a header name, so the server holds 400 requests it
    // can't answer yet. The vector keeps them open until the test ends.
    for (int i = 0; i < 400; ++i) {
        slow.emplace_back(server->Port());
        ASSERT_TRUE(slow.back().Ok()) << i;
        slow.back().Send("POST " + Script("pegarProgresso.php") + " HTTP/1.1\r\nHo");
    }
    for (int round = 0; round < 3; ++round) {
        // One more byte for each keeps the connections active without finishing any request: the
        // header name grows to "Hos", "Hoss" and "Hosss".
        for (auto& s : slow) s.Send("s");
        // A new client has to be accepted while the slow ones are pending; it borrows Ana's
        // cookies because the progress belongs to her session.
        auto fresh = server->NewClient();
        fresh.Cookies() = l.client.Cookies();
        EXPECT_EQ(fresh.Post("pegarProgresso.php", {{"idUsuario", l.id}}).body, "4#c#1") << round;
    }
}

TEST_P(HostileClientsTest, AMultipartBodyGetsTheScriptsRefusal) {
    auto l = NewLearner("Ana");
    RawConnection c(server->Port());
    // The email and password are the right ones, so a server that did read multipart fields would
    // log Ana in and the reply would not be "0".
    const std::string body = "--XyZ\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\n" + l.email +
                             "\r\n--XyZ\r\nContent-Disposition: form-data; name=\"senha\"\r\n\r\n" + l.password +
                             "\r\n--XyZ--\r\n";
    c.Send("POST " + Script("checarLogin_v3.php") +
           " HTTP/1.1\r\nHost: x\r\n"
           "Content-Type: multipart/form-data; boundary=XyZ\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body);
    auto r = ParseRawReply(c.ReadReply());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "0");
}

TEST_P(HostileClientsTest, AnOversizedChunkedBodyIsRefusedAndTheConnectionClosed) {
    auto l = NewLearner("Ana");
    RawConnection c(server->Port());
    c.Send("POST " + Script("cadastrarTentativa.php") +
           " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\n\r\n");
    // Past the library-wide cap, and behind it what would parse as another request.
    const std::string chunk(64 * 1024, 'x');
    // Built whole before sending: 80 chunks of 64 KiB (10000 in hexadecimal) make 5 MiB.
    std::string rest;
    for (int i = 0; i < 80; ++i) rest += "10000\r\n" + chunk + "\r\n";
    // The zero chunk properly ends the body, so a server that went on reading after its refusal
    // would find a complete GET here and answer it.
    rest += "0\r\n\r\nGET " + Script("getRanking.php") + " HTTP/1.1\r\nHost: x\r\n\r\n";
    c.Send(rest);
    auto r = ParseRawReply(c.ReadReply());
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body, "-1");
    // The second read must bring nothing: one request, one reply, then the end of the connection.
    EXPECT_TRUE(c.ReadReply().empty()) << "the rest of the body was read as a request";
    EXPECT_EQ(server->Count("attempts"), 0);
}

TEST_P(HostileClientsTest, ABodyPastTheScriptsLimitGetsItsRefusalBeforeItIsSent) {
    auto l = NewLearner("Ana");
    RawConnection c(server->Port());
    // Only the headers go out. The server has to decide from the declared 3,000,000 bytes, while
    // the client waits for leave to send them.
    c.Send("POST " + Script("cadastrarTentativa.php") +
           " HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
           "Content-Length: 3000000\r\n\r\n");
    auto r = ParseRawReply(c.ReadReply());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "-1");
    // The declared body never comes, so the connection can't be used for another request.
    EXPECT_TRUE(c.ClosedByServer());
}

// Few workers and connections, so that a flood of logins would take all of them if logins
// held them while hashing.
class LoginFloodTest : public ServerTest {
protected:
    // Sixteen learners log in at once against two threads and two connections, eight times as many
    // as either.
    ServerConfig Config() override {
        ServerConfig c;
        c.httpThreads = 2;
        c.dbConnections = 2;
        return c;
    }
};

TEST_P(LoginFloodTest, ReadsAreServedWhileLearnersLogInOverAndOver) {
    auto reader = NewLearner("Ana");
    ASSERT_EQ(reader.client
                  .Post("alterarProgresso.php",
                        {{"idUsuario", reader.id}, {"idModulo", "4"}, {"submodulo", "c"}, {"valor", "1.0"}})
                  .body,
              "1");
    // All the learners are added before the first thread starts: the threads keep references into
    // this vector, and growing it would move the elements.
    std::vector<Learner> loopers;
    for (int i = 0; i < 16; ++i) loopers.push_back(NewLearner("L" + std::to_string(i)));
    std::atomic<bool> stop{false};
    std::atomic<int> logins{0};
    std::vector<std::thread> loops;
    for (auto& l : loopers)
        loops.emplace_back([&, &l = l] {
            // Counts only logins that succeeded, recognised by the learner's id and a '#' at the
            // start of the reply.
            while (!stop)
                if (Login(l.client, l.email, l.password).body.rfind(l.id + "#", 0) == 0) ++logins;
        });
    while (logins < 16) std::this_thread::yield();  // the flood is under way
    // These are expectations, not assertions, so a failure does not leave the test before the
    // threads are joined.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(reader.client.Post("pegarProgresso.php", {{"idUsuario", reader.id}}).body, "4#c#1") << i;
    // Every thread must be joined before the vector goes, since destroying a running std::thread
    // ends the program.
    stop = true;
    for (auto& t : loops) t.join();
}

MORAVEL_SERVER_BACKENDS(LoginFloodTest);

// std::system returns a wait status, not the exit code, so it has to be unpacked; a command ended
// by a signal gives -1.
int ExitStatus(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST_P(HostileClientsTest, AServerOnAPortInUseRefusesToStartUnlessSharingIsAsked) {
    const std::string listen = "127.0.0.1:" + std::to_string(server->Port());
    // Each server gets a database of its own, so the port is the only thing they compete for.
    TestDatabase other(Backend::Sqlite), a(Backend::Sqlite), b(Backend::Sqlite);
    // `timeout` ends a server that wrongly started (status 124).
    EXPECT_EQ(ExitStatus("timeout 10 " + std::string(MORAVEL_SERVER_BIN) + " serve --quiet --listen " + listen +
                         " --db '" + other.Location() + "' 2>/dev/null"),
              1);
    // Both servers ask for sharing; the second is told to listen on the port the first one got.
    ServerProcess first(a.Location(), {"--quiet", "--share-port"});
    ServerProcess second(b.Location(),
                         {"--quiet", "--share-port", "--listen", "127.0.0.1:" + std::to_string(first.Port())});
    EXPECT_EQ(second.Port(), first.Port());
}

MORAVEL_SERVER_BACKENDS(HostileClientsTest);

}  // namespace
}  // namespace moravel::server::test
