/*
 * Animates an object's transform in three ways: a turn, a path and a punch. Begin stores the
 * starting pose once, and Apply computes each new pose from that stored start, so errors don't
 * build up from step to step. For a path, Begin also flattens the points into a polyline with
 * running distances, which Apply searches to turn progress into a position. A punch gets its
 * progress without the ease and shapes its own swing.
 */
#include "platform/core/tweeners.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mv {

// TurnTween -----------------------------------------------------------------------------------

TurnTween::TurnTween(GameObject& target, float duration, glm::quat to, bool local)
    : Tween(target, duration), to_(to), local_(local) {}

void TurnTween::Begin() {
    auto& t = target()->transform;
    from_ = local_ ? t.localRotation : t.rotation();
}

void TurnTween::Apply(float p) {
    // slerp takes the shorter way round, and progress beyond 1 from a back ease carries the turn
    // past the target.
    glm::quat q = glm::normalize(glm::slerp(from_, to_, p));
    auto& t = target()->transform;
    if (local_) t.localRotation = q;
    else t.setRotation(q);
}

// PathTween -----------------------------------------------------------------------------------

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

constexpr int kCurveSamplesPerSegment = 16;

}  // namespace

PathTween::PathTween(GameObject& target, float duration, std::vector<glm::vec3> points, PathOptions options)
    : Tween(target, duration), points_(std::move(points)), options_(options) {}

glm::vec3 PathTween::current() const {
    auto& t = target()->transform;
    return options_.local ? t.localPosition : t.position();
}

void PathTween::Begin() {
    std::vector<glm::vec3> knots{current()};
    knots.insert(knots.end(), points_.begin(), points_.end());
    polyline_.clear();
    if (options_.type == PathType::Linear || knots.size() < 3) {
        polyline_ = knots;
    } else {
        // The curve passes through every knot; the ends repeat their neighbours.
        polyline_.push_back(knots.front());
        for (size_t i = 0; i + 1 < knots.size(); ++i) {
            const glm::vec3& p0 = knots[i == 0 ? 0 : i - 1];
            const glm::vec3& p3 = knots[std::min(i + 2, knots.size() - 1)];
            // Starts at 1 because the segment's first knot is already in the list. Three knots
            // give 1 + 2 * 16 = 33 points.
            for (int s = 1; s <= kCurveSamplesPerSegment; ++s)
                polyline_.push_back(CatmullRom(p0, knots[i], knots[i + 1], p3, float(s) / kCurveSamplesPerSegment));
        }
    }
    distance_.assign(polyline_.size(), 0.0f);
    for (size_t i = 1; i < polyline_.size(); ++i)
        distance_[i] = distance_[i - 1] + glm::length(polyline_[i] - polyline_[i - 1]);
}

void PathTween::Apply(float p) {
    if (polyline_.size() < 2) return;
    float total = distance_.back();
    // The clamp holds a back ease at the ends of the path.
    float d = std::clamp(p, 0.0f, 1.0f) * total;
    // Finds the first point farther along than d. With distances 0, 3, 5 and p = 0.8, d is 4, seg
    // is 2 and f is 0.5. At the full distance the search runs off the end, so the clamp below
    // picks the last segment.
    size_t seg = std::upper_bound(distance_.begin(), distance_.end(), d) - distance_.begin();
    seg = std::clamp<size_t>(seg, 1, polyline_.size() - 1);
    float len = distance_[seg] - distance_[seg - 1];
    // A zero length is left only when the path ends in repeated points; f = 1 avoids dividing by
    // it.
    float f = len > 0 ? (d - distance_[seg - 1]) / len : 1.0f;
    glm::vec3 pos = glm::mix(polyline_[seg - 1], polyline_[seg], f);
    auto& t = target()->transform;
    if (options_.local) t.localPosition = pos;
    else t.setPosition(pos);
    if (options_.orientToPath && len > 0) {
        glm::vec3 dir = polyline_[seg] - polyline_[seg - 1];
        // Local points give a direction in the parent's space, while LookAt is given a world
        // point.
        if (options_.local && t.parent()) dir = t.parent()->transform.TransformDirection(dir);
        t.LookAt(t.position() + dir);
    }
}

// PunchTween ----------------------------------------------------------------------------------

PunchTween::PunchTween(GameObject& target, float duration, Kind kind, glm::vec3 punch, int vibrato, float elasticity)
    : Tween(target, duration),
      kind_(kind),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

float PunchTween::Shape(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // Each unit of vibrato is one half wave, fading linearly. With vibrato 2, t = 0.25 gives 0.75
    // and t = 0.75 gives -0.25, which elasticity then scales.
    float s = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato) * t) * (1.0f - t);
    return s < 0.0f ? s * elasticity : s;
}

void PunchTween::Begin() {
    auto& t = target()->transform;
    base_ = kind_ == Kind::Position ? t.localPosition : t.localScale;
    baseRotation_ = t.localRotation;
}

void PunchTween::Apply(float p) {
    glm::vec3 offset = punch_ * Shape(p, vibrato_, elasticity_);
    auto& t = target()->transform;
    switch (kind_) {
        case Kind::Position: t.localPosition = base_ + offset; break;
        case Kind::Scale: t.localScale = base_ + offset; break;
        // The last step writes the stored rotation itself, so no rounding from the product
        // remains.
        case Kind::Rotation: t.localRotation = p >= 1.0f ? baseRotation_ : baseRotation_ * Euler(offset); break;
    }
}

}  // namespace mv
