/*
 * Animates objects and values over time. The Tweens methods build a tween around a way to read and
 * write its value, and Add puts it in the shared list and returns a handle. Step then advances
 * each listed tween by the scaled frame delta: Tween::step uses up the delay, turns elapsed time
 * into progress, applies it and counts loops. A tween that ends is marked killed and erased after
 * the pass, and from then on its handles do nothing.
 */
#include "platform/core/tween.h"

#include "platform/core/guard.h"
#include "platform/core/time.h"
#include "platform/core/tweeners.h"

#include <algorithm>

namespace mv {

// [Tween] --------------------------------------------------------------------------------------

Tween::Tween(GameObject& target, float duration) : target_(target.ref()), duration_(std::max(0.0f, duration)) {}

// Returns true once the tween is over, whether killed, left without a live target, stopped by an
// exception or finished; Tweens::Step then drops it. onComplete runs only in the last of these
// cases.
bool Tween::step(float dt) {
    GameObject* go = target_.get();
    if (killed_ || !go || go->destroyed()) return true;
    if (delay > 0.0f) {
        delay -= dt;
        if (delay > 0.0f) return false;
        // With 0.1 s of delay left and a step of 0.25 s, delay becomes -0.15 and the tween itself
        // advances by 0.15 s.
        dt = -delay;  // the rest of this step goes to the tween
        delay = 0.0f;
    }
    // Begin waits until the delay has passed and runs once, not again for each loop.
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    elapsed_ += dt;
    // A duration of 0 counts as complete on the first step, which also avoids dividing by zero.
    float t = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    // loopsDone_ counts finished loops, so the first pass (0) runs forwards and the second (1)
    // backwards. The reversal comes before easing, so the way back retraces the same curve.
    bool backwards = loopType == LoopType::Yoyo && loopsDone_ % 2 == 1;
    float linear = backwards ? 1.0f - t : t;
    // A step whose callback throws ends the tween rather than failing at every frame.
    if (!Guarded("tween step", [&] { Apply(eased() ? Evaluate(ease, linear) : linear); })) return true;
    if (t < 1.0f) return false;

    // With a duration of 1 and elapsed_ at 1.3, the next loop starts at 0.3. An excess longer than
    // one duration is cut to a single one, so a long stall can't pile up loops. A negative loops
    // value never meets the end test.
    ++loopsDone_;
    if (loops >= 0 && loopsDone_ >= loops) {
        killed_ = true;  // finished: a callback that asks for a kill finds nothing to do
        if (onComplete) Guarded("tween completion", onComplete);
        return true;
    }
    // The next loop starts with what this step left over (at most one loop per step).
    elapsed_ = duration_ > 0.0f ? std::min(elapsed_ - duration_, duration_) : 0.0f;
    return false;
}

// [TweenHandle] ----------------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease e) {
    // The handle doesn't keep its tween alive: once the tween is gone, lock() gives null and the
    // setter has no effect, yet chaining still works.
    if (auto t = tween_.lock()) t->ease = e;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // step checks the delay every time, so setting one on a running tween pauses it for that long
    // and it then goes on from where it was.
    if (auto t = tween_.lock()) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto t = tween_.lock()) {
        // 0 is stored as 1, while a negative count is kept and repeats without end.
        t->loops = loops == 0 ? 1 : loops;
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
    // Replaces any callback set before; it runs after the last loop, not after each one.
    if (auto t = tween_.lock()) t->onComplete = std::move(call);
    return *this;
}

void TweenHandle::Kill() {
    // Only marks the tween; a later pass of Tweens::Step takes it off the list.
    if (auto t = tween_.lock()) t->Kill();
}

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && !t->killed();
}

// [Tweens] ---------------------------------------------------------------------------------------

Tweens::Tweens(Time& time) : time_(time) {}

TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back(tween);
    return TweenHandle(std::move(tween));
}

