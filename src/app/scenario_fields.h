// Component fields a script may read as NAME.FIELD (`print mouseOrbit.distance`): a small
// table of readable fields per component type. A field is found on the first component of
// the object whose type lists it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mv {
class GameObject;
}

namespace moravel {

// The field's value as text; nothing when no component of the object has that field.
std::optional<std::string> ReadField(const mv::GameObject& object, const std::string& field);
// The fields the object's components offer, in table order (for error messages).
std::vector<std::string> ReadableFields(const mv::GameObject& object);

}  // namespace moravel
