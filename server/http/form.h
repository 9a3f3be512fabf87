#pragma once
// URL-encoded form fields (POST bodies and GET queries), read by name, with the size and
// text checks every script applies before it touches storage.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel::server {

class Form {
 public:
  bool Has(const std::string& name) const { return fields_.count(name) != 0; }
  // The field's text, empty when absent.
  const std::string& Get(const std::string& name) const;
  const std::map<std::string, std::string>& All() const { return fields_; }
  bool Add(std::string name, std::string value);  // false for a repeated name

 private:
  std::map<std::string, std::string> fields_;
};

// Decodes "a=1&b=x+y%C3%A9". Fails on a broken %-escape or a repeated field name: such a
// form is ambiguous, and every script refuses it.
std::optional<Form> ParseForm(std::string_view text);
std::string UrlDecode(std::string_view s, bool* ok);
std::string UrlEncode(std::string_view s);

enum class FieldKind {
  Line,  // one line of text: no control characters at all
  Text,  // free text: tabs and line breaks allowed
  Id,    // a record id as the server handed it out: digits, or empty for none
};

struct FieldRule {
  std::string name;
  size_t maxBytes;
  bool required = true;
  FieldKind kind = FieldKind::Line;
};

// Empty when the form satisfies the rules; otherwise a short reason for the log. Every field
// must be valid UTF-8; fields outside the rules are ignored.
std::string CheckForm(const Form& form, const std::vector<FieldRule>& rules);

}  // namespace moravel::server
