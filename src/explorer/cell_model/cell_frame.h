// The cell's large-scale layout shared by the organelle builders: membrane, nucleus and
// centrosome, in cell space (scene units, y up).
#pragma once

#include <glm/glm.hpp>

namespace moravel {

struct CellFrame {
    glm::vec3 membraneRadii{10.0f, 8.5f, 9.5f};  // before the membrane's small irregularity
    float membraneWobble = 0.35f;                // largest outward or inward bump
    glm::vec3 nucleusCentre{-1.6f, -0.2f, 0.4f};
    float nucleusRadius = 3.0f;
    // Inside the nucleus, from its centre. Both straddle the nucleus's cut plane (z = 0), so
    // the half-cut nucleus exposes them, and they keep clear of each other.
    // The nucleolus sits on the side the half nucleus is looked at from, clear of the
    // content panel on the left of the view.
    glm::vec3 nucleolusOffset{-0.3f, 1.4f, 0.1f};
    glm::vec3 chromosomesOffset{-0.8f, -0.6f, 0.25f};
    glm::vec3 centrosome{0.4f, 3.3f, 1.9f};
    // The rough ER wraps the nucleus on one side, turned this far about y from +x; the
    // smooth ER continues beyond it.
    float endoplasmicYaw = -5.0f;

    // Distance from the cell centre to the smooth membrane along `direction`.
    float MembraneDistance(const glm::vec3& direction) const;
    // Inside the membrane by at least `margin`, wherever its bumps are.
    bool InsideMembrane(const glm::vec3& p, float margin) const;
};

inline constexpr CellFrame kCellFrame{};

}  // namespace moravel
