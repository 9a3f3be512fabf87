/*
 * Converts wire text to numbers and back, escapes form bytes, and passes trimming and splitting on
 * to textkit. Both parsers drop one leading plus first and report failure as an empty optional.
 * The Format functions go through ToChars, which is std::to_chars where the library has the
 * floating-point version and classic-locale streams elsewhere, so the process locale does not
 * change the decimal point. Nothing is kept between calls.
 */
#include "platform/io/text.h"

#include "textkit/fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>

namespace mv {
namespace {

// from_chars takes no leading "+"; the wire may carry one.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+", "+-5" and "++5" stay whole, so dropping the plus cannot make a
    // doubly signed text look valid.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

#if defined(__cpp_lib_to_chars)
std::string ToChars(auto... args) {
    char buffer[128];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, args...);
    // Text that does not fit the buffer, such as 1e200 in fixed notation with its 201 digits,
    // gives an empty string.
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
}
#else
template <typename T>
std::string ToChars(T value) {
    return FormatShortestWithStreams(value);
}

std::string ToChars(double value, std::chars_format, int decimals) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}
#endif

template <typename T>
std::string Streamed(T value, std::ios::fmtflags format, int precision) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(format, std::ios::floatfield);
    out.precision(precision);
    out << value;
    return out.str();
}

// Whether the text reads back as exactly `value` (an out-of-range text fails, though the
// stream then holds the largest value).
template <typename T>
bool ReadsBackAs(const std::string& text, T value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T read = 0;
    in >> read;
    return !in.fail() && read == value;
}

// As to_chars without a format: the fewest significant digits that read back as the same
// value, written plainly or in scientific notation, whichever is shorter (plainly on a tie).
template <typename T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // This many digits (17 for an IEEE double, 9 for a float) identify any value, so the loop
    // stops there without reading back.
    constexpr int kMostDigits = std::numeric_limits<T>::max_digits10;
    for (int digits = 1;; ++digits) {
        const std::string scientific = Streamed(value, std::ios::scientific, digits - 1);
        if (digits < kMostDigits && !ReadsBackAs(scientific, value)) continue;
        const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
        // The exponent tells how many decimals show the same digits: 123.5 is found as 1.235e+02
        // with four digits and gets 4 - 1 - 2 = 1 decimal. For 100000 the plain text has six
        // characters against five in 1e+05, so the scientific text is returned.
        const std::string plain = Streamed(value, std::ios::fixed, std::max(0, digits - 1 - exponent));
        return plain.size() <= scientific.size() ? plain : scientific;
    }
}

}  // namespace

std::string FormatShortestWithStreams(double value) { return Shortest(value); }
std::string FormatShortestWithStreams(float value) { return Shortest(value); }

std::string FormEscape(std::string_view bytes) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes) {
        // Unsigned, so that bytes from 0x80 up give a valid index after the shift: 0xC3 picks
        // kHex[12] and kHex[3], written "%C3".
        auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '*' || b == '-' ||
            b == '.' || b == '_') {
            out += c;
        } else if (b == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string Trim(std::string_view text) { return std::string(textkit::Trim(text)); }

std::vector<std::string> Split(std::string_view text, char separator) {
    return textkit::Split(text, std::string_view(&separator, 1));
}

std::optional<double> ParseDouble(std::string_view text) {
    text = WithoutPlus(text);
    double value = 0;
#if defined(__cpp_lib_to_chars)
    // from_chars stops quietly at trailing junk and accepts "inf" and "nan", hence the checks of
    // the end pointer and of isfinite.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
#else
    // The stream would skip leading white space, which from_chars refuses; testing for it first
    // keeps both branches alike.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
#endif
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    auto value = textkit::ParseInt(WithoutPlus(text));
    // Refuses 2147483648, for example, before the cast could change its value.
    if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
    return static_cast<int>(*value);
}

std::string FormatDouble(double value) { return ToChars(value); }
std::string FormatFloat(float value) { return ToChars(value); }
std::string FormatFixed(double value, int decimals) { return ToChars(value, std::chars_format::fixed, decimals); }

}  // namespace mv
