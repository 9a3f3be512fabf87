// The learner's "more time" setting: stored under keys::moreTime, it makes the timed games
// (mission 1's falling ribosomes, receptors and enzymes) run kMoreTimeStretch times slower:
// every fall, trip, spawn and window of theirs lasts that much longer. Off by default.
#pragma once

namespace mv {
class Engine;
}

namespace moravel {

inline constexpr float kMoreTimeStretch = 2.0f;

bool MoreTime(mv::Engine& engine);
void SetMoreTime(mv::Engine& engine, bool on);
// How many times longer the timed games' times are: kMoreTimeStretch with the setting, else 1.
float TimedGameStretch(mv::Engine& engine);

}  // namespace moravel
