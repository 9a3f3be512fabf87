// The HTTP layer listens with a backlog of 1024 (the library alone uses 5) and keeps
// connections alive.
#include "http/http_server.h"

#include "support/raw_http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace moravel::server {
namespace {

// Runs HttpServer on a real loopback socket and checks what a client sees on the wire: reused
// connections, the listen backlog, mounted folders, byte ranges and HEAD. The tests bind to port
// 0, so the system picks a free port, call Run on a second thread and spin until IsRunning before
// the first request. At the end Stop comes before join, because join waits for Run to return.
// Temporary folders go last, once nothing serves from them. Shell collects a command's standard
// output and gives an empty string when the pipe cannot be opened.
std::string Shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        // fgets takes at most 511 characters at a time and ends them with a zero, so a longer line
        // arrives in pieces that the appends join again.
        std::array<char, 512> buf;
        while (fgets(buf.data(), buf.size(), p)) out += buf.data();
        pclose(p);
    }
    return out;
}

TEST(HttpServerTest, ListensWithALargeBacklogAndKeepsConnectionsAlive) {
    HttpServer server({.threads = 4, .logRequests = false});
    server.Get("/ping", [](const HttpRequest&, HttpResponse& res) { res.SetContent("pong", "text/plain"); });
    const int port = server.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    // The lambda holds the server by reference, so the thread has to be joined before the server
    // leaves scope.
    std::thread t([&] { server.Run(); });
    while (!server.IsRunning()) std::this_thread::yield();

    httplib::Client c("127.0.0.1", port);
    // Without this the client closes after every reply, and the loop below would open 20
    // connections instead of reusing one.
    c.set_keep_alive(true);
    // More requests than the library's default of 5 per connection, on one connection.
    for (int i = 0; i < 20; ++i) {
        auto r = c.Get("/ping");
        ASSERT_TRUE(r);
        // A reply without the header yields an empty string, which passes too: HTTP/1.1
        // connections persist unless told otherwise.
        EXPECT_NE(r->get_header_value("Connection"), "close") << i;  // the library alone closes the 5th
    }
    // Asked while the server still listens, since the socket is gone after Stop. With stderr
    // discarded, a missing ss gives empty output, which leads to the skip below.
    const std::string listening = Shell("ss -ltnH 'sport = :" + std::to_string(port) + "' 2>/dev/null");
    server.Stop();
    t.join();
    // GTEST_SKIP returns from the test, so it stands after the join: destroying a thread that is
    // still joinable ends the process.
    if (listening.empty()) GTEST_SKIP() << "ss (iproute2) is not available to read the backlog";
    // ss shows a listening socket's backlog in its Send-Q column.
    EXPECT_NE(listening.find(" 1024 "), std::string::npos) << listening;
}

