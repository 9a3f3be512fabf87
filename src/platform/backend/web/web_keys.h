// The DOM's KeyboardEvent.key values, as the engine's key names and typed text.
#pragma once

#include <string>

namespace mv {

// "space", "a", "left", ... for the keys the engine uses; empty for the others.
std::string WebKeyName(const std::string& key);
// True when the key's value is one character (one code point) that types itself.
bool IsTypedCharacter(const std::string& key);

}  // namespace mv
