#include "web/collation.h"

#include <cctype>

namespace moravel::server {
namespace {

// Base letters of U+00C0 to U+00FF; 0 leaves the character as it is.
constexpr const char* kLatin1Base =
    "aaaaaaaceeeeiiii"    // C0-CF (C6 Æ -> a, then "e" follows below)
    "dnooooo\0ouuuuyts"   // D0-DF (D7 × kept; DE Þ -> t; DF ß -> s)
    "aaaaaaaceeeeiiii"    // E0-EF
    "dnooooo\0ouuuuyty";  // F0-FF (F7 ÷ kept)

}  // namespace

std::string CollationKey(std::string_view s) {
  std::string key;
  key.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      key += static_cast<char>(std::tolower(c));
    } else if (c == 0xC3 && i + 1 < s.size()) {
      const unsigned char next = static_cast<unsigned char>(s[i + 1]);
      const unsigned cp = 0xC0 + (next & 0x3F);
      const char base = next >= 0x80 && next <= 0xBF ? kLatin1Base[cp - 0xC0] : 0;
      if (base) {
        key += base;
        if (cp == 0xC6 || cp == 0xE6) key += 'e';
        if (cp == 0xDF) key += 's';
        ++i;
      } else {
        key += s[i];
      }
    } else {
      key += s[i];
    }
  }
  return key;
}

bool CollateLess(std::string_view a, std::string_view b) {
  const std::string ka = CollationKey(a), kb = CollationKey(b);
  return ka != kb ? ka < kb : a < b;
}

}  // namespace moravel::server
