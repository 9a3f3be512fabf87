// The HTTP client over the network transport, against a real server on 127.0.0.1.
#include "platform/backend/curl/curl_transport.h"

#include "platform/io/http.h"
#include "platform/io/recording_transport.h"
#include "platform/io/test_support.h"
#include "platform/io/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace mv {
namespace {

using test::PollUntilDone;

// Gives each test its own local server and a client with its own transport, so cookies or requests
// left by one test cannot reach another.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server_.server;
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Puts the content type on the first line and the undecoded body after it, so one
            // comparison checks both the header and the form encoding.
            res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
        });
        s.Get("/target", [](const httplib::Request& req, httplib::Response& res) {
            // The target is the address as it came over the wire, while the parameter is already
            // decoded; returning both shows each side of the escaping.
            res.set_content(req.target + "\n" + req.get_param_value("screen"), "text/plain");
        });
        s.Get("/body", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("b"), "text/plain");
        });
        s.Get("/marked", [](const httplib::Request&, httplib::Response& res) {
            // The literal is split because a hex escape takes in every hex digit that follows:
            // joined, the 0 would become part of \xBF.
            res.set_content(
                "\xEF\xBB\xBF"
                "0#12@",
                "text/plain");
        });
        s.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server broke", "text/plain");
        });
        s.Get("/login", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "PHPSESSID=s3ss10n; Path=/");
            res.set_content("ok", "text/plain");
        });
        auto cookieEcho = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        };
        s.Get("/whoami", cookieEcho);
        s.Post("/whoami", cookieEcho);
        // The address is built when a request arrives, not here, because the server has not
        // started yet.
        s.Get("/moved",
              [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(server_.Url("/marked")); });
        server_.Start();
    }

    // Sends a GET and polls it to the end.
    std::shared_ptr<HttpRequest> Fetch(const std::string& url) {
        auto request = client_.Get(url);
        // EXPECT rather than ASSERT, since a fatal assertion can only return from a void function.
        // After a timeout the caller still gets the unfinished request.
        EXPECT_TRUE(PollUntilDone(client_, *request)) << url;
        return request;
    }

    // Declared before the client, so it is destroyed after it and the server outlives the client's
    // transport.
    test::TestServer server_;
    HttpClient client_{std::make_shared<CurlTransport>()};
};

TEST_F(HttpTest, FormPostSendsFieldsInOrderFormEscaped) {
    auto request = client_.PostForm(server_.Url("/echo"),
                                    {{"nome", "João Silva"}, {"idModulo", "3"}, {"senha", "a&b=c+d%"}, {"vazio", ""}});
    ASSERT_TRUE(PollUntilDone(client_, *request));
    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(request->status(), 200);
    // The space becomes + and a real + becomes %2B, so the two stay distinct; ã goes out as its
    // two UTF-8 bytes, %C3%A3. An empty value still sends its name and equals sign.
    EXPECT_EQ(request->text(),
              "application/x-www-form-urlencoded\n"
              "nome=Jo%C3%A3o+Silva&idModulo=3&senha=a%26b%3Dc%2Bd%25&vazio=");
}

TEST_F(HttpTest, QueryValuesArriveAsSentAndDecodeOnTheServer) {
    auto request = Fetch(server_.Url("/target?screen=") + FormEscape("João Silva"));
    // The first line proves that the client does not escape the address a second time: %C3 has not
    // turned into %25C3.
    EXPECT_EQ(request->text(), "/target?screen=Jo%C3%A3o+Silva\nJoão Silva");
}

TEST_F(HttpTest, CompletesOnlyInsidePoll) {
    auto request = client_.Get(server_.Url("/marked"));
    // The reply is delivered from Poll, so the request cannot be done here however quickly the
    // server answers.
    EXPECT_FALSE(request->done());
    EXPECT_EQ(client_.inFlight(), 1u);
    ASSERT_TRUE(PollUntilDone(client_, *request));
    EXPECT_EQ(client_.inFlight(), 0u);
}

TEST_F(HttpTest, ByteOrderMarkIsSkippedOnlyWhenPresent) {
    // The body is what the server sends back, whole is what text() and body() must return, and
    // skipped is what textSkippingMark() must return.
    struct Case {
        std::string body, whole, skipped;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "0#1",
         "\xEF\xBB\xBF"
         "0#1",
         "0#1"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF", ""},  // the mark alone
        {"plain reply", "plain reply", "plain reply"},
        {"0", "0", ""},  // too short to carry a mark
        {"", "", ""},
    };
    for (const auto& c : cases) {
        auto request = Fetch(server_.Url("/body?b=") + FormEscape(c.body));
        EXPECT_EQ(request->text(), c.whole);
        EXPECT_EQ(request->body(), c.whole);
        // The mark is invisible when printed, so a failing case is named by its bytes in hex.
        EXPECT_EQ(request->textSkippingMark(), c.skipped) << HexEncode(c.body);
    }
}

