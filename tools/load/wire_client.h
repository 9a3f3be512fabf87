#pragma once
// One connection's worth of the course server's wire protocol: form POSTs and GETs below the
// base path, with the session cookie, and the retries a class needs when a server process
// dies under it.
#include <httplib.h>

#include <chrono>
#include <string>

namespace moravel::load {

struct WireReply {
    bool ok = false;  // an HTTP reply arrived (any status)
    int status = 0;
    std::string body;  // without the leading byte-order mark
    bool hadMark = false;
    std::string cookie;      // "name=value" of a Set-Cookie, if any
    bool uncertain = false;  // an earlier try may have reached the server: its effect may be stored
    int retries = 0;
    double seconds = 0;  // from the first try to the reply, retries included
    std::string error;   // what failed last, when !ok
};

class WireClient {
public:
    // `retryFor`: how long a refused connection, a reset or a proxy's 502/503/504 is retried.
    WireClient(const std::string& host, int port, std::string basePath, double retryFor);
    WireReply Post(const std::string& script, const std::string& body, const std::string& cookie);
    WireReply Get(const std::string& scriptAndQuery, const std::string& cookie);

private:
    WireReply Send(bool post, const std::string& path, const std::string& body, const std::string& cookie);
    httplib::Client http_;
    std::string base_;
    std::chrono::duration<double> retryFor_;
};

}  // namespace moravel::load
