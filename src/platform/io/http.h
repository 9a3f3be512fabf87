// HTTP client on libcurl's multi interface, driven by the frame loop: no threads of its own
// (libcurl may resolve host names on a helper thread), nothing blocks.
//
// Get/PostForm queue a transfer and return its request at once; Poll(), called once per
// frame, moves every transfer forward and completes the finished ones, so a request is seen
// done in a later frame, on the main thread. The caller's task owns the request: when its
// last owner drops it (a task abandoned by a scene change), an unfinished transfer is
// stopped and its handle freed.
//
// Every request of one client shares one cookie store for the run, follows redirects (HTTP
// and HTTPS only), verifies HTTPS against the system's certificate authorities, and has no
// overall time limit (a request that never completes waits until its owner drops it;
// libcurl's default limit on establishing a connection applies).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mv {

namespace detail {
struct HttpCore;
}

using FormFields = std::vector<std::pair<std::string, std::string>>;

// One sent request as the scenario runner prints it. Form fields are kept as sent, secrets
// included: whoever prints them masks them.
struct SentRequest {
    std::string method;  // "GET" or "POST"
    std::string url;
    FormFields fields;   // POST form fields in order; empty for GET
};

class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool done() const { return done_; }
    // No reply at all: no network, a name or connection error, an aborted transfer.
    bool transportError() const { return transportError_; }
    // The HTTP status of the reply (after redirects); 0 without a reply.
    long status() const { return status_; }
    // The course server's notion of a failed call: a transport error or a status of 400 or above.
    bool failed() const { return transportError_ || status_ >= 400; }

    // The reply bytes, also for error statuses.
    const std::string& body() const { return body_; }
    std::string text() const { return body_; }
    // The body without its leading UTF-8 byte-order mark (EF BB BF), for the endpoints that
    // send one; a body without the mark is returned whole. A body shorter than the mark
    // cannot be a marked reply and reads as "".
    std::string textSkippingMark() const;
    // What went wrong, for diagnostics: libcurl's message, or "HTTP status N". Empty on success.
    std::string error() const;
    const std::string& url() const { return url_; }

private:
    friend struct detail::HttpCore;
    HttpRequest(std::shared_ptr<detail::HttpCore> core, std::string url);

    std::shared_ptr<detail::HttpCore> core_;
    void* easy_ = nullptr;     // the transfer's CURL handle while it runs
    void* headers_ = nullptr;  // its curl_slist
    std::string url_, postBody_, body_, error_;
    std::string curlMessage_;  // libcurl's error buffer
    long status_ = 0;
    bool transportError_ = false;
    bool done_ = false;
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url);
    // "application/x-www-form-urlencoded" body: name=value pairs in the given order, both
    // escaped with FormEscape (UTF-8 bytes, space as "+").
    std::shared_ptr<HttpRequest> PostForm(const std::string& url, FormFields fields);

    // Moves transfers forward and completes finished ones; never blocks.
    void Poll();
    // Transfers started and not yet completed or dropped.
    std::size_t inFlight() const;

    // The requests sent since the last call, oldest first. The log is on by default and keeps
    // the latest 10000; SetRecordSent(false) stops it (and empties it) for apps nobody reads.
    std::vector<SentRequest> TakeSent();
    void SetRecordSent(bool on);

private:
    std::shared_ptr<detail::HttpCore> core_;
};

}  // namespace mv
