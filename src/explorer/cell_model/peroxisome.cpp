// Peroxisome: a translucent single membrane with the crystal-like core (urate oxidase) that
// marks it in electron micrographs.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace moravel {

OrganelleEntry BuildPeroxisome() {
    constexpr float kRadius = 0.32f;
    OrganelleEntry e;
    e.parts.push_back(WithLod(
        MakePart("membrane", mv::Displaced(mv::IcoSphere(kRadius, 3), 0.02f, 3.0f, 801, 2), palette::kPeroxisome),
        mv::Displaced(mv::IcoSphere(kRadius, 2), 0.02f, 3.0f, 801, 2), 0.08f));
    const glm::mat4 tilt = glm::rotate(glm::rotate(glm::mat4(1.0f), glm::radians(35.0f), glm::vec3(0, 0, 1)),
                                       glm::radians(20.0f), glm::vec3(1, 0, 0));
    e.parts.push_back(MakePart("core", mv::Transformed(mv::Box({0.24f, 0.16f, 0.2f}), tilt), palette::kPeroxisomeCore));

    FinishVesicle(e, kRadius);
    return e;
}

}  // namespace moravel
