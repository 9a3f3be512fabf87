/*
 * Decodes and encodes URL-encoded forms and checks their fields against rules. ParseForm splits
 * the text at "&" and "=" before UrlDecode runs, so an escaped separator stays part of its name or
 * value. CheckForm works on the decoded form and returns the first problem it meets.
 */
#include "http/form.h"

#include "core/text.h"

namespace moravel::server {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const std::string& Form::Get(const std::string& name) const {
  // Static, so that an absent field can return a reference that stays valid; use Has to tell
  // absent from empty.
  static const std::string empty;
  auto it = fields_.find(name);
  return it == fields_.end() ? empty : it->second;
}

bool Form::Add(std::string name, std::string value) {
  return fields_.emplace(std::move(name), std::move(value)).second;
}

std::string UrlDecode(std::string_view s, bool* ok) {
  std::string out;
  out.reserve(s.size());
  *ok = true;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must be there: "%4" fails, while "%41" gives "A".
      if (i + 2 >= s.size()) {
        *ok = false;
        return {};
      }
      const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
      if (hi < 0 || lo < 0) {
        *ok = false;
        return {};
      }
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string UrlEncode(std::string_view s) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char ch : s) {
    // Unsigned, so that bytes above 0x7F still index digits from 0 to 15: é goes out as %C3%A9.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '*') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

std::optional<Form> ParseForm(std::string_view text) {
  Form form;
  if (text.empty()) return form;
  for (const auto& pair : Split(text, "&")) {
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    bool okName = true, okValue = true;
    // Without "=" eq is npos, so the whole piece is the name and the value is empty.
    std::string name = UrlDecode(std::string_view(pair).substr(0, eq), &okName);
    std::string value =
        eq == std::string::npos ? std::string() : UrlDecode(std::string_view(pair).substr(eq + 1), &okValue);
    if (!okName || !okValue) return std::nullopt;
    // Names are compared after decoding, so a=1&%61=2 counts as a repeat.
    if (!form.Add(std::move(name), std::move(value))) return std::nullopt;
  }
  return form;
}

std::string CheckForm(const Form& form, const std::vector<FieldRule>& rules) {
  for (const auto& [name, value] : form.All())
    if (!IsValidUtf8(name) || !IsValidUtf8(value)) return "invalid UTF-8";
  for (const auto& rule : rules) {
    if (!form.Has(rule.name)) {
      if (rule.required) return "missing " + rule.name;
      continue;
    }
    const std::string& v = form.Get(rule.name);
    // Counts bytes, not letters: é takes two.
    if (v.size() > rule.maxBytes) return "oversized " + rule.name;
    if (rule.kind == FieldKind::Id) {
      // Trimmed only for this check: the form keeps the text as sent. An empty id passes, even in
      // a required field.
      const std::string_view id = Trim(v);
      for (char ch : id)
        if (ch < '0' || ch > '9') return "not an id: " + rule.name;
    } else if (rule.kind == FieldKind::Line) {
      for (char ch : v)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return "control character in " + rule.name;
    } else if (HasControlChars(v)) {
      return "control character in " + rule.name;
    }
  }
  return {};
}

}  // namespace moravel::server
