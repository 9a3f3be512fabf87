// The network transport of the HTTP client, on libcurl's multi interface: no threads of its
// own (libcurl may resolve host names on a helper thread), nothing blocks; Poll moves every
// transfer forward.
//
// Every request of one transport shares one cookie store for the run, follows redirects
// (HTTP and HTTPS only), verifies HTTPS against the system's certificate authorities, and
// has no overall time limit (a request that never completes waits until its owner drops it;
// libcurl's default limit on establishing a connection applies).
//
// libcurl itself is loaded with the first request (see curl_library.h). A transport made
// with `mayStart` holds its requests, and the loading, until that says yes: the app holds
// them until its first frame is drawn, so that the start shows sooner.
#pragma once

#include "platform/io/http_transport.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace mv {

struct CurlLibrary;

class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(std::function<bool()> mayStart = {});
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(HttpRequest& request) override;
    void Cancel(HttpRequest& request) override;
    void Poll() override;
    std::size_t inFlight() const override { return running_.size() + waiting_.size(); }

private:
    struct Transfer;
    // Loads libcurl and makes the shared handles, once; false when that failed.
    bool Load();
    void Begin(HttpRequest& request);
    void StartWaiting();
    void Release(Transfer& transfer);

    std::function<bool()> mayStart_;
    const CurlLibrary* curl_ = nullptr;  // loaded with the first request
    std::string loadError_;
    std::vector<HttpRequest*> waiting_;  // held, in the order they were started

    void* multi_ = nullptr;  // CURLM
    void* share_ = nullptr;  // CURLSH: the run's cookie store and DNS cache
    std::unordered_map<HttpRequest*, std::unique_ptr<Transfer>> running_;
};

}  // namespace mv
