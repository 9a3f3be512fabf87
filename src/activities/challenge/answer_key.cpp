/*
 * Compares typed answers with "#"-separated keys after raising both to upper case.
 */
#include "activities/challenge/answer_key.h"

#include "platform/ui/utf8.h"

namespace moravel::activities {

std::string UpperCase(std::string_view text) {
    std::u32string chars = mv::DecodeUtf8(text);
    for (char32_t& c : chars) {
        // In both ranges the capital lies 0x20 below the small letter. ß (0xDF) and ÿ (0xFF) fall
        // outside and stay as they are.
        if (c >= U'a' && c <= U'z') c -= 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;  // à … þ, not ÷
    }
    return mv::EncodeUtf8(chars);
}

// Tries the accepted answers from left to right. With key "casa#lar", typed "Uma Casa" becomes
// "UMA CASA", which contains "CASA", so it is right.
bool AnswerMatchesKey(std::string_view typed, std::string_view key) {
    const std::string text = UpperCase(typed);
    const std::string answers = UpperCase(key);
    size_t start = 0;
    while (true) {
        const size_t end = answers.find('#', start);
        const std::string_view accepted =
            std::string_view(answers).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (text.find(accepted) != std::string::npos) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// Without a "#", find gives npos and the whole key is returned.
std::string FirstAcceptedAnswer(std::string_view key) { return std::string(key.substr(0, key.find('#'))); }

}  // namespace moravel::activities
