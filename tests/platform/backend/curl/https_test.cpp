// HTTPS certificates are verified: a server whose certificate no system authority signed is
// refused, as a transport error, before any byte of the request is sent.
#include "platform/backend/curl/curl_transport.h"
#include "platform/io/http.h"

#include "platform/io/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace mv {
namespace {

TEST(Https, SelfSignedServerIsRefused) {
    test::ScratchDir dir;
    std::string key = dir.File("key.pem"), cert = dir.File("cert.pem");
    std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a test certificate";

    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    // Atomic because the handler would count on a server thread.
    std::atomic<int> served{0};
    server.Post("/checarLogin_v3.php", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("1#2", "text/plain");
    });
    // Binding happens before the thread starts, so the port is known here.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    HttpClient client(std::make_shared<CurlTransport>());
    auto request = client.PostForm("https://127.0.0.1:" + std::to_string(port) + "/checarLogin_v3.php",
                                   {{"email", "a@b.c"}, {"senha", "x"}});
    EXPECT_TRUE(test::PollUntilDone(client, *request));
    EXPECT_TRUE(request->transportError());
    // A plain connection failure would also be a transport error; the wording proves that the
    // certificate caused it.
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    EXPECT_EQ(served, 0);

    // Stopping ends the listening call, without which the join would wait forever.
    server.stop();
    thread.join();
}

}  // namespace
}  // namespace mv
