// A transport that notes every request it is given and passes it on to the transport it
// wraps: the scenario runner's `http` command and tests read what the app sent from it.
#pragma once

#include "platform/io/http_transport.h"

#include <deque>
#include <memory>
#include <vector>

namespace mv {

class HttpClient;

class RecordingTransport final : public HttpTransport {
public:
    // `inner` carries the requests (never null).
    explicit RecordingTransport(std::shared_ptr<HttpTransport> inner);

    // Wraps the client's installed transport in a recorder and installs that instead.
    static std::shared_ptr<RecordingTransport> Install(HttpClient& client);

    // The requests given since the last call, oldest first (at most the latest 10000).
    std::vector<SentRequest> Take();

    void Start(HttpRequest& request) override;
    void Cancel(HttpRequest& request) override;
    void Poll() override;
    std::size_t inFlight() const override;
    HttpTransport* inner() const override { return inner_.get(); }

private:
    std::shared_ptr<HttpTransport> inner_;
    std::deque<SentRequest> sent_;
};

}  // namespace mv
