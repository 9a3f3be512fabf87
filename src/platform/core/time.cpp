/*
 * Advances the scaled and unscaled clocks together, once per frame.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace mv {

void Time::BeginFrame(double unscaledDelta) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // A 2 s stall at scale 0.5 adds 1/3 * 0.5, about 0.167 s.
    deltaTime_ = std::min(unscaledDelta, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
}

}  // namespace mv
