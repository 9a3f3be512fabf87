/*
 * Finds the client's address by walking X-Forwarded-For from the right, past trusted proxies,
 * because proxies append there while the left part can be made up by the client.
 */
#include "accounts/client_address.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>

#include "core/text.h"

namespace moravel::server {

std::string ClientAddress(const HttpRequest& request, const std::vector<std::string>& trustedProxies) {
  auto trusted = [&](const std::string& a) {
    return std::find(trustedProxies.begin(), trustedProxies.end(), a) != trustedProxies.end();
  };
  if (!trusted(request.remoteAddress)) return request.remoteAddress;
  const auto hops = Split(request.Header("X-Forwarded-For"), ",");
  for (auto it = hops.rbegin(); it != hops.rend(); ++it) {
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(std::string(Trim(*it)), ec);
    if (ec) break;
    // Compared in the form to_string prints, so `trustedProxies` must spell addresses that way
    // (IPv6 in lowercase and shortened) to match.
    const std::string text = address.to_string();
    if (!trusted(text)) return text;
  }
  return request.remoteAddress;
}

}  // namespace moravel::server
