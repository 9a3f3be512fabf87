// The learner's reduced-motion setting: stored under keys::reduceMotion and applied to the
// engine's tweens, which then cut camera flights and panel slides. Off by default.
#pragma once

namespace mv {
class Engine;
}

namespace moravel {

bool ReducedMotion(mv::Engine& engine);
void SetReducedMotion(mv::Engine& engine, bool on);
// At start: the stored setting takes effect.
void ApplyMotionSetting(mv::Engine& engine);

}  // namespace moravel
