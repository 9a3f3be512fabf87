#include "platform/backend/curl/curl_transport.h"

#include "platform/backend/curl/curl_library.h"
#include "platform/io/http.h"

#include <algorithm>
#include <string>

namespace mv {

// One running transfer: its handles and what it has received so far.
struct CurlTransport::Transfer {
    HttpRequest* request = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string message;  // libcurl's error buffer
};

namespace {

size_t Receive(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

}  // namespace

CurlTransport::CurlTransport(std::function<bool()> mayStart) : mayStart_(std::move(mayStart)) {}

CurlTransport::~CurlTransport() {
    if (!curl_) return;
    // Requests keep their transport alive, so nothing runs by now; this is for safety only.
    for (auto& [request, transfer] : running_) Release(*transfer);
    curl_->share_cleanup(static_cast<CURLSH*>(share_));
    curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

bool CurlTransport::Load() {
    if (curl_) return true;
    if (!loadError_.empty()) return false;
    const CurlLibrary* curl = CurlLibrary::Load(&loadError_);
    if (!curl) return false;
    multi_ = curl->multi_init();
    CURLSH* share = curl->share_init();
    // Everything runs on one thread, so the share needs no lock callbacks.
    curl->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    share_ = share;
    curl_ = curl;
    return true;
}

void CurlTransport::Start(HttpRequest& r) {
    if (mayStart_ && !mayStart_()) {
        waiting_.push_back(&r);
        return;
    }
    StartWaiting();  // the held ones go first
    Begin(r);
}

void CurlTransport::StartWaiting() {
    const std::vector<HttpRequest*> held = std::move(waiting_);
    waiting_.clear();
    for (HttpRequest* r : held) Begin(*r);
}

// A request that cannot start completes at once with a transport error.
void CurlTransport::Begin(HttpRequest& r) {
    if (!Load()) return Fail(r, loadError_);
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.request = &r;
    t.easy = curl_->easy_init();
    if (!t.easy || !multi_ || !share_) {
        Release(t);
        return Fail(r, "cannot create a transfer");
    }
    t.message.assign(CURL_ERROR_SIZE, '\0');
    CURL* easy = t.easy;
    curl_->easy_setopt(easy, CURLOPT_URL, r.url().c_str());
    curl_->easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, t.message.data());
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, &t.body);
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_->easy_setopt(easy, CURLOPT_USERAGENT, "Moravel");
    curl_->easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // cookie engine on, no file
    curl_->easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(share_));
    if (r.method() == "POST") {
        // The request outlives its transfer and keeps its body in place.
        curl_->easy_setopt(easy, CURLOPT_POSTFIELDS, r.postBody().c_str());
        curl_->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody().size()));
        // Long essays would otherwise wait for a "100 Continue" that simple servers never send.
        t.headers = curl_->slist_append(nullptr, "Expect:");
        curl_->easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    }
    if (curl_->multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        Release(t);
        return Fail(r, "cannot queue the transfer");
    }
    running_[&r] = std::move(transfer);
}

void CurlTransport::Cancel(HttpRequest& request) {
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &request), waiting_.end());
    auto it = running_.find(&request);
    if (it == running_.end()) return;
    Release(*it->second);
    running_.erase(it);
}

void CurlTransport::Poll() {
    if (!waiting_.empty() && (!mayStart_ || mayStart_())) StartWaiting();
    if (running_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int stillRunning = 0;
    curl_->multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_->multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with its handle: copy what is needed first.
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        Transfer* t = nullptr;
        curl_->easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        auto it = t ? running_.find(t->request) : running_.end();
        if (it == running_.end()) continue;
        std::unique_ptr<Transfer> done = std::move(it->second);
        running_.erase(it);
        long status = 0;
        if (result == CURLE_OK) curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string detail = done->message.c_str();
        Release(*done);
        if (result == CURLE_OK) {
            Complete(*done->request, status, std::move(done->body));
        } else {
            Fail(*done->request, std::string(curl_->easy_strerror(result)) + (detail.empty() ? "" : ": " + detail));
        }
    }
}

// Stops the transfer if it runs and frees its handles; safe to call twice.
void CurlTransport::Release(Transfer& t) {
    if (t.easy) {
        curl_->multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        curl_->easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headers) {
        curl_->slist_free_all(t.headers);
        t.headers = nullptr;
    }
}

}  // namespace mv
