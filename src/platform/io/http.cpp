#include "platform/io/http.h"

#include "platform/io/text.h"

#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <curl/curl.h>

namespace mv {
namespace detail {

constexpr std::size_t kSentLogLimit = 10000;

// State shared by a client and its requests. Requests hold it too, so the multi handle
// outlives every transfer even when the client goes first.
struct HttpCore {
    CURLM* multi = nullptr;
    CURLSH* share = nullptr;  // the run's cookie store (and DNS cache), shared by every request
    std::unordered_map<CURL*, HttpRequest*> running;
    std::deque<SentRequest> sent;
    bool recordSent = true;

    HttpCore() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        share = curl_share_init();
        // Everything runs on one thread, so the share needs no lock callbacks.
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }

    ~HttpCore() {
        curl_share_cleanup(share);
        curl_multi_cleanup(multi);
    }

    // Records, creates and starts a request; `post` holds the encoded form of a POST.
    static std::shared_ptr<HttpRequest> Send(const std::shared_ptr<HttpCore>& core, SentRequest sent,
                                             std::optional<std::string> post) {
        std::shared_ptr<HttpRequest> request(new HttpRequest(core, sent.url));
        core->Record(std::move(sent));
        if (post) request->postBody_ = std::move(*post);
        core->Start(*request, post.has_value());
        return request;
    }

    void Record(SentRequest request) {
        if (!recordSent) return;
        if (sent.size() == kSentLogLimit) sent.pop_front();
        sent.push_back(std::move(request));
    }

    // Configures and adds a transfer; a request that cannot start completes at once with a
    // transport error.
    void Start(HttpRequest& r, bool post) {
        CURL* easy = curl_easy_init();
        r.easy_ = easy;
        if (!easy || !multi || !share) return Fail(r, "cannot create a transfer");
        r.curlMessage_.assign(CURL_ERROR_SIZE, '\0');
        curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.curlMessage_.data());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpCore::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r.body_);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Moravel");
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // cookie engine on, no file
        curl_easy_setopt(easy, CURLOPT_SHARE, share);
        if (post) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.postBody_.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody_.size()));
            // Long essays would otherwise wait for a "100 Continue" that simple servers never send.
            r.headers_ = curl_slist_append(nullptr, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, r.headers_);
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) return Fail(r, "cannot queue the transfer");
        running[easy] = &r;
    }

    static size_t Receive(char* data, size_t size, size_t count, void* body) {
        static_cast<std::string*>(body)->append(data, size * count);
        return size * count;
    }

    void Poll() {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message dies with its handle: copy what is needed first.
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            auto it = running.find(easy);
            if (it == running.end()) continue;
            HttpRequest& r = *it->second;
            if (result == CURLE_OK) {
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status_);
            } else {
                std::string detail = r.curlMessage_.c_str();
                Fail(r, std::string(curl_easy_strerror(result)) + (detail.empty() ? "" : ": " + detail));
            }
            Release(r);
            r.done_ = true;
        }
    }

    void Fail(HttpRequest& r, std::string message) {
        r.transportError_ = true;
        r.error_ = std::move(message);
        r.done_ = true;
    }

    // Stops the transfer if it runs and frees its handles; safe to call twice.
    void Release(HttpRequest& r) {
        if (r.easy_) {
            auto* easy = static_cast<CURL*>(r.easy_);
            if (running.erase(easy) != 0) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            r.easy_ = nullptr;
        }
        if (r.headers_) {
            curl_slist_free_all(static_cast<curl_slist*>(r.headers_));
            r.headers_ = nullptr;
        }
    }
};

}  // namespace detail

namespace {

std::string EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += FormEscape(name) + "=" + FormEscape(value);
    }
    return body;
}

}  // namespace

// --- HttpRequest ---

HttpRequest::HttpRequest(std::shared_ptr<detail::HttpCore> core, std::string url)
    : core_(std::move(core)), url_(std::move(url)) {}

HttpRequest::~HttpRequest() { core_->Release(*this); }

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

HttpClient::HttpClient() : core_(std::make_shared<detail::HttpCore>()) {}
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    return detail::HttpCore::Send(core_, {"GET", url, {}}, std::nullopt);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, FormFields fields) {
    std::string body = EncodeForm(fields);
    return detail::HttpCore::Send(core_, {"POST", url, std::move(fields)}, std::move(body));
}

void HttpClient::Poll() { core_->Poll(); }

std::size_t HttpClient::inFlight() const { return core_->running.size(); }

std::vector<SentRequest> HttpClient::TakeSent() {
    std::vector<SentRequest> taken(std::make_move_iterator(core_->sent.begin()),
                                   std::make_move_iterator(core_->sent.end()));
    core_->sent.clear();
    return taken;
}

void HttpClient::SetRecordSent(bool on) {
    core_->recordSent = on;
    if (!on) core_->sent.clear();
}

}  // namespace mv
