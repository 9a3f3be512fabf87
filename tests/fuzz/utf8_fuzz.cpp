// UTF-8 checks and conversions and the field helpers on arbitrary bytes.
#include "textkit/fields.h"
#include "textkit/utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace textkit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool valid = IsValidUtf8(bytes);
    std::string via16 = Utf16ToUtf8(Utf8ToUtf16(bytes));
    std::string via32 = Utf32ToUtf8(Utf8ToUtf32(bytes));
    // Conversions repair bad input and keep good input byte for byte.
    if (!IsValidUtf8(via16) || !IsValidUtf8(via32) || via16 != via32) __builtin_trap();
    if (valid && via16 != bytes) __builtin_trap();
    // UTF-16 code units taken straight from the bytes, unpaired surrogates included.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    if (!IsValidUtf8(Utf16ToUtf8(units))) __builtin_trap();
    Trim(bytes);
    Split(bytes, size ? bytes.substr(0, 1) : "#");
    ParseInt(Trim(bytes));
    return 0;
}
