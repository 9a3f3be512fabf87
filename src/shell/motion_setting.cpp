/*
 * Keeps the reduced-motion preference and the tween engine's flag in step: a change writes both,
 * and start-up copies the stored value into the engine.
 */
#include "shell/motion_setting.h"

#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "shell/pref_keys.h"

namespace moravel {

bool ReducedMotion(mv::Engine& engine) { return engine.prefs().GetInt(keys::reduceMotion, 0) == 1; }

void SetReducedMotion(mv::Engine& engine, bool on) {
    engine.prefs().SetInt(keys::reduceMotion, on ? 1 : 0);
    engine.tweens().reduceMotion = on;
}

void ApplyMotionSetting(mv::Engine& engine) { engine.tweens().reduceMotion = ReducedMotion(engine); }

}  // namespace moravel
