// The network transport of the HTTP client, on libcurl's multi interface: no threads of its
// own (libcurl may resolve host names on a helper thread), nothing blocks; Poll moves every
// transfer forward.
//
// Every request of one transport shares one cookie store for the run, follows redirects
// (HTTP and HTTPS only), verifies HTTPS against the system's certificate authorities, and
// has no overall time limit (a request that never completes waits until its owner drops it;
// libcurl's default limit on establishing a connection applies).
#pragma once

#include "platform/io/http_transport.h"

#include <memory>
#include <unordered_map>

namespace mv {

class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(HttpRequest& request) override;
    void Cancel(HttpRequest& request) override;
    void Poll() override;
    std::size_t inFlight() const override { return running_.size(); }

private:
    struct Transfer;
    void Release(Transfer& transfer);

    void* multi_ = nullptr;  // CURLM
    void* share_ = nullptr;  // CURLSH: the run's cookie store and DNS cache
    std::unordered_map<HttpRequest*, std::unique_ptr<Transfer>> running_;
};

}  // namespace mv
