// HTTP client, driven by the frame loop: no threads of its own, nothing blocks.
//
// Get/PostForm hand a request to the installed transport and return it at once; Poll(),
// called once per frame, lets the transport complete the finished ones, so a request is seen
// done in a later frame, on the main thread. The caller's task owns the request: when its
// last owner drops it (a task abandoned by a scene change), an unfinished request is
// cancelled in its transport.
//
// Until a transport is installed, every request fails at once as a transport error, as on a
// machine without a network.
#pragma once

#include "platform/io/http_transport.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace mv {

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
    // What went wrong, for diagnostics: the transport's message, or "HTTP status N". Empty
    // on success.
    std::string error() const;

    // What was sent, for transports.
    const std::string& method() const { return sent_.method; }
    const std::string& url() const { return sent_.url; }
    const FormFields& fields() const { return sent_.fields; }
    // The encoded form of a POST ("name=value&..."); empty for a GET.
    const std::string& postBody() const { return postBody_; }
    const SentRequest& sent() const { return sent_; }

private:
    friend class HttpClient;
    friend class HttpTransport;
    HttpRequest(std::shared_ptr<HttpTransport> transport, SentRequest sent, std::string postBody);

    std::shared_ptr<HttpTransport> transport_;  // the one it was started on, kept alive by it
    SentRequest sent_;
    std::string postBody_, body_, error_;
    long status_ = 0;
    bool transportError_ = false;
    bool done_ = false;
};

class HttpClient {
public:
    explicit HttpClient(std::shared_ptr<HttpTransport> transport = nullptr);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url);
    // "application/x-www-form-urlencoded" body: name=value pairs in the given order, both
    // escaped with FormEscape (UTF-8 bytes, space as "+").
    std::shared_ptr<HttpRequest> PostForm(const std::string& url, FormFields fields);

    // Later requests go through `transport` (nullptr: none, every request fails). Requests
    // already in flight finish on the transport they started on, which Poll keeps driving.
    void SetTransport(std::shared_ptr<HttpTransport> transport);
    const std::shared_ptr<HttpTransport>& transport() const { return transport_; }

    // Moves requests forward and completes finished ones; never blocks.
    void Poll();
    // Requests started and not yet completed or dropped.
    std::size_t inFlight() const;

private:
    std::shared_ptr<HttpRequest> Send(SentRequest sent, std::string postBody);

    std::shared_ptr<HttpTransport> transport_;
    std::vector<std::shared_ptr<HttpTransport>> replaced_;  // replaced with requests still in flight
};

}  // namespace mv
