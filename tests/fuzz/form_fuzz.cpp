// The server's form reader and field checks on arbitrary POST bodies and queries.
#include "http/form.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace moravel::server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto form = ParseForm(text)) {
        // The three field kinds the scripts declare, with the sizes they use.
        CheckForm(*form, {{"idUsuario", 20, true, FieldKind::Id},
                          {"email", 128},
                          {"texto", 4096, false, FieldKind::Text},
                          {"idTurma", 20, false, FieldKind::Id}});
        // Every decoded value must survive encoding and decoding unchanged.
        for (const auto& [name, value] : form->All()) {
            bool ok = false;
            if (UrlDecode(UrlEncode(value), &ok) != value || !ok) __builtin_trap();
            if (UrlDecode(UrlEncode(name), &ok) != name || !ok) __builtin_trap();
        }
    }
    return 0;
}
