// The preference file's decoder on arbitrary file contents.
#include "platform/io/prefs_codec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = mv::DecodePrefs(std::string_view(reinterpret_cast<const char*>(data), size));
    // What was read must be written again in a form that reads back.
    if (decoded && !mv::DecodePrefs(mv::EncodePrefs(decoded.value()))) __builtin_trap();
    return 0;
}
