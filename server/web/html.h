#pragma once
// HTML building blocks of the server's pages: escaping and the common page frame.
#include <string>
#include <string_view>

namespace moravel::server {

std::string HtmlEscape(std::string_view s);
// A complete UTF-8 page with the shared style sheet inline (no scripts anywhere).
std::string HtmlPage(std::string_view title, std::string_view body);
std::string HtmlPage(std::string_view lang, std::string_view title, std::string_view body);

}  // namespace moravel::server
