/*
 * Keeps an integer preference as an on/off choice: only 1 counts as on, so an absent value leaves
 * the timed games unstretched.
 */
#include "shell/time_setting.h"

#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "shell/pref_keys.h"

namespace moravel {

bool MoreTime(mv::Engine& engine) { return engine.prefs().GetInt(keys::moreTime, 0) == 1; }

void SetMoreTime(mv::Engine& engine, bool on) { engine.prefs().SetInt(keys::moreTime, on ? 1 : 0); }

float TimedGameStretch(mv::Engine& engine) { return MoreTime(engine) ? kMoreTimeStretch : 1.0f; }

}  // namespace moravel