// A mounted folder as the browser build uses it: its page at the folder's address, the gzip
// copy to clients that take it, revalidation by date.
TEST(HttpServerTest, MountedFolderServesItsIndexGzipCopiesAndRevalidates) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("moravel-mount-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk before a request can ask for it.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    };
    write("index.html", "<p>page</p>");
    write("app.wasm", "plain wasm bytes");
    // Not real gzip data: the text only has to differ from app.wasm, so that the body shows which
    // of the two files was sent.
    write("app.wasm.gz", "gzip copy");
    write("notes.txt", "no copy");

    HttpServer server({.threads = 2, .logRequests = false});
    server.Mount("/app", dir.string(), "index.html");
    const int port = server.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread t([&] { server.Run(); });
    while (!server.IsRunning()) std::this_thread::yield();
    httplib::Client c("127.0.0.1", port);

    auto page = c.Get("/app/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<p>page</p>");
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // no-cache lets the browser keep its copy but makes it ask again before each use, which the
    // If-Modified-Since requests below rely on.
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");

    // The gzip copy needs both a client that accepts gzip, in any letter case, and a .gz file
    // beside the original. "br, gzip;q=0" names gzip but with weight 0, which refuses it, so the
    // plain bytes come back; notes.txt has no copy and stays plain even for "gzip".
    struct Case {
        const char* path;
        const char* acceptEncoding;  // "" for none
        const char* body;
        bool gzipped;
    } cases[] = {
        {"/app/app.wasm", "gzip, deflate, br", "gzip copy", true},
        {"/app/app.wasm", "GZIP", "gzip copy", true},
        {"/app/app.wasm", "", "plain wasm bytes", false},
        {"/app/app.wasm", "br, gzip;q=0", "plain wasm bytes", false},
        {"/app/app.wasm", "deflate", "plain wasm bytes", false},
        {"/app/notes.txt", "gzip", "no copy", false},
    };
    // By hand: the library client refuses a compressed reply it cannot decode.
    for (const auto& k : cases) {
        test::RawConnection raw(port);
        ASSERT_TRUE(raw.Ok());
        std::string request = std::string("GET ") + k.path + " HTTP/1.1\r\nHost: x\r\n";
        // An empty entry leaves the header out altogether, which is a different request from one
        // with an empty value.
        if (*k.acceptEncoding) request += std::string("Accept-Encoding: ") + k.acceptEncoding + "\r\n";
        ASSERT_TRUE(raw.Send(request + "\r\n"));
        const auto r = test::ParseRawReply(raw.ReadReply());
        const std::string what = std::string(k.path) + " " + k.acceptEncoding;
        EXPECT_EQ(r.status, 200) << what;
        EXPECT_EQ(r.body, k.body) << what;
        // Compares two booleans, so a header on a plain reply fails just as a missing one on a
        // gzip reply does.
        EXPECT_EQ(r.head.find("Content-Encoding: gzip") != std::string::npos, k.gzipped) << what << "\n" << r.head;
    }
    auto wasm = c.Get("/app/app.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    // Vary tells caches in between to keep the two forms of this address apart.
    EXPECT_EQ(wasm->get_header_value("Vary"), "Accept-Encoding");

    // The date goes back exactly as received, so the file counts as unchanged and the answer is
    // 304 without a body.
    const std::string stamp = wasm->get_header_value("Last-Modified");
    ASSERT_FALSE(stamp.empty());
    auto same = c.Get("/app/app.wasm", {{"If-Modified-Since", stamp}});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->status, 304);
    EXPECT_TRUE(same->body.empty());
    auto older = c.Get("/app/app.wasm", {{"If-Modified-Since", "Thu, 01 Jan 1970 00:00:00 GMT"}});
    ASSERT_TRUE(older);
    EXPECT_EQ(older->status, 200);

    // In order: the mount without its slash, a file that does not exist, a step out of the folder,
    // a dot file, and a path that merely begins with the same letters as the mount.
    for (const char* path : {"/app", "/app/missing.js", "/app/../index.html", "/app/.hidden", "/appx/index.html"}) {
        auto r = c.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
    }
    server.Stop();
    t.join();
    fs::remove_all(dir);
}

