/*
 * Looks up headers and query parameters afresh on each call, so callers get copies and cannot tell
 * an absent value from an empty one.
 */
#include "http/http_message.h"

#include "core/text.h"
#include "http/form.h"

namespace moravel::server {

std::string HttpRequest::Header(std::string_view name) const {
  const std::string wanted = ToLowerAscii(name);
  for (const auto& [k, v] : headers)
    if (ToLowerAscii(k) == wanted) return v;
  return {};
}

std::string HttpRequest::Query() const {
  const size_t q = target.find('?');
  // Only the first "?" splits: "/a?x=1?y" gives "x=1?y".
  return q == std::string::npos ? std::string() : target.substr(q + 1);
}

std::string HttpRequest::Param(const std::string& name) const {
  auto form = ParseForm(Query());
  return form ? form->Get(name) : std::string();
}

}  // namespace moravel::server
