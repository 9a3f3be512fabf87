/*
 * Fits hangman words and hints to the board and tells whether an answer can be typed on its keys.
 */
#include "activities/assessment/hangman_text.h"

#include "platform/io/text.h"

namespace moravel {

float HangmanWordScale(int length) {
    if (length < 20) return 1.0f;
    if (length <= 23) return 0.88f;
    if (length <= 25) return 0.74f;
    if (length <= 28) return 0.67f;
    if (length <= 30) return 0.64f;
    if (length <= 32) return 0.6f;
    if (length <= 34) return 0.55f;
    return 0.5f;
}

std::string WrapWords(const std::string& utf8, std::size_t width) {
    const std::u16string text = mv::Utf8ToUtf16(utf8);
    std::u16string out, line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        // The 1 is the joining space. At width 10, "hello" and "word" make 5 + 1 + 4 = 10 and stay
        // together; one letter more starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + u'\n';
            line.clear();
        }
        line += (line.empty() ? u"" : u" ") + word;
        word.clear();
    };
    for (char16_t c : text) {
        // Several spaces in a row collapse into one, since flushing an empty word does nothing.
        if (c == u' ') flushWord();
        else word += c;
    }
    flushWord();
    return mv::Utf16ToUtf8(out + line);
}

const std::vector<std::u16string>& KeyboardRows() {
    static const std::vector<std::u16string> rows{u"QWERTYUIOP", u"ASDFGHJKLÑ", u"ZXCVBNM"};
    return rows;
}

std::string UntypableHangmanChar(std::string_view answerUtf8) {
    for (char16_t c : mv::Utf8ToUtf16(answerUtf8)) {
        if (c == u' ' || IsHangmanSymbol(c)) continue;
        // Folded one character at a time, so the original can be returned unchanged: "ç" becomes
        // "C", which is in the third row.
        std::u16string folded = RemoveAcentos(UpperChar(c));
        bool typable = false;
        for (const auto& row : KeyboardRows()) typable = typable || row.find(folded) != std::u16string::npos;
        if (!typable) return mv::Utf16ToUtf8(std::u16string(1, c));
    }
    return {};
}

}  // namespace moravel
