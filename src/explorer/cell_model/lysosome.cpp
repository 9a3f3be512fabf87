// Lysosome: a translucent single membrane around dark, dense contents being digested.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/noise.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace moravel {

OrganelleEntry BuildLysosome() {
    constexpr float kRadius = 0.36f;
    OrganelleEntry e;
    // Smooth up close; the copies scattered through the cell fall back to a coarser one.
    e.parts.push_back(
        WithLod(MakePart("membrane", mv::Displaced(mv::IcoSphere(kRadius, 3), 0.03f, 3.0f, 701, 2), palette::kLysosome),
                mv::Displaced(mv::IcoSphere(kRadius, 2), 0.03f, 3.0f, 701, 2), 0.08f));
    mv::Mesh content, coarse;
    for (std::uint32_t i = 0; i < 5; ++i) {
        auto h = [i](std::uint32_t k) { return mv::HashUnit(702, i * 4 + k) * 2.0f - 1.0f; };
        const glm::vec3 at = glm::vec3(h(0), h(1), h(2)) * (kRadius * 0.35f);
        const float r = kRadius * (0.28f + 0.1f * h(3));
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), at);
        mv::Append(content, mv::Transformed(mv::Displaced(mv::IcoSphere(r, 3), r * 0.15f, 6.0f, 703 + i, 1), place));
        mv::Append(coarse, mv::Transformed(mv::Displaced(mv::IcoSphere(r, 1), r * 0.15f, 6.0f, 703 + i, 1), place));
    }
    e.parts.push_back(
        WithLod(MakePart("contents", std::move(content), palette::kLysosomeContent), std::move(coarse), 0.08f));

    // Typical 0.2-0.5 µm; digesting ones grow larger.
    FinishVesicle(e, kRadius);
    return e;
}

}  // namespace moravel
