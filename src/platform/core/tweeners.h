// The kinds of tween that Tweens makes: a property between two values, a turn between two
// rotations, a path, a punch. Internal to the tween runner.
#pragma once

#include "platform/core/tween.h"

#include <functional>
#include <vector>

namespace mv {

// A value read from a property when the tween begins (or given) and written back eased.
template <class T>
class PropertyTween : public Tween {
public:
    PropertyTween(GameObject& target, float duration, std::function<T()> get, std::function<void(const T&)> set, T to)
        : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}
    PropertyTween(GameObject& target, float duration, T from, std::function<void(const T&)> set, T to)
        : Tween(target, duration), set_(std::move(set)), from_(from), to_(to) {}

protected:
    void Begin() override {
        if (get_) from_ = get_();
    }
    void Apply(float p) override { set_(from_ + (to_ - from_) * p); }

private:
    std::function<T()> get_;  // empty: from_ was given
    std::function<void(const T&)> set_;
    T from_{};
    T to_;
};

// The shortest turn between the rotation at the start and the target rotation.
class TurnTween : public Tween {
public:
    TurnTween(GameObject& target, float duration, glm::quat to, bool local);

protected:
    void Begin() override;
    void Apply(float p) override;

private:
    glm::quat from_{1, 0, 0, 0};
    glm::quat to_;
    bool local_;
};

class PathTween : public Tween {
public:
    PathTween(GameObject& target, float duration, std::vector<glm::vec3> points, PathOptions options);

protected:
    void Begin() override;
    void Apply(float p) override;

private:
    glm::vec3 current() const;
    std::vector<glm::vec3> points_;
    PathOptions options_;
    std::vector<glm::vec3> polyline_;  // start, then the way through the points
    std::vector<float> distance_;      // along the polyline to each of its points
};

class PunchTween : public Tween {
public:
    enum class Kind { Position, Scale, Rotation };
    PunchTween(GameObject& target, float duration, Kind kind, glm::vec3 punch, int vibrato, float elasticity);

    // Offset factor at linear progress t: swings that fade out and end at exactly 0.
    static float Shape(float t, int vibrato, float elasticity);

protected:
    void Begin() override;
    void Apply(float p) override;
    bool eased() const override { return false; }

private:
    Kind kind_;
    glm::vec3 punch_;
    int vibrato_;
    float elasticity_;
    glm::vec3 base_{0.0f};
    glm::quat baseRotation_{1, 0, 0, 0};
};

}  // namespace mv
