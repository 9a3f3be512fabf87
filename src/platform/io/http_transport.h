// What carries the HTTP client's requests. The client builds a request (method, address,
// form) and hands it to the installed transport, which completes it later, inside Poll, on
// the main thread. The network version lives with the backends; tests and the scenario
// runner wrap it in a RecordingTransport.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace mv {

class HttpRequest;

using FormFields = std::vector<std::pair<std::string, std::string>>;

// One sent request as the scenario runner prints it. Form fields are kept as sent, secrets
// included: whoever prints them masks them.
struct SentRequest {
    std::string method;  // "GET" or "POST"
    std::string url;
    FormFields fields;  // POST form fields in order; empty for GET
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Starts sending `request` (its method, url and postBody). The transport completes it
    // with Complete or Fail, from Poll or at once when it cannot start; until then the
    // request stays at the same address.
    virtual void Start(HttpRequest& request) = 0;
    // The request's last owner dropped it before it completed: stop it and forget it.
    virtual void Cancel(HttpRequest& request) = 0;
    // Moves requests forward and completes finished ones; never blocks.
    virtual void Poll() = 0;
    // Requests started and not yet completed or cancelled.
    virtual std::size_t inFlight() const = 0;
    // The transport this one passes its requests to, if it wraps one.
    virtual HttpTransport* inner() const { return nullptr; }

protected:
    // A reply arrived: its HTTP status (after redirects) and its bytes.
    static void Complete(HttpRequest& request, long status, std::string body);
    // No reply at all: no network, a name or connection error, an aborted transfer.
    static void Fail(HttpRequest& request, std::string message);
};

}  // namespace mv
