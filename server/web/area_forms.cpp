/*
 * Ties a form to a session by putting a hash of the session cookie in a hidden field and
 * recomputing it from the submitting request's cookie, so no token is stored.
 */
#include "web/area_forms.h"

#include <sodium.h>

#include "accounts/sessions.h"
#include "core/crypto.h"
#include "web/html.h"

namespace moravel::server {
namespace {

// Derived from the session token, which only the HttpOnly cookie holds.
std::string FormToken(const HttpRequest& req) {
  const std::string session = CookieValue(req.Header("Cookie"), kWebCookie);
  return session.empty() ? std::string() : Sha256Hex("professor-area-form:" + session);
}

}  // namespace

std::string FormTokenInput(const HttpRequest& req) {
  return std::string("<input type=\"hidden\" name=\"") + kFormTokenField + "\" value=\"" +
         HtmlEscape(FormToken(req)) + "\">";
}

bool FormTokenMatches(const HttpRequest& req, const Form& form) {
  const std::string expected = FormToken(req);
  const std::string& sent = form.Get(kFormTokenField);
  // Without a session the expected token is empty and the form is refused. Lengths are compared
  // first because sodium_memcmp reads equally many bytes from both.
  return !expected.empty() && sent.size() == expected.size() &&
         sodium_memcmp(sent.data(), expected.data(), expected.size()) == 0;
}

}  // namespace moravel::server
