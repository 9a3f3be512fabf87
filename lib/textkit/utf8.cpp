/*
 * Converts between UTF-8, UTF-16 and UTF-32 one code point at a time. The functions that read
 * UTF-8 loop over DecodeUtf8, which tells them how far to move on and yields kReplacement for bad
 * bytes. Those that write UTF-8 go through AppendUtf8, which checks nothing, so they put
 * kReplacement in place of bad values first.
 */
#include "textkit/utf8.h"

namespace textkit {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One step of UTF-8 decoding at `s[i]`. Returns the bytes consumed; `cp` is the code point,
// or kReplacement when the bytes consumed are a maximal ill-formed subsequence.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    // `i` must lie inside `s`, as the lead byte is read unchecked. The result is at least 1, so
    // the callers' loops move on.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t length;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;  // overlong
        if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;  // overlong
        if (lead == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        cp = kReplacement;
        return 1;
    }
    for (size_t k = 1; k < length; ++k) {
        unsigned char b = i + k < s.size() ? byte(i + k) : 0;
        unsigned char low = k == 1 ? lo : 0x80, high = k == 1 ? hi : 0xBF;
        // Stops before the byte that does not fit, which is then read as a lead: in E2 82 41 the
        // first two bytes become one U+FFFD and 41 stays 'A'. In E0 80 80 the second byte is below
        // A0, so each byte is replaced alone.
        if (i + k >= s.size() || b < low || b > high) {
            cp = kReplacement;
            return k;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    return length;
}

// Expects a code point up to U+10FFFF that is no surrogate. The lead byte takes the top bits, each
// later byte six more: U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        // A truncated four-byte sequence such as F0 9F 98 also returns 3 with kReplacement, so the
        // test below compares the bytes as well as the count.
        size_t n = DecodeUtf8(bytes, i, cp);
        // A decoded U+FFFD spans three bytes; a replaced subsequence is shorter or a lone byte.
        if (cp == kReplacement && !(n == 3 && bytes.substr(i, 3) == "\xEF\xBF\xBD")) return false;
        i += n;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp;
        i += DecodeUtf8(utf8, i, cp);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose top ten bits 0x3D give D83D and low ten bits 0x200 give
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The `++i` skips the low half,
            // which the loop would otherwise replace as unpaired.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp;
        i += DecodeUtf8(utf8, i, cp);
        out += cp;
    }
    return out;
}

std::string Utf32ToUtf8(std::u32string_view utf32) {
    std::string out;
    out.reserve(utf32.size());
    for (char32_t cp : utf32) AppendUtf8(out, (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF ? kReplacement : cp);
    return out;
}

}  // namespace textkit
