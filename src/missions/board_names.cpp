/*
 * Judges a typed name by decoding it to code points, folding each one and working on the
 * re-encoded text. Missions other than 2 compare the folded strings whole, while mission 2
 * searches the upper-cased text for the path's keys and does not use the expected name.
 */
#include "missions/board_names.h"

#include "platform/ui/utf8.h"

#include <initializer_list>

namespace moravel::missions {

namespace {

char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1 capitals sit 32 below their small letters. F7 is the division sign, so it is left
    // out, and so is ÿ (FF), whose capital lies outside Latin-1.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1 small letters
    return c;
}

// Knows capitals only, so Upper has to run first: é (E9) becomes É (C9), and index 9 gives E.
char32_t Base(char32_t c) {
    // Upper-case Latin-1 letters with accents to their base letter.
    static const char32_t table[] = {
        U'A', U'A', U'A', U'A', U'A', U'A', U'Æ', U'C', U'E', U'E', U'E', U'E', U'I', U'I', U'I', U'I',   // C0..CF
        U'D', U'N', U'O', U'O', U'O', U'O', U'O', U'×', U'O', U'U', U'U', U'U', U'U', U'Y', U'Þ', U'ß'};  // D0..DF
    if (c >= 0xC0 && c <= 0xDF) return table[c - 0xC0];
    return c;
}

bool Contains(const std::string& text, const char* key) { return text.find(key) != std::string::npos; }

bool AnyOf(const std::string& text, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (Contains(text, k)) return true;
    return false;
}

}  // namespace

std::string UpperName(const std::string& utf8) {
    std::u32string s = mv::DecodeUtf8(utf8);
    for (auto& c : s) c = Upper(c);
    return mv::EncodeUtf8(s);
}

std::string FoldName(const std::string& utf8) {
    std::u32string s = mv::DecodeUtf8(utf8);
    for (auto& c : s) c = Base(Upper(c));
    return mv::EncodeUtf8(s);
}

bool BoardNameMatches(int missionId, int pathId, const std::string& typed, const std::string& expected) {
    if (missionId != 2) return FoldName(typed) == FoldName(expected);
    std::string t = UpperName(typed);
    switch (pathId) {
        case 2:
            return AnyOf(t, {"1º", "1O", "1", "PRIMEIRO", "PRIMERO", "FIRST"}) ||
                   (Contains(t, "G1") && Contains(t, "S"));
        case 1: return AnyOf(t, {"2º", "2O", "2", "SEGUNDO", "SECOND"}) || (Contains(t, "G2") && Contains(t, "M"));
        case 0:
            // UpperName keeps accents, so each spelling needs its own pair: "metáfase/anáfase"
            // becomes "METÁFASE/ANÁFASE" and meets the second one.
            return AnyOf(t, {"3º", "3O", "3", "TERCEIRO", "TERCER", "THIRD"}) ||
                   (Contains(t, "METAFASE") && Contains(t, "ANAFASE")) ||
                   (Contains(t, "METÁFASE") && Contains(t, "ANÁFASE"));
        default: return false;
    }
}

}  // namespace moravel::missions