TEST_F(HttpTest, ErrorStatusFailsButKeepsTheBody) {
    auto request = client_.PostForm(server_.Url("/broken"), {{"idUsuario", "7"}});
    ASSERT_TRUE(PollUntilDone(client_, *request));
    EXPECT_TRUE(request->failed());
    // A reply did arrive, so this is a failure by status only: the code and the body stay
    // readable, unlike after a transport error.
    EXPECT_FALSE(request->transportError());
    EXPECT_EQ(request->status(), 500);
    EXPECT_EQ(request->text(), "server broke");
    EXPECT_EQ(request->error(), "HTTP status 500");

    // No route matches this path, so the server itself answers 404.
    auto missing = Fetch(server_.Url("/no-such-script.php"));
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(missing->status(), 404);
}

TEST_F(HttpTest, ClosedPortIsATransportErrorNotAStatus) {
    auto request = Fetch("http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/x.php");
    EXPECT_TRUE(request->failed());
    EXPECT_TRUE(request->transportError());
    // Status 0 means that no HTTP reply was received, which sets this case apart from a 404 or
    // 500.
    EXPECT_EQ(request->status(), 0);
    EXPECT_FALSE(request->error().empty());
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetched) {
    // libcurl can read local files through file addresses, so an empty body matters here as much
    // as the error does.
    for (std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not an address"}) {
        auto request = Fetch(url);
        EXPECT_TRUE(request->transportError()) << url;
        EXPECT_TRUE(request->body().empty()) << url;
    }
}

TEST_F(HttpTest, DroppedRequestIsReleasedAndPollGoesOn) {
    test::SilentListener silent;
    auto stuck = client_.PostForm(silent.Url("/pegarProgresso.php"), {{"idUsuario", "1"}});
    // The listener never replies, so the 300 ms run out and the request is still in flight.
    EXPECT_FALSE(PollUntilDone(client_, *stuck, std::chrono::milliseconds(300)));
    EXPECT_EQ(client_.inFlight(), 1u);

    stuck.reset();  // the owning task was abandoned
    // The client does not keep a request alive: letting go of the caller's pointer takes the count
    // from 1 to 0 before the next Poll.
    EXPECT_EQ(client_.inFlight(), 0u);
    // Polling right after the release shows that the transport no longer refers to the dropped
    // transfer.
    client_.Poll();
    auto next = Fetch(server_.Url("/marked"));
    EXPECT_EQ(next->textSkippingMark(), "0#12@");
}

TEST_F(HttpTest, ClientMayGoBeforeItsRequests) {
    test::SilentListener silent;
    std::shared_ptr<HttpRequest> stuck;
    {
        HttpClient shortLived(std::make_shared<CurlTransport>());
        stuck = shortLived.Get(silent.Url("/x"));
        // One poll gives the transfer a chance to start, so the client goes away with work under
        // way and not merely queued.
        shortLived.Poll();
    }
    EXPECT_FALSE(stuck->done());
    stuck.reset();  // frees the transfer after its client: no crash, nothing left behind
}

