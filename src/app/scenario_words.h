// How the scenario runner reads a line: comments, words, numbers.
#pragma once

#include "platform/io/text.h"

#include <string>
#include <utility>

namespace moravel {

inline std::string StripComment(const std::string& line) {
    auto hash = line.find('#');
    return mv::Trim(hash == std::string::npos ? line : line.substr(0, hash));
}

// Splits off the first word; the rest keeps its inner spacing.
inline std::pair<std::string, std::string> FirstWord(const std::string& text) {
    auto space = text.find_first_of(" \t");
    if (space == std::string::npos) return {text, ""};
    return {text.substr(0, space), mv::Trim(text.substr(space + 1))};
}

// A finite number and nothing else (no leading "+").
inline bool ParseNumber(const std::string& text, double& out) {
    if (!text.empty() && text[0] == '+') return false;
    auto value = mv::ParseDouble(text);
    if (value) out = *value;
    return value.has_value();
}

}  // namespace moravel
