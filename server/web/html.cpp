#include "web/html.h"

namespace moravel::server {

std::string HtmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlPage(std::string_view title, std::string_view body) {
  static const char* style =
      "body{font-family:sans-serif;margin:0;color:#222;background:#f7f7f4}"
      "main{max-width:1100px;margin:0 auto;padding:1rem 1.5rem}"
      "nav{background:#2f5d50;padding:.6rem 1.5rem}nav a{color:#fff;margin-right:1rem}"
      "table{border-collapse:collapse;margin:1rem 0;background:#fff}"
      "th,td{border:1px solid #ccc;padding:.3rem .5rem;text-align:left;vertical-align:top}"
      "th{background:#e8efe9}td.num{text-align:right}.flag{color:#a00;font-weight:bold}"
      ".error{color:#a00}pre{white-space:pre-wrap;max-width:60rem}";
  std::string out = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                    "<title>";
  out += HtmlEscape(title);
  out += "</title><style>";
  out += style;
  out += "</style></head><body>";
  out += body;
  out += "</body></html>";
  return out;
}

}  // namespace moravel::server