namespace {

// Position tweens keep the target's transform by reference: the tween never outlives it.
using Vec3Get = std::function<glm::vec3()>;
using Vec3Set = std::function<void(const glm::vec3&)>;

std::shared_ptr<Tween> Vec3Tween(GameObject& go, float duration, Vec3Get get, Vec3Set set, glm::vec3 to) {
    return std::make_shared<PropertyTween<glm::vec3>>(go, duration, std::move(get), std::move(set), to);
}

// Animates a single component, 0 for x and 1 for y, in local or world space.
std::shared_ptr<Tween> AxisTween(GameObject& go, float duration, int axis, bool local, float to) {
    Transform& t = go.transform;
    auto get = [&t, axis, local] { return local ? t.localPosition[axis] : t.position()[axis]; };
    auto set = [&t, axis, local](const float& v) {
        if (local) {
            t.localPosition[axis] = v;
        } else {
            // The position is read afresh on each write and only one component replaced, so MoveX
            // and MoveY can run on the same object together without undoing each other.
            glm::vec3 p = t.position();
            p[axis] = v;
            t.setPosition(p);
        }
    };
    return std::make_shared<PropertyTween<float>>(go, duration, get, set, to);
}

}  // namespace

// The target is a world position, written again at each step, so a parent that moves meanwhile
// doesn't shift the destination.
TweenHandle Tweens::Move(GameObject& go, const glm::vec3& to, float duration) {
    Transform& t = go.transform;
    return Add(Vec3Tween(
        go, duration, [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.setPosition(v); }, to));
}

TweenHandle Tweens::MoveLocal(GameObject& go, const glm::vec3& to, float duration) {
    Transform& t = go.transform;
    return Add(Vec3Tween(
        go, duration, [&t] { return t.localPosition; }, [&t](const glm::vec3& v) { t.localPosition = v; }, to));
}

TweenHandle Tweens::MoveX(GameObject& go, float to, float duration) {
    return Add(AxisTween(go, duration, 0, false, to));
}
TweenHandle Tweens::MoveY(GameObject& go, float to, float duration) {
    return Add(AxisTween(go, duration, 1, false, to));
}
TweenHandle Tweens::MoveLocalX(GameObject& go, float to, float duration) {
    return Add(AxisTween(go, duration, 0, true, to));
}
TweenHandle Tweens::MoveLocalY(GameObject& go, float to, float duration) {
    return Add(AxisTween(go, duration, 1, true, to));
}

TweenHandle Tweens::Rotate(GameObject& go, const glm::vec3& euler, float duration, RotateMode mode) {
    // Fast mode keeps only the final orientation, for which 360 degrees is the same as 0. The
    // other mode animates the three angles as plain numbers, so a target of 720 is not folded
    // back.
    if (mode == RotateMode::Fast) return Add(std::make_shared<TurnTween>(go, duration, Euler(euler), false));
    Transform& t = go.transform;
    return Add(Vec3Tween(
        go, duration, [&t] { return t.eulerAngles(); }, [&t](const glm::vec3& v) { t.setEulerAngles(v); }, euler));
}

TweenHandle Tweens::RotateLocal(GameObject& go, const glm::vec3& euler, float duration, RotateMode mode) {
    if (mode == RotateMode::Fast) return Add(std::make_shared<TurnTween>(go, duration, Euler(euler), true));
    Transform& t = go.transform;
    return Add(Vec3Tween(
        go, duration, [&t] { return t.localEulerAngles(); }, [&t](const glm::vec3& v) { t.setLocalEulerAngles(v); },
        euler));
}

TweenHandle Tweens::Scale(GameObject& go, const glm::vec3& to, float duration) {
    Transform& t = go.transform;
    return Add(Vec3Tween(
        go, duration, [&t] { return t.localScale; }, [&t](const glm::vec3& v) { t.localScale = v; }, to));
}

// The alpha target is held by reference and only the owner's life is checked, so the target must
// live at least as long as the owner or the tween.
TweenHandle Tweens::Fade(GameObject& owner, AlphaTarget& target, float to, float duration) {
    return Add(std::make_shared<PropertyTween<float>>(
        owner, duration, [&target] { return target.alpha(); }, [&target](const float& a) { target.setAlpha(a); }, to));
}

