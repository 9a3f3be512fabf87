// Surface of a mesh renderer: colour (with alpha for fades) and an optional picture.
// Materials are shared by pointer: changing one changes every renderer that uses it.
#pragma once

#include "platform/core/alpha_target.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace mv {

class Material : public AlphaTarget {
public:
    Material() = default;
    explicit Material(glm::vec4 c, std::string tex = {}) : color(c), texture(std::move(tex)) {}

    glm::vec4 color{1.0f};
    std::string texture;  // picture path below the content folder; empty: none
    bool unlit = false;
    float rim = 0.0f;       // Fresnel rim strength (membranes read as shells)
    float specular = 0.0f;  // highlight strength (wet membranes)
    bool twoSided = false;  // also drawn from inside

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace mv
