/*
 * Runs each HTTP request as one browser fetch and reports its outcome later, from Poll. Start
 * makes a Transfer, gives its address to the fetch as user data and files it under the request's
 * address. The callbacks write only into that Transfer; Poll closes the finished fetches, drops
 * their entries and completes or fails the requests.
 */
#include "platform/backend/web/fetch_transport.h"

#include "platform/io/http.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace mv {

struct FetchTransport::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false, failed = false;
    long status = 0;
    std::string body, error;
    std::string method, postBody;  // alive while the fetch runs
};

namespace {

void OnFinished(emscripten_fetch_t* fetch, bool failed) {
    auto* t = static_cast<FetchTransport::Transfer*>(fetch->userData);
    t->finished = true;
    // A 404 arrives through OnError with status 404, so `failed` stays false and Poll completes
    // the request with the reply's body.
    t->status = fetch->status;
    // Status 0 is no reply at all (network down, blocked); any HTTP status is a reply.
    t->failed = failed && fetch->status == 0;
    if (t->failed) t->error = fetch->statusText[0] ? fetch->statusText : "network error";
    // Copied because the data belongs to the fetch and goes when Poll closes it.
    if (fetch->data && fetch->numBytes) t->body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
}

void OnSuccess(emscripten_fetch_t* fetch) { OnFinished(fetch, false); }
void OnError(emscripten_fetch_t* fetch) { OnFinished(fetch, true); }

}  // namespace

FetchTransport::FetchTransport() = default;

FetchTransport::~FetchTransport() {
    for (auto& [request, t] : running_)
        if (t->fetch) emscripten_fetch_close(t->fetch);
}

void FetchTransport::Start(HttpRequest& request) {
    auto t = std::make_unique<Transfer>();
    t->method = request.method();
    t->postBody = request.postBody();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The last byte keeps the zero from emscripten_fetch_attr_init, so the method stays
    // terminated.
    std::strncpy(attr.requestMethod, t->method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    // The Transfer keeps this heap address when its unique_ptr moves into the map below.
    attr.userData = t.get();
    static const char* formHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    if (t->method == "POST") {
        attr.requestHeaders = formHeaders;
        attr.requestData = t->postBody.data();
        attr.requestDataSize = t->postBody.size();
    }
    t->fetch = emscripten_fetch(&attr, request.url().c_str());
    if (!t->fetch) {
        Fail(request, "the browser refused the request");
        return;
    }
    running_[&request] = std::move(t);
}

void FetchTransport::Cancel(HttpRequest& request) {
    auto it = running_.find(&request);
    if (it == running_.end()) return;
    // Closed before the erase: closing a running fetch may still call OnError, which writes into
    // the Transfer.
    emscripten_fetch_close(it->second->fetch);  // aborts one still running
    running_.erase(it);
}

void FetchTransport::Poll() {
    for (auto it = running_.begin(); it != running_.end();) {
        Transfer& t = *it->second;
        if (!t.finished) {
            ++it;
            continue;
        }
        HttpRequest& request = *it->first;
        emscripten_fetch_close(t.fetch);
        // The entry is erased and the result kept in `done` before Fail or Complete runs, so
        // inFlight no longer counts this request by then.
        auto done = std::move(it->second);
        it = running_.erase(it);
        if (done->failed) Fail(request, done->error);
        else Complete(request, done->status, std::move(done->body));
    }
}

}  // namespace mv
