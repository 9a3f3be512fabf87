/*
 * Stores the text size as a percentage, clamped on both write and read, and hands it to the canvas
 * as a factor, so 125 becomes 1.25.
 */
#include "shell/text_size.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/canvas.h"
#include "shell/pref_keys.h"

#include <algorithm>

namespace moravel {

namespace {

constexpr int kStep = 25;

}  // namespace

int StoredTextScale(mv::Prefs& prefs) {
    return std::clamp(prefs.GetInt(keys::textScale, kMinTextScale), kMinTextScale, kMaxTextScale);
}

void StoreTextScale(mv::Prefs& prefs, int percent) {
    prefs.SetInt(keys::textScale, std::clamp(percent, kMinTextScale, kMaxTextScale));
}

void ApplyTextScale(mv::Engine& engine) {
    engine.canvas().textScale = static_cast<float>(StoredTextScale(engine.prefs())) / 100.0f;
}

int NextTextScale(int percent) {
    // Moves to the next multiple of 25: 110 gives (110 / 25 + 1) * 25 = 125. Past the maximum it
    // wraps to the minimum.
    const int next = (std::clamp(percent, kMinTextScale, kMaxTextScale) / kStep + 1) * kStep;
    return next > kMaxTextScale ? kMinTextScale : next;
}

void StepTextScale(mv::Engine& engine) {
    StoreTextScale(engine.prefs(), NextTextScale(StoredTextScale(engine.prefs())));
    ApplyTextScale(engine);
    // The reload comes last, so the scene starts again with the new scale already applied.
    engine.scenes().LoadScene(engine.scenes().activeSceneIndex());
}

std::string TextScaleCaption(const std::string& pattern, int percent) {
    std::string out = pattern;
    // Replaces the first "%1" only; a pattern without one is returned unchanged.
    if (auto at = out.find("%1"); at != std::string::npos) out.replace(at, 2, std::to_string(percent));
    return out;
}

}  // namespace moravel
