// Framing a focused organelle in the part of the 3D view that no panel covers: the free
// rectangle beside the panels, and the camera offset and distance that show the organelle
// whole in its middle. Pure geometry, in screen pixels from the bottom-left.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace moravel {

// Of the rectangles bounded by the screen's and the covers' edges that overlap no cover, the
// one holding the largest square (an organelle is round), the larger area among equals.
// Covers outside the screen are clipped to it; with no free part the whole screen is free.
glm::vec4 LargestFreeRect(glm::vec4 screen, const std::vector<glm::vec4>& covers);

// Where the camera sits relative to its orbit pivot: `offset` is the sideways and upward
// shift of the camera per unit of orbit distance, so that the pivot appears at the free
// rectangle's centre at any distance; `distance` is the orbit distance at which a sphere of
// `radius` around the pivot fits inside the free rectangle, never nearer than `nearest`.
struct Framing {
    glm::vec2 offset{0.0f};
    float distance = 0.0f;
};
Framing FrameInRect(glm::vec4 free, glm::vec4 view, float fieldOfViewDegrees, float radius, float nearest);

}  // namespace moravel
