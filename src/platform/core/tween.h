// Tweens: small steppable animations, run by the engine in scaled time (frame step 7), so
// time scale 0 holds them.
//
//   engine.tweens().MoveLocalX(panel, 0.0f, 0.3f).SetEase(Ease::OutQuad).OnComplete([this] { Next(); });
//   engine.tweens().Value(owner, 0.0f, 1.0f, 0.5f, [this](float v) { UpdateDist(v); });
//
// Every tween belongs to an object: it stops by itself, without its completion callback,
// once that object is destroyed. Start values are read when the delay has run out. A tween
// made while the tweens are stepping takes its first step in the next frame.
//
// Sections: [Tween] base · [TweenHandle] fluent settings · [Tweens] runner and factories
#pragma once

#include "platform/core/alpha_target.h"
#include "platform/core/ease.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace mv {

class Time;

enum class LoopType { Restart, Yoyo };

// Fast: the shortest turn to the target rotation. Beyond360: the Euler angles themselves
// are interpolated (from the current local angles), so (0, 360, 0) spins a full turn.
enum class RotateMode { Fast, Beyond360 };

enum class PathType { Linear, CatmullRom };

struct PathOptions {
    PathType type = PathType::Linear;
    bool local = false;         // points are local positions
    bool orientToPath = false;  // forward (+z) follows the direction of travel
};

// [Tween] --------------------------------------------------------------------------------------
class Tween {
public:
    explicit Tween(GameObject& target, float duration);
    virtual ~Tween() = default;

    // Advances dt seconds; true once finished (completed, killed, or its object gone).
    bool step(float dt);
    void Kill() { killed_ = true; }
    bool killed() const { return killed_; }
    GameObject* target() const { return target_.get(); }

    Ease ease = Ease::OutQuad;
    float delay = 0.0f;
    int loops = 1;  // −1: forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;

protected:
    // Reads the start values; called once, when the delay has run out.
    virtual void Begin() {}
    // Applies eased progress (0 at the start, 1 at the end; beyond for back eases).
    virtual void Apply(float progress) = 0;
    // Whether the progress goes through the ease (punches shape their own motion).
    virtual bool eased() const { return true; }

private:
    Ref<GameObject> target_;
    float duration_;
    float elapsed_ = 0.0f;
    int loopsDone_ = 0;
    bool begun_ = false;
    bool killed_ = false;
};

// [TweenHandle] ----------------------------------------------------------------------------------
// Weak: reads inactive once the tween has finished; setting a finished tween does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> t) : tween_(std::move(t)) {}

    TweenHandle& SetEase(Ease e);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& OnComplete(std::function<void()> call);

    void Kill();  // stops where it is, without the completion callback
    bool IsActive() const;

private:
    std::weak_ptr<Tween> tween_;
};

// [Tweens] ---------------------------------------------------------------------------------------
class Tweens {
public:
    explicit Tweens(Time& time);

    // Position (world or local), whole or one axis.
    TweenHandle Move(GameObject& go, const glm::vec3& to, float duration);
    TweenHandle MoveLocal(GameObject& go, const glm::vec3& to, float duration);
    TweenHandle MoveX(GameObject& go, float to, float duration);
    TweenHandle MoveY(GameObject& go, float to, float duration);
    TweenHandle MoveLocalX(GameObject& go, float to, float duration);
    TweenHandle MoveLocalY(GameObject& go, float to, float duration);
    // Rotation to Euler angles, world or local.
    TweenHandle Rotate(GameObject& go, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    TweenHandle RotateLocal(GameObject& go, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    TweenHandle Scale(GameObject& go, const glm::vec3& to, float duration);
    // Opacity of something that lives as long as `owner` (a component of it, its material).
    TweenHandle Fade(GameObject& owner, AlphaTarget& target, float to, float duration);

    // A plain value delivered to onUpdate at every step (a rectangle travels as a vec4).
    TweenHandle Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> onUpdate);
    TweenHandle Value(GameObject& owner, glm::vec2 from, glm::vec2 to, float duration,
                      std::function<void(glm::vec2)> onUpdate);
    TweenHandle Value(GameObject& owner, glm::vec3 from, glm::vec3 to, float duration,
                      std::function<void(glm::vec3)> onUpdate);
    TweenHandle Value(GameObject& owner, glm::vec4 from, glm::vec4 to, float duration,
                      std::function<void(glm::vec4)> onUpdate);

    // Follows the points from the current position, at even speed along the way.
    TweenHandle Path(GameObject& go, std::vector<glm::vec3> points, float duration, PathOptions options = {});

    // Shakes away from the start and settles back on it exactly. vibrato: swings over the
    // duration; elasticity 0..1: how far a swing goes back past the start.
    TweenHandle PunchPosition(GameObject& go, const glm::vec3& punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f);
    TweenHandle PunchScale(GameObject& go, const glm::vec3& punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);
    TweenHandle PunchRotation(GameObject& go, const glm::vec3& punchDegrees, float duration, int vibrato = 10,
                              float elasticity = 1.0f);

    // Runs a tween made elsewhere.
    TweenHandle Add(std::shared_ptr<Tween> tween);

    // Kills every tween of the object (no completion callbacks).
    void StopAll(GameObject& go);
    int CountOf(const GameObject& go) const;
    size_t running() const;

    // Reduced motion (the learner's setting): camera flights and panel slides pass their
    // duration through Motion(), which makes them a cut, finished in their first step.
    // Every other tween keeps its timing, since play depends on it.
    bool reduceMotion = false;
    float Motion(float seconds) const { return reduceMotion ? 0.0f : seconds; }

    // Frame step 7: advances every tween by the scaled frame time.
    void Step();
    void Step(float dt);

private:
    Time& time_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace mv
