/*
 * Reads and writes a button's tint through the first mesh renderer found; without an object or
 * renderer, writing does nothing and reading gives white. A renderer found must have a material.
 */
#include "activities/nav/material_colour.h"

#include "platform/render/mesh_renderer.h"

namespace moravel::activities {

void SetMaterialColour(mv::GameObject* object, const glm::vec4& colour) {
    if (!object) return;
    if (auto* renderer = object->GetComponentInChildren<mv::MeshRenderer>()) renderer->material->color = colour;
}

glm::vec4 MaterialColour(mv::GameObject* object) {
    if (!object) return glm::vec4(1.0f);
    auto* renderer = object->GetComponentInChildren<mv::MeshRenderer>();
    return renderer ? renderer->material->color : glm::vec4(1.0f);
}

}  // namespace moravel::activities
