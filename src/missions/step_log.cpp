/*
 * Formats a mission's results as text: log entries and figures with fixed separators and decimals,
 * and panel labels whose prefix is picked by language code from one shared table.
 */
#include "missions/step_log.h"

#include <cmath>
#include <cstdio>

namespace moravel::missions {

std::string StepEntry(const std::string& prefix, const std::string& step, double seconds, const std::string& answers,
                      int hints) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    long whole = std::lround(std::nearbyint(seconds));
    // Step "3" with no prefix, 12.5 seconds, answers "A||" and one hint gives "3#12#A||#1@".
    return prefix + step + "#" + std::to_string(whole) + "#" + answers + "#" + std::to_string(hints) + "@";
}

std::string ProgressField(float fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(fraction));
    return text;
}

namespace {
const char* kPrefixes[] = {"Mission Progress: ", "Progresso da Missão: ", "Progreso de la Misión: "};
}

std::string ProgressStartLabel(int language) {
    if (language < 0 || language > 2) return "";
    return std::string(kPrefixes[language]) + "0%";
}

std::string ProgressLabel(int language, float fraction) {
    const char* const* prefixes = kPrefixes;
    if (language < 0 || language > 2) return "";
    char percent[32];
    // A fraction of 0.3 gives "30.0". Zero gives "0.0" here, unlike the plain "0%" of
    // ProgressStartLabel.
    std::snprintf(percent, sizeof percent, "%.1f", static_cast<double>(fraction) * 100.0);
    return std::string(prefixes[language]) + percent + "%";
}

}  // namespace moravel::missions
