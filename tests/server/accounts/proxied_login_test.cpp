// Logins that reach the server through a reverse proxy named by --trusted-proxy: the client
// address in X-Forwarded-For keeps the throttling's "usual address" rule working, and the
// header counts for nothing from any other peer.
#include <gmock/gmock.h>

#include "support/raw_http.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::StartsWith;

class ProxiedLoginTest : public ServerTest {
protected:
    ServerConfig Config() override {
        ServerConfig c;
        c.trustedProxies = {"127.0.0.1"};
        return c;
    }
    // A login from the socket address `peer` carrying `forwardedFor` (none when empty).
    std::string Login(const std::string& peer, const std::string& forwardedFor, const std::string& email,
                      const std::string& password) {
        RawConnection c(server->Port(), peer);
        const std::string body = EncodeForm({{"email", email}, {"senha", password}, {"codigoTurma", ""}});
        std::string req = "POST " + server->Config().basePath +
                          "checarLogin_v3.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n";
        if (!forwardedFor.empty()) req += "X-Forwarded-For: " + forwardedFor + "\r\n";
        c.Send(req + "\r\n" + body);
        return ParseRawReply(c.ReadReply()).body;
    }
};

TEST_P(ProxiedLoginTest, GuessesThroughTheProxyNeverKeepTheOwnerOutAtTheirUsualAddress) {
    auto l = NewLearner("Ana");
    const auto& t = server->Config().throttle;
    const std::string owner = "198.51.100.7", guesser = "203.0.113.9";
    ASSERT_THAT(Login("127.0.0.1", owner, l.email, l.password), StartsWith(l.id + "#"));
    // The guesser's own header entries come first; the proxy appends what it saw.
    for (int i = 0; i < t.accountGuesses; ++i) Login("127.0.0.1", owner + ", " + guesser, l.email, "wrong-pass");
    EXPECT_EQ(Login("127.0.0.1", guesser, l.email, l.password), "0");
    EXPECT_THAT(Login("127.0.0.1", owner, l.email, l.password), StartsWith(l.id + "#"));
}

TEST_P(ProxiedLoginTest, TheHeaderFromAnyOtherPeerIsIgnored) {
    auto l = NewLearner("Ana");
    const auto& t = server->Config().throttle;
    const std::string owner = "198.51.100.7";
    ASSERT_THAT(Login("127.0.0.1", owner, l.email, l.password), StartsWith(l.id + "#"));
    // A client that is not the proxy claims the owner's address: its failures count as its own.
    for (int i = 0; i < t.accountGuesses; ++i) Login("127.0.0.2", owner, l.email, "wrong-pass");
    EXPECT_EQ(Login("127.0.0.2", owner, l.email, l.password), "0");
    EXPECT_THAT(Login("127.0.0.1", owner, l.email, l.password), StartsWith(l.id + "#"));
    // Through the proxy, a header that holds no address leaves the proxy's own.
    EXPECT_THAT(Login("127.0.0.1", "not-an-address", l.email, l.password), StartsWith(l.id + "#"));
}

MORAVEL_SERVER_BACKENDS(ProxiedLoginTest);

}  // namespace
}  // namespace moravel::server::test
