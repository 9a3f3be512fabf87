#include "wire_client.h"

#include <algorithm>
#include <thread>

namespace moravel::load {
namespace {

constexpr int kSlowRetries = 3;

}  // namespace

WireClient::WireClient(const std::string& host, int port, std::string basePath, double retryFor)
    : http_(host, port), base_(std::move(basePath)), retryFor_(retryFor) {
    http_.set_keep_alive(true);
    http_.set_tcp_nodelay(true);  // header and body go out apart: no Nagle wait on a delayed ACK
    http_.set_connection_timeout(2);
    // Logins queue for the password hash under a burst; a reply may take a while.
    http_.set_read_timeout(60);
    http_.set_write_timeout(10);
}

WireReply WireClient::Post(const std::string& script, const std::string& body, const std::string& cookie) {
    return Send(true, base_ + script, body, cookie);
}

WireReply WireClient::Get(const std::string& scriptAndQuery, const std::string& cookie) {
    return Send(false, base_ + scriptAndQuery, "", cookie);
}

WireReply WireClient::Send(bool post, const std::string& path, const std::string& body, const std::string& cookie) {
    WireReply out;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> pause(0.02);
    httplib::Headers headers;
    if (!cookie.empty()) headers.emplace("Cookie", cookie);
    for (;;) {
        auto r = post ? http_.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded")
                      : http_.Get(path.c_str(), headers);
        // A proxy answers 502-504 when the process behind it died with the request, or none was up.
        const bool proxyLost = r && (r->status == 502 || r->status == 503 || r->status == 504);
        if (r && !proxyLost) {
            out.ok = true;
            out.status = r->status;
            out.body = r->body;
            if (out.body.rfind("\xEF\xBB\xBF", 0) == 0) {
                out.hadMark = true;
                out.body.erase(0, 3);
            }
            const std::string set = r->get_header_value("Set-Cookie");
            out.cookie = set.substr(0, set.find(';'));
            break;
        }
        // Only a refused connection is known not to have reached a server.
        if (!r && r.error() != httplib::Error::Connection) out.uncertain = true;
        if (proxyLost) out.uncertain = true;
        out.error = r ? "HTTP " + std::to_string(r->status) : httplib::to_string(r.error());
        // A try that may have arrived is always sent again a few times, however long it took:
        // a slow reply is not a dead server, and the retry tells what the first one stored.
        const bool spent = std::chrono::steady_clock::now() - start + pause > retryFor_;
        if (spent && !(out.uncertain && out.retries < kSlowRetries)) break;
        ++out.retries;
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::duration<double>>(pause * 2, std::chrono::duration<double>(0.5));
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return out;
}

}  // namespace moravel::load
