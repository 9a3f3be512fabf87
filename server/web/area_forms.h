#pragma once
// Forms of the professor area that change something carry a token tied to the professor's
// session, so a page elsewhere cannot make a signed-in browser send them.
#include <string>

#include "http/form.h"
#include "http/http_server.h"

namespace moravel::server {

constexpr const char* kFormTokenField = "token";

// The hidden field for the request's session (empty when there is none).
std::string FormTokenInput(const HttpRequest& req);
bool FormTokenMatches(const HttpRequest& req, const Form& form);

}  // namespace moravel::server
