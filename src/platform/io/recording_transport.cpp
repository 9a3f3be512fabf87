/*
 * Logs a copy of each request on its way to another transport, which does the real work;
 * cancelling, polling and counting are passed straight on.
 */
#include "platform/io/recording_transport.h"

#include "platform/io/http.h"

namespace mv {

namespace {
// Bounds the log of a long run that nobody reads.
constexpr std::size_t kSentLogLimit = 10000;
}  // namespace

RecordingTransport::RecordingTransport(std::shared_ptr<HttpTransport> inner) : inner_(std::move(inner)) {}

std::shared_ptr<RecordingTransport> RecordingTransport::Install(HttpClient& client) {
    auto recorder = std::make_shared<RecordingTransport>(client.transport());
    client.SetTransport(recorder);
    return recorder;
}

std::vector<SentRequest> RecordingTransport::Take() {
    std::vector<SentRequest> taken(std::make_move_iterator(sent_.begin()), std::make_move_iterator(sent_.end()));
    // Moving leaves emptied entries behind, so the log still has to be cleared.
    sent_.clear();
    return taken;
}

void RecordingTransport::Start(HttpRequest& request) {
    // At the limit the oldest entry goes: request 10001 pushes out the first.
    if (sent_.size() == kSentLogLimit) sent_.pop_front();
    // Logged before Start, so a request that fails at once is recorded too.
    sent_.push_back(request.sent());
    inner_->Start(request);
}

void RecordingTransport::Cancel(HttpRequest& request) { inner_->Cancel(request); }
void RecordingTransport::Poll() { inner_->Poll(); }
std::size_t RecordingTransport::inFlight() const { return inner_->inFlight(); }

}  // namespace mv
