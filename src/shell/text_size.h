// The learner's text size: every UI text drawn at 100 % to 200 % of its authored size, kept
// as the textScale preference (percent). The canvas draws with it, and the scene builders
// read it to give texts the room they take; a change reloads the scene so that its panels
// are laid out again for the new size.
#pragma once

#include <string>

namespace mv {
class Engine;
class Prefs;
}  // namespace mv

namespace moravel {

inline constexpr int kMinTextScale = 100, kMaxTextScale = 200;

// The stored size, within the bounds; 100 when none is stored.
int StoredTextScale(mv::Prefs& prefs);
void StoreTextScale(mv::Prefs& prefs, int percent);  // clamped to the bounds
// Hands the stored size to the canvas.
void ApplyTextScale(mv::Engine& engine);
// The menu's steps: 100, 125, 150, 175, 200, then back to 100.
int NextTextScale(int percent);
// Stores the next step, applies it and reloads the scene shown.
void StepTextScale(mv::Engine& engine);
// A caption with "%1" standing for the size: "Text size: %1 %".
std::string TextScaleCaption(const std::string& pattern, int percent);

}  // namespace moravel
