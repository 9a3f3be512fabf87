#pragma once
// The address a request came from, for login throttling. Behind a reverse proxy every
// connection comes from the proxy; a proxy named in the settings reports the client in
// X-Forwarded-For, which is believed only from such a peer.
#include <string>
#include <vector>

#include "http/http_message.h"

namespace moravel::server {

// The socket peer, unless it is one of `trustedProxies`: then the right-most address of
// X-Forwarded-For that is not a trusted proxy (what the nearest proxy saw). A header that is
// missing or holds something other than addresses leaves the peer.
std::string ClientAddress(const HttpRequest& request, const std::vector<std::string>& trustedProxies);

}  // namespace moravel::server
