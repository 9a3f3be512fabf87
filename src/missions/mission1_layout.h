// Where mission 1's 2D games put what they spawn and move, in the 2D area's units. The
// defaults are the landscape layout; the scene gives another one (a phone held upright)
// when it is built, and the games read their entries and rows from it.
#pragma once

#include <glm/glm.hpp>

namespace moravel {

struct Mission1Layout {
    // Signal recognition: where the ribosomes enter (x in [fromX, toX] at topY) and where
    // their fall ends; the caught ones line up from caughtX, caughtStep apart, at caughtY.
    float ribosomeFromX = -1.29f, ribosomeToX = 4.14f, ribosomeTopY = 6.0f, ribosomeBottomY = -6.0f;
    float caughtX = -6.0f, caughtStep = 0.8f, caughtY = 1.1f;
    // Enzyme game: the receptors' and the enzymes' entries.
    float receptorFromX = -6.4f, receptorToX = -4.8f, receptorY = 5.68f;
    float enzymeFromX = -1.83f, enzymeToX = -0.52f, enzymeY = -3.8f;
};

}  // namespace moravel