// The app's transport holds its requests until its first frame is drawn: held requests
// stay in flight without being sent, a dropped one is forgotten, and the rest go out once
// the transport may start.
TEST_F(HttpTest, HeldRequestsWaitUntilTheTransportMayStart) {
    // Handlers run on the server's threads while the test reads the list on its own, so both sides
    // take this lock.
    std::mutex lock;
    std::vector<std::string> arrived;
    server_.server.Get("/order", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> hold(lock);
        arrived.push_back(req.get_param_value("n"));
        res.set_content(req.get_param_value("n"), "text/plain");
    });
    bool mayStart = false;
    // The flag is captured by reference, so setting mayStart later changes what this transport
    // sees without any further call.
    HttpClient held(std::make_shared<CurlTransport>([&mayStart] { return mayStart; }));
    auto first = held.Get(server_.Url("/order?n=1"));
    auto dropped = held.Get(server_.Url("/order?n=2"));
    auto third = held.PostForm(server_.Url("/echo"), {{"n", "3"}});
    // Repeated polls would send the requests if holding them lasted only for the first few calls.
    for (int i = 0; i < 20; ++i) held.Poll();
    EXPECT_FALSE(first->done());
    EXPECT_EQ(held.inFlight(), 3u);
    dropped.reset();
    EXPECT_EQ(held.inFlight(), 2u);

    mayStart = true;
    // Made after the start is allowed, this one must complete along with the two that were held
    // before it.
    auto fourth = held.Get(server_.Url("/order?n=4"));
    ASSERT_TRUE(PollUntilDone(held, *first));
    ASSERT_TRUE(PollUntilDone(held, *third));
    ASSERT_TRUE(PollUntilDone(held, *fourth));
    EXPECT_EQ(first->text(), "1");
    EXPECT_EQ(third->text(), "application/x-www-form-urlencoded\nn=3");
    std::lock_guard<std::mutex> hold(lock);
    // Requests may run side by side, so their order of arrival is not fixed. Number 3 went to
    // /echo and so is not in this list.
    std::sort(arrived.begin(), arrived.end());
    EXPECT_EQ(arrived, (std::vector<std::string>{"1", "4"}));  // the dropped one was never sent
    EXPECT_EQ(held.inFlight(), 0u);
}

TEST_F(HttpTest, CookiesSetByOneRequestTravelWithTheNext) {
    // The returned request is dropped at once, so the cookie has to be kept by something that
    // outlives it.
    Fetch(server_.Url("/login"));
    EXPECT_EQ(Fetch(server_.Url("/whoami"))->text(), "PHPSESSID=s3ss10n");
    auto post = client_.PostForm(server_.Url("/whoami"), {{"a", "b"}});
    ASSERT_TRUE(PollUntilDone(client_, *post));
    EXPECT_EQ(post->text(), "PHPSESSID=s3ss10n");

    // A second client with a transport of its own starts without cookies, so the session does not
    // leak across transports.
    HttpClient otherRun(std::make_shared<CurlTransport>());
    auto fresh = otherRun.Get(server_.Url("/whoami"));
    ASSERT_TRUE(PollUntilDone(otherRun, *fresh));
    EXPECT_EQ(fresh->text(), "");
}

TEST_F(HttpTest, FollowsRedirects) {
    auto request = Fetch(server_.Url("/moved"));
    // The status is that of the final page, not of the redirect that led to it.
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->textSkippingMark(), "0#12@");
}

TEST_F(HttpTest, RecorderNotesMethodAddressAndOrderedFieldsAndPassesRequestsOn) {
    auto recorder = RecordingTransport::Install(client_);
    auto get = client_.Get(server_.Url("/marked"));
    auto post = client_.PostForm(server_.Url("/echo"), {{"email", "a@b.c"}, {"senha", "segredo"}});
    // Both requests are noted as they are made: no poll has run yet. Take hands over the notes and
    // empties the recorder, which is why the second call below finds none.
    auto sent = recorder->Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].url, server_.Url("/marked"));
    EXPECT_TRUE(sent[0].fields.empty());
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].fields, (FormFields{{"email", "a@b.c"}, {"senha", "segredo"}}));
    EXPECT_TRUE(recorder->Take().empty());

    EXPECT_EQ(client_.inFlight(), 2u);  // counted once, though two transports carry them
    ASSERT_TRUE(PollUntilDone(client_, *get));
    ASSERT_TRUE(PollUntilDone(client_, *post));
    EXPECT_EQ(get->textSkippingMark(), "0#12@");
    EXPECT_EQ(post->text(), "application/x-www-form-urlencoded\nemail=a%40b.c&senha=segredo");
}

TEST_F(HttpTest, RequestsInFlightFinishOnTheTransportTheyStartedOn) {
    auto request = client_.Get(server_.Url("/marked"));
    client_.SetTransport(nullptr);  // from now on, no network at all
    // Replacing the transport leaves the old request counted, and polling the client must still
    // drive it to its end.
    EXPECT_EQ(client_.inFlight(), 1u);
    ASSERT_TRUE(PollUntilDone(client_, *request));
    EXPECT_EQ(request->textSkippingMark(), "0#12@");
    EXPECT_EQ(client_.inFlight(), 0u);

    auto later = client_.Get(server_.Url("/marked"));
    // Without a transport a new request fails inside Get itself, so callers may find it done
    // before the first poll.
    EXPECT_TRUE(later->done());
    EXPECT_TRUE(later->transportError());
}

}  // namespace
}  // namespace mv
