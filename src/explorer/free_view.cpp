#include "explorer/free_view.h"

#include <algorithm>
#include <cmath>

namespace moravel {

namespace {

// The organelle is framed as if this much larger: a margin all round inside the free part.
constexpr float kFillMargin = 1.08f;

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

}  // namespace

glm::vec4 LargestFreeRect(glm::vec4 screen, const std::vector<glm::vec4>& covers) {
    const float x0 = screen.x, y0 = screen.y, x1 = screen.x + screen.z, y1 = screen.y + screen.w;
    std::vector<glm::vec4> clipped;
    std::vector<float> xs{x0, x1}, ys{y0, y1};
    for (const auto& c : covers) {
        const float cx0 = std::max(c.x, x0), cy0 = std::max(c.y, y0);
        const float cx1 = std::min(c.x + c.z, x1), cy1 = std::min(c.y + c.w, y1);
        if (cx1 <= cx0 || cy1 <= cy0) continue;
        clipped.push_back({cx0, cy0, cx1 - cx0, cy1 - cy0});
        xs.insert(xs.end(), {cx0, cx1});
        ys.insert(ys.end(), {cy0, cy1});
    }
    // Every candidate edge pair: a few covers give a few thousand rectangles at most.
    glm::vec4 best = screen;
    float bestSide = -1.0f, bestArea = -1.0f;
    for (float l : xs)
        for (float r : xs) {
            if (r <= l) continue;
            for (float b : ys)
                for (float t : ys) {
                    if (t <= b) continue;
                    const glm::vec4 rect{l, b, r - l, t - b};
                    const float side = std::min(rect.z, rect.w), area = rect.z * rect.w;
                    if (side < bestSide || (side == bestSide && area <= bestArea)) continue;
                    if (std::any_of(clipped.begin(), clipped.end(), [&](const auto& c) { return Overlap(rect, c); }))
                        continue;
                    best = rect, bestSide = side, bestArea = area;
                }
        }
    return best;
}

Framing FrameInRect(glm::vec4 free, glm::vec4 view, float fieldOfViewDegrees, float radius, float nearest) {
    Framing f;
    if (view.z <= 0 || view.w <= 0) return {glm::vec2(0.0f), nearest};
    const float tanY = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    const glm::vec2 tan{tanY * view.z / view.w, tanY};
    // The free rectangle on the image plane at depth 1 (x right, y up, from the view axis).
    auto plane = [&](glm::vec2 pixels) {
        return (2.0f * (pixels - glm::vec2(view)) / glm::vec2(view.z, view.w) - 1.0f) * tan;
    };
    const glm::vec2 lo = plane({free.x, free.y}), hi = plane({free.x + free.z, free.y + free.w});
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // Moving the camera against the centre's direction puts the pivot there at any distance.
    f.offset = -centre;
    // The sphere's exact extent on that plane, from the planes through the camera tangent to
    // it, seen at orbit distance d: the pivot lies at (centre × d, d) from the camera.
    auto fits = [&](float d) {
        const float r = radius * kFillMargin;
        for (int axis = 0; axis < 2; ++axis) {
            const float c = centre[axis] * d, z = d;
            const float a = z * z - r * r;
            if (a <= 0) return false;  // the camera is inside the sphere
            const float root = r * std::sqrt(c * c + z * z - r * r);
            const float t0 = (c * z - root) / a, t1 = (c * z + root) / a;
            if (t0 < lo[axis] || t1 > hi[axis]) return false;
        }
        return true;
    };
    float near = std::max(nearest, 1e-4f), far = near;
    if (fits(near)) return {f.offset, nearest};
    for (int i = 0; i < 60 && !fits(far); ++i) far *= 2.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (near + far);
        (fits(mid) ? far : near) = mid;
    }
    f.distance = far;
    return f;
}

}  // namespace moravel
