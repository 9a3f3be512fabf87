// The network transport of the HTTP client in the browser, on emscripten's fetch: requests
// go from the page (same origin, so the browser keeps the course server's session cookie);
// their callbacks only mark them done, and Poll completes them on the engine's frame.
#pragma once

#include "platform/io/http_transport.h"

#include <memory>
#include <unordered_map>

namespace mv {

class FetchTransport final : public HttpTransport {
public:
    FetchTransport();
    ~FetchTransport() override;

    void Start(HttpRequest& request) override;
    void Cancel(HttpRequest& request) override;
    void Poll() override;
    std::size_t inFlight() const override { return running_.size(); }

    struct Transfer;

private:
    std::unordered_map<HttpRequest*, std::unique_ptr<Transfer>> running_;
};

}  // namespace mv