// Here the start value is given rather than read from an object. The owner isn't changed: it
// bounds the tween's life and lets StopAll and CountOf find it.
TweenHandle Tweens::Value(GameObject& owner, float from, float to, float duration,
                          std::function<void(float)> onUpdate) {
    return Add(std::make_shared<PropertyTween<float>>(
        owner, duration, from, [f = std::move(onUpdate)](const float& v) { f(v); }, to));
}

TweenHandle Tweens::Value(GameObject& owner, glm::vec2 from, glm::vec2 to, float duration,
                          std::function<void(glm::vec2)> onUpdate) {
    return Add(std::make_shared<PropertyTween<glm::vec2>>(
        owner, duration, from, [f = std::move(onUpdate)](const glm::vec2& v) { f(v); }, to));
}

TweenHandle Tweens::Value(GameObject& owner, glm::vec3 from, glm::vec3 to, float duration,
                          std::function<void(glm::vec3)> onUpdate) {
    return Add(std::make_shared<PropertyTween<glm::vec3>>(
        owner, duration, from, [f = std::move(onUpdate)](const glm::vec3& v) { f(v); }, to));
}

TweenHandle Tweens::Value(GameObject& owner, glm::vec4 from, glm::vec4 to, float duration,
                          std::function<void(glm::vec4)> onUpdate) {
    return Add(std::make_shared<PropertyTween<glm::vec4>>(
        owner, duration, from, [f = std::move(onUpdate)](const glm::vec4& v) { f(v); }, to));
}

TweenHandle Tweens::Path(GameObject& go, std::vector<glm::vec3> points, float duration, PathOptions options) {
    auto handle = Add(std::make_shared<PathTween>(go, duration, std::move(points), options));
    // Linear easing gives even progress along the path by default; the caller can still choose
    // another on the returned handle.
    return handle.SetEase(Ease::Linear);
}

TweenHandle Tweens::PunchPosition(GameObject& go, const glm::vec3& punch, float duration, int vibrato,
                                  float elasticity) {
    return Add(std::make_shared<PunchTween>(go, duration, PunchTween::Kind::Position, punch, vibrato, elasticity));
}

TweenHandle Tweens::PunchScale(GameObject& go, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Add(std::make_shared<PunchTween>(go, duration, PunchTween::Kind::Scale, punch, vibrato, elasticity));
}

TweenHandle Tweens::PunchRotation(GameObject& go, const glm::vec3& punchDegrees, float duration, int vibrato,
                                  float elasticity) {
    return Add(
        std::make_shared<PunchTween>(go, duration, PunchTween::Kind::Rotation, punchDegrees, vibrato, elasticity));
}

// Marks tweens without erasing them, so it can be called from a callback while Step is walking the
// list.
void Tweens::StopAll(GameObject& go) {
    for (auto& t : tweens_)
        if (t->target() == &go) t->Kill();
}

// Killed tweens may stay listed until a pass removes them, so they are left out of the count.
int Tweens::CountOf(const GameObject& go) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [&](const auto& t) { return !t->killed() && t->target() == &go; }));
}

size_t Tweens::running() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed(); });
}

void Tweens::Step() { Step(time_.deltaTime()); }

void Tweens::Step(float dt) {
    // Tweens made by a completion callback wait for the next frame; finished ones are
    // dropped after the pass, so a callback may kill or count freely.
    size_t count = tweens_.size();
    bool anyFinished = false;
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive and reachable even if a callback adds tweens and the
        // vector reallocates.
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->step(dt)) {
            // The final erase looks only at killed(), so a tween that ended because its target is
            // gone or its step threw must be marked here too.
            t->Kill();
            anyFinished = true;
        }
    }
    if (anyFinished) std::erase_if(tweens_, [](const auto& t) { return t->killed(); });
}

}  // namespace mv
