/*
 * Turns the raw input state of each frame into button, axis and key queries. BeginFrame keeps the
 * previous frame's buttons and keys beside the new ones, and the Down and Up queries compare the
 * two. It must therefore run once per frame, before the queries: a second run would wipe out the
 * edges.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace mv {

namespace {

constexpr float kWheelAxisScale = 0.1f;

bool TouchDown(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

}  // namespace

Input::Input() = default;

void Input::BeginFrame(const InputState& state, float unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    touches_ = state.touches;
    wheel_ = state.wheel;
    text_ = state.text;

    // The old value is saved before it is overwritten; held_ here still includes last frame's
    // touch, which lets a lifted finger show up as a release.
    for (int i = 0; i < 3; ++i) {
        wasHeld_[i] = held_[i];
        held_[i] = state.mouseHeld[i];
    }
    // The first touch stands in for the primary button, at its own position, so code
    // written for the mouse also runs on touch screens. Its ending frame reads as a release.
    glm::vec2 position = state.mousePosition;
    glm::vec2 delta{0.0f};
    bool fromTouch = !touches_.empty();
    if (fromTouch) {
        const Touch& first = touches_.front();
        position = first.position;
        delta = first.deltaPosition;
        held_[0] = held_[0] || TouchDown(first);
    } else if (hasPrevious_) {
        // The first frame has no earlier position, so its delta stays zero instead of jumping from
        // the origin.
        delta = position - mousePosition_;
    }
    mouseDelta_ = delta;
    mousePosition_ = position;
    hasPrevious_ = true;

    previousKeys_ = std::move(keys_);
    // A moved-from container may still hold anything, so it is cleared before refilling.
    keys_.clear();
    keys_.insert(state.keysHeld.begin(), state.keysHeld.end());
}

bool Input::GetMouseButton(int button) const { return button >= 0 && button < 3 && held_[button]; }
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && held_[button] && !wasHeld_[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && !held_[button] && wasHeld_[button];
}

float Input::GetAxis(std::string_view name) const {
    auto key = [this](std::string_view k) { return GetKey(k) ? 1.0f : 0.0f; };
    if (name == "Mouse X") return mouseDelta_.x / kPixelsPerMouseAxisUnit;
    if (name == "Mouse Y") return mouseDelta_.y / kPixelsPerMouseAxisUnit;
    if (name == "Mouse ScrollWheel") return wheel_ * kWheelAxisScale;
    // max keeps "right" and "d" together at 1 rather than 2, and opposite directions cancel to 0.
    if (name == "Horizontal")
        return std::clamp(std::max(key("right"), key("d")) - std::max(key("left"), key("a")), -1.0f, 1.0f);
    if (name == "Vertical")
        return std::clamp(std::max(key("up"), key("w")) - std::max(key("down"), key("s")), -1.0f, 1.0f);
    // An unknown axis name reads as 0, with no error.
    return 0.0f;
}

bool Input::GetKey(std::string_view name) const { return keys_.find(name) != keys_.end(); }
bool Input::GetKeyDown(std::string_view name) const {
    return GetKey(name) && previousKeys_.find(name) == previousKeys_.end();
}
bool Input::GetKeyUp(std::string_view name) const {
    return !GetKey(name) && previousKeys_.find(name) != previousKeys_.end();
}

}  // namespace mv