// Served files answer byte ranges (a browser seeks in a video with them) and HEAD; a GET
// route answers HEAD unless it stores something.
TEST(HttpServerTest, FilesAnswerByteRangesAndRoutesAnswerHead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("moravel-ranges-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string clip;
    // The pattern repeats every 251 bytes, so a slice that starts a few bytes off does not match.
    // Byte 900 holds 147 and byte 990 holds 237.
    for (int i = 0; i < 1000; ++i) clip += static_cast<char>(i % 251);
    std::ofstream(dir / "clip.mp4", std::ios::binary) << clip;

    HttpServer server({.threads = 2, .logRequests = false});
    server.Mount("/videos", dir.string());
    server.Get("/page", [](const HttpRequest&, HttpResponse& res) { res.SetContent("hello page", "text/plain"); });
    // Counts runs of the /store handler, so that the HEAD check further down can prove the handler
    // was not entered.
    int stores = 0;
    server.Get("/store",
               [&](const HttpRequest&, HttpResponse& res) { res.SetContent(std::to_string(++stores), "text/plain"); },
               {.head = false});
    const int port = server.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread t([&] { server.Run(); });
    while (!server.IsRunning()) std::this_thread::yield();
    httplib::Client c("127.0.0.1", port);
    c.set_keep_alive(true);

    // Both ends of a range are inclusive and the end is cut to the last byte, 999: "990-5000"
    // gives 999 - 990 + 1 = 10 bytes. A suffix counts from the end, so "-10" starts at 1000 - 10 =
    // 990, and "-5000" covers the whole file yet stays a 206. "1000-" starts past the last byte
    // and gets 416; its offset and length of 0 expect an empty body.
    struct Case {
        const char* range;
        int status;
        size_t offset, length;  // of the body within the file
        const char* contentRange;
    } cases[] = {
        {"bytes=0-99", 206, 0, 100, "bytes 0-99/1000"},
        {"bytes=900-", 206, 900, 100, "bytes 900-999/1000"},
        {"bytes=-10", 206, 990, 10, "bytes 990-999/1000"},
        {"bytes=990-5000", 206, 990, 10, "bytes 990-999/1000"},
        {"bytes=0-", 206, 0, 1000, "bytes 0-999/1000"},
        {"bytes=-5000", 206, 0, 1000, "bytes 0-999/1000"},
        {"BYTES=10-10", 206, 10, 1, "bytes 10-10/1000"},
        {"bytes=1000-", 416, 0, 0, "bytes */1000"},
        {"bytes=-0", 416, 0, 0, "bytes */1000"},
        // Not understood or not supported: the whole file.
        {"bytes=5-2", 200, 0, 1000, ""},
        {"bytes=0-1,5-6", 200, 0, 1000, ""},
        {"items=0-5", 200, 0, 1000, ""},
        {"bytes=abc", 200, 0, 1000, ""},
        {"bytes=99999999999999999999999-", 200, 0, 1000, ""},
    };
    for (const auto& k : cases) {
        auto r = c.Get("/videos/clip.mp4", {{"Range", k.range}});
        ASSERT_TRUE(r) << k.range;
        EXPECT_EQ(r->status, k.status) << k.range;
        EXPECT_EQ(r->body, clip.substr(k.offset, k.length)) << k.range;
        EXPECT_EQ(r->get_header_value("Content-Range"), k.contentRange) << k.range;
        EXPECT_EQ(r->get_header_value("Accept-Ranges"), "bytes") << k.range;
        if (k.status != 416) {
            EXPECT_EQ(r->get_header_value("Content-Type"), "video/mp4") << k.range;
        }
    }

    // A range is for the copy the client has: after a change (another date) the whole file.
    const std::string stamp = c.Get("/videos/clip.mp4")->get_header_value("Last-Modified");
    auto same = c.Get("/videos/clip.mp4", {{"Range", "bytes=0-9"}, {"If-Range", stamp}});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->status, 206);
    auto changed = c.Get("/videos/clip.mp4", {{"Range", "bytes=0-9"}, {"If-Range", "Thu, 01 Jan 1970 00:00:00 GMT"}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body.size(), 1000u);

    // HEAD: the GET reply's header, no body (the kept-alive connection stays in step).
    auto head = c.Head("/videos/clip.mp4");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // The length is that of the file although no body follows, so a client can learn the size
    // without a download.
    EXPECT_EQ(head->get_header_value("Content-Length"), "1000");
    EXPECT_EQ(head->get_header_value("Accept-Ranges"), "bytes");
    EXPECT_TRUE(head->body.empty());
    auto headPart = c.Head("/videos/clip.mp4", {{"Range", "bytes=100-199"}});
    ASSERT_TRUE(headPart);
    EXPECT_EQ(headPart->status, 206);
    // 199 - 100 + 1 = 100: HEAD applies the range as GET would.
    EXPECT_EQ(headPart->get_header_value("Content-Length"), "100");
    auto headPage = c.Head("/page");
    ASSERT_TRUE(headPage);
    EXPECT_EQ(headPage->status, 200);
    EXPECT_EQ(headPage->get_header_value("Content-Length"), "10");
    EXPECT_TRUE(headPage->body.empty());
    // Follows several HEAD replies on the same connection; body bytes sent by mistake would be
    // read as the start of this reply.
    auto page = c.Get("/page");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "hello page");

    auto headStore = c.Head("/store");
    ASSERT_TRUE(headStore);
    // A known path with a refused method gives 405 and names the allowed one; the unknown paths
    // below give 404.
    EXPECT_EQ(headStore->status, 405);
    EXPECT_EQ(headStore->get_header_value("Allow"), "GET");
    EXPECT_EQ(stores, 0);
    EXPECT_EQ(c.Head("/videos/missing.mp4")->status, 404);
    EXPECT_EQ(c.Head("/nowhere")->status, 404);

    server.Stop();
    t.join();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace moravel::server
