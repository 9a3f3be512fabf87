// Game time. Advanced only by the engine, once per frame, from the backend's frame delta:
// nothing here reads the wall clock, so tests move time by running frames.
//
// Scaled time (time, deltaTime) follows timeScale: at 0 it stands still, and with it every
// delayed call, scaled wait and tween. Unscaled time and the frame clock always advance.
#pragma once

#include <cstdint>

namespace mv {

class Time {
public:
    // A single scaled step is never longer than this, so that a long stall (a suspended
    // app, a debugger) does not throw tweens and timers far ahead in one frame.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float deltaTime() const { return static_cast<float>(deltaTime_); }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    // Seconds of frame clock since the engine started (the sum of every frame delta).
    float realtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
    // Frames begun so far: 1 during the first frame.
    uint64_t frameCount() const { return frameCount_; }

    // Called by the engine at the start of a frame.
    void BeginFrame(double unscaledDelta);

private:
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    float timeScale_ = 1.0f;
    double unscaledTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    uint64_t frameCount_ = 0;
};

}  // namespace mv
