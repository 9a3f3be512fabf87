// The preference file's format, one JSON object:
//   {"format": "moravel-prefs", "version": 1,
//    "values": {"language": {"int": 1}, "posX": {"float": 2.5}, "email": {"string": "a@b.c"}},
//    "hexKeys": {"<hex of a key that is not UTF-8>": {"int": 3}}}
// Floats that JSON cannot write are "nan", "inf" and "-inf"; strings that are not UTF-8 are
// {"hex": "..."} (see BytesToJson). "hexKeys" is present only when needed.
#pragma once

#include "platform/io/io_result.h"
#include "platform/io/prefs.h"

#include <map>
#include <string>
#include <string_view>

namespace mv {

using PrefValues = std::map<std::string, Prefs::Value>;

std::string EncodePrefs(const PrefValues& values);
// The values, or an error that says what is wrong with the text.
IoResult<PrefValues> DecodePrefs(std::string_view text);

}  // namespace mv
