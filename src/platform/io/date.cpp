/*
 * Expands a date pattern in one pass from left to right, taking either a quoted section or a run
 * of one repeated character at a time. FormatLocalDate only converts the time point to local
 * calendar fields and hands them to FormatDate.
 */
#include "platform/io/date.h"

#include <cstdio>

namespace mv {
namespace {

// The width is a minimum: 5 at width 2 gives "05", while 12 at width 1 stays "12".
std::string Number(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

}  // namespace

std::string FormatDate(const std::tm& fields, std::string_view pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'') {
            size_t end = pattern.find('\'', i + 1);
            if (end == i + 1) {
                out += '\'';
            } else {
                // Without a closing quote, the rest of the pattern is copied as text.
                out += pattern.substr(i + 1, (end == std::string_view::npos ? pattern.size() : end) - i - 1);
            }
            i = end == std::string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        int year = fields.tm_year + 1900;
        switch (c) {
            // Runs shorter than four letters give two digits: 2024 % 100 is 24.
            case 'y': out += run >= 4 ? Number(year, 4) : Number(year % 100, 2); break;
            case 'M': out += Number(fields.tm_mon + 1, run >= 2 ? 2 : 1); break;
            case 'd': out += Number(fields.tm_mday, run >= 2 ? 2 : 1); break;
            case 'H': out += Number(fields.tm_hour, run >= 2 ? 2 : 1); break;
            case 'm': out += Number(fields.tm_min, run >= 2 ? 2 : 1); break;
            case 's': out += Number(fields.tm_sec, run >= 2 ? 2 : 1); break;
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

std::string FormatLocalDate(std::chrono::system_clock::time_point when, std::string_view pattern) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return FormatDate(fields, pattern);
}

}  // namespace mv
