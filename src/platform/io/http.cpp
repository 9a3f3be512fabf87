/*
 * Sends HTTP requests through a replaceable transport and keeps the outcome in the request object.
 * Get and PostForm describe a request, Send starts it on the current transport, and that transport
 * reports back through Complete or Fail, which set done_. A request shares ownership of its
 * transport, so it can still cancel there after the client has moved on to another. Poll drives
 * the current transport and the replaced ones that had requests in flight.
 */
#include "platform/io/http.h"

#include "platform/io/text.h"

#include <algorithm>

namespace mv {

namespace {

std::string EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Testing the whole body works even after an empty pair, which still adds "=". The pairs
        // {"a","1"} and {"b","x y"} give "a=1&b=x+y".
        if (!body.empty()) body += '&';
        body += FormEscape(name) + "=" + FormEscape(value);
    }
    return body;
}

// Stands in while no transport is installed: every request fails at once.
class NoTransport final : public HttpTransport {
public:
    void Start(HttpRequest& request) override { Fail(request, "no HTTP transport is installed"); }
    void Cancel(HttpRequest&) override {}
    void Poll() override {}
    std::size_t inFlight() const override { return 0; }
};

}  // namespace

// --- HttpTransport ---

void HttpTransport::Complete(HttpRequest& request, long status, std::string body) {
    request.status_ = status;
    request.body_ = std::move(body);
    request.done_ = true;
}

void HttpTransport::Fail(HttpRequest& request, std::string message) {
    request.transportError_ = true;
    request.error_ = std::move(message);
    request.done_ = true;
}

// --- HttpRequest ---

HttpRequest::HttpRequest(std::shared_ptr<HttpTransport> transport, SentRequest sent, std::string postBody)
    : transport_(std::move(transport)), sent_(std::move(sent)), postBody_(std::move(postBody)) {}

HttpRequest::~HttpRequest() {
    if (!done_) transport_->Cancel(*this);
}

std::string HttpRequest::textSkippingMark() const {
    if (body_.size() < 3) return {};
    if (body_.compare(0, 3, "\xEF\xBB\xBF") == 0) return body_.substr(3);
    return body_;
}

std::string HttpRequest::error() const {
    if (transportError_) return error_;
    if (status_ >= 400) return "HTTP status " + std::to_string(status_);
    return {};
}

// --- HttpClient ---

HttpClient::HttpClient(std::shared_ptr<HttpTransport> transport) { SetTransport(std::move(transport)); }
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) { return Send({"GET", url, {}}, {}); }

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, FormFields fields) {
    // The form is encoded first because the next line moves the fields away.
    std::string body = EncodeForm(fields);
    return Send({"POST", url, std::move(fields)}, std::move(body));
}

std::shared_ptr<HttpRequest> HttpClient::Send(SentRequest sent, std::string postBody) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(transport_, std::move(sent), std::move(postBody)));
    // A transport may fail the request inside Start, as NoTransport does, so it can come back
    // already done.
    transport_->Start(*request);
    return request;
}

void HttpClient::SetTransport(std::shared_ptr<HttpTransport> transport) {
    // The old transport keeps being driven unless the new one wraps it and drives it itself.
    bool wrapped = false;
    // If the new transport's inner() chain reaches the old one, the old one stays out of
    // replaced_; listed there, it would be polled twice per call and its requests counted twice.
    for (HttpTransport* t = transport.get(); t && !wrapped; t = t->inner()) wrapped = t == transport_.get();
    if (transport_ && !wrapped && transport_->inFlight() > 0) replaced_.push_back(std::move(transport_));
    transport_ = transport ? std::move(transport) : std::make_shared<NoTransport>();
}

void HttpClient::Poll() {
    transport_->Poll();
    if (replaced_.empty()) return;
    for (auto& old : replaced_) old->Poll();
    // Checked after polling, so a transport whose last request finishes now is released in the
    // same call.
    std::erase_if(replaced_, [](const auto& old) { return old->inFlight() == 0; });
}

std::size_t HttpClient::inFlight() const {
    std::size_t count = transport_->inFlight();
    for (const auto& old : replaced_) count += old->inFlight();
    return count;
}

}  // namespace mv
