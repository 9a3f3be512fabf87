/*
 * Escapes text for HTML and wraps a page body in a complete document with its style sheet inside.
 * Both HtmlPage forms end in the three-argument one, which escapes the language and the title but
 * copies the body as it stands, since the body is already markup. Whoever builds the body
 * therefore has to pass plain text through HtmlEscape while building it.
 */
#include "web/html.h"

namespace moravel::server {

// Goes over the input once, so the & of an entity it has just written is not escaped again: a<b
// becomes a&lt;b. Input that already holds entities is escaped a second time, so apply it once per
// text. The bytes of multi-byte UTF-8 characters match no case and pass unchanged.
std::string HtmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // Both kinds of quote are replaced, so the result also fits in an attribute value, whichever
      // quote encloses it.
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Declares the page as English; a page in another language needs the three-argument form, so that
// its lang attribute matches its text.
std::string HtmlPage(std::string_view title, std::string_view body) { return HtmlPage("en", title, body); }

// The style acts through class names that the body must use: a table scrolls when an element of
// class scroll encloses it and keeps its first column in view when it has class pinned. Pinned
// cells need their own background, or the cells sliding beneath would show through. Borders stay
// separate because collapsed ones do not travel with sticky cells. The essay class and pre use
// pre-wrap, which keeps the line breaks of the text.
std::string HtmlPage(std::string_view lang, std::string_view title, std::string_view body) {
  // Sized from a 390 px phone up: wide tables scroll inside their own box with the first
  // column pinned, long words and records wrap, the chart takes the width it is given.
  static const char* style =
      "*{box-sizing:border-box}"
      "body{font-family:sans-serif;margin:0;color:#222;background:#f7f7f4;line-height:1.4}"
      "main{max-width:1100px;margin:0 auto;padding:1rem;overflow-wrap:break-word}"
      "nav{background:#2f5d50;color:#fff;padding:.6rem 1rem;display:flex;flex-wrap:wrap;gap:.4rem 1rem;"
      "align-items:center}nav a{color:#fff}nav .langs{margin-left:auto}nav .langs b,nav .langs "
      "a{margin-left:.5rem}"
      "form.inline{display:inline}"
      ".scroll{overflow-x:auto;max-width:100%;margin:1rem 0}"
      "table{border-collapse:separate;border-spacing:0;background:#fff}"
      "th,td{border:1px solid #ccc;padding:.3rem .5rem;text-align:left;vertical-align:top}"
      "th{background:#e8efe9}th a{color:#1d3f36}td.num,th.num{text-align:right}"
      "table.pinned th:first-child,table.pinned "
      "td:first-child{position:sticky;left:0;z-index:1;background:#fff}"
      "table.pinned th:first-child{background:#e8efe9}"
      ".flag{color:#a00;font-weight:bold}td.fail{background:#fde2e1;color:#8a0000;font-weight:bold}"
      ".error{color:#a00}.essay{white-space:pre-wrap;overflow-wrap:anywhere;max-width:60rem;background:#fff;"
      "padding:.5rem;"
      "border-left:3px solid #2f5d50}p.field{font-weight:bold;margin:.6rem 0 .2rem}"
      "pre{white-space:pre-wrap;overflow-wrap:anywhere;max-width:60rem}"
      "svg.chart{width:100%;height:auto;max-width:900px;display:block}"
      ".legend span{display:inline-block;margin-right:1rem}.legend i{display:inline-block;width:.8rem;"
      "height:.8rem;margin-right:.3rem;vertical-align:middle}"
      "details>summary{cursor:pointer;font-weight:bold;margin:1rem 0}"
      "ul.modules{display:flex;flex-wrap:wrap;gap:.3rem 1.2rem;padding-left:1.2rem}"
      "ol.attempt{margin:.2rem 0;padding-left:1.5rem}ol.attempt li{margin:.3rem "
      "0}.right{color:#1b6b2f;font-weight:bold}"
      "tr.hard td:first-child{border-left:4px solid #a00}";
  std::string out = "<!DOCTYPE html><html lang=\"";
  // The language lands inside a quoted attribute, so a quote in it must not end the value early.
  out += HtmlEscape(lang);
  out +=
      "\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
      "<title>";
  out += HtmlEscape(title);
  out += "</title><style>";
  // Added without escaping, because browsers do not decode entities inside a style element: an
  // escaped > would break selectors such as details>summary.
  out += style;
  out += "</style></head><body>";
  out += body;
  out += "</body></html>";
  return out;
}

}  // namespace moravel::server
