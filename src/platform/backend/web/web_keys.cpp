/*
 * Reads a DOM key value in two independent ways: as an engine key name and as typed text. One
 * value can be both: "A" names the key "a" and is also a character, while "Enter" is only a key
 * and "é" only text.
 */
#include "platform/backend/web/web_keys.h"

#include <map>

namespace mv {

std::string WebKeyName(const std::string& key) {
    // "+" and "=" share one name, so where they share a key, letting go of shift before it still
    // releases the key that was pressed.
    static const std::map<std::string, std::string> named = {{" ", "space"},
                                                             {"ArrowLeft", "left"},
                                                             {"ArrowRight", "right"},
                                                             {"ArrowUp", "up"},
                                                             {"ArrowDown", "down"},
                                                             {"Enter", "return"},
                                                             {"Backspace", "backspace"},
                                                             {"Escape", "escape"},
                                                             {"Tab", "tab"},
                                                             {"Delete", "delete"},
                                                             {"Home", "home"},
                                                             {"End", "end"},
                                                             {"PageUp", "pageup"},
                                                             {"PageDown", "pagedown"},
                                                             {"Shift", "shift"},
                                                             {"Control", "ctrl"},
                                                             {"+", "plus"},
                                                             {"=", "plus"},
                                                             {"-", "minus"}};
    if (auto it = named.find(key); it != named.end()) return it->second;
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return key;
        // Folded to lower case, so a key pressed as "A" and released as "a" stays one key.
        if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
        if (c >= '0' && c <= '9') return key;
    }
    return {};
}

bool IsTypedCharacter(const std::string& key) {
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    // The UTF-8 lead byte gives the character's length. "é" starts with 0xC3, so 2 bytes are
    // expected and found; "Enter" starts with a one-byte letter but has 5 bytes, so it is a key's
    // name.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length && lead >= 0x20 && lead != 0x7F;
}

}  // namespace mv
