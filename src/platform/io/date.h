// Local date and time text from a time point handed in by the caller (never read here).
//
// Patterns: "yyyy" four-digit year, "yy" two digits; "MM"/"M" month with/without a leading
// zero; "dd"/"d" day; "HH"/"H" hour 0-23; "mm"/"m" minute; "ss"/"s" second. Text between
// single quotes is copied as is ("''" is one quote); any other character is copied as is.
// Examples: "dd/MM/yyyy" gives "05/03/2024", "MM/dd/yyyy HH:mm" gives "03/05/2024 09:07".
#pragma once

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

namespace mv {

// Formats `when` in the machine's local time zone.
std::string FormatLocalDate(std::chrono::system_clock::time_point when, std::string_view pattern);

// Formats broken-down calendar fields (tm_year from 1900, tm_mon from 0, as std::tm holds them).
std::string FormatDate(const std::tm& fields, std::string_view pattern);

}  // namespace mv
