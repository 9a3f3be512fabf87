// Keeps a measure's size label where the learner can read it: at the middle of its ruler
// when that spot is clear of the canvas panels, otherwise at the nearest clear spot along
// the ruler on either side of it (the info plate covers part of the focused organelle).
#pragma once

#include "platform/core/object.h"

#include <glm/vec3.hpp>

namespace moravel {

class MeasureLabel : public mv::Component {
public:
    // In the space of the label's parent: the ruler's ends, the unit offset from the ruler
    // to the label's side, how far the label sits from the ruler, and half its width.
    glm::vec3 start{0.0f}, end{0.0f}, side{0.0f};
    float gap = 0.0f;
    float halfWidth = 0.0f;
    // The camera's distance from the organelle that the label's size was made for; seen from
    // farther (a framing that steps back to clear the panels) it grows to read the same.
    float designDistance = 0.0f;

    void LateUpdate() override;
};

}  // namespace moravel
