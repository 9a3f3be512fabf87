// Run-time fields of the course's components that scripts may read by name, as
// "OBJECT.field" (Mission2Manager.nLives): the state a script checks that no widget shows.
#pragma once

#include <optional>
#include <string>

namespace mv { class GameObject; }

namespace moravel {

// The field's value as text; nothing when no component of the object has that field.
std::optional<std::string> ReadField(const mv::GameObject& object, const std::string& field);

}  // namespace moravel
