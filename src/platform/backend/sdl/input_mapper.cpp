/*
 * Collects input events between frames and writes them out as one InputState per Fill. Mouse and
 * touch positions pass through ToPixels, and both real and emulated fingers live in one map from
 * Begin until Fill has reported their end. Short-lived events are kept in pulse and repeat sets
 * beside the held state, and Fill merges and then clears them.
 */
#include "platform/backend/sdl/input_mapper.h"

#include <algorithm>

namespace mv {

namespace {

constexpr std::int64_t kMouseFinger = -1;  // the emulated finger's key

}  // namespace

// At least 1 in each direction, since ToPixels divides by the window size and a window can report
// 0.
void InputMapper::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
    windowSize_ = glm::max(glm::vec2(window), glm::vec2(1.0f));
    drawableSize_ = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
}

// Scales to drawable pixels and flips y. With an 800 × 600 window and a 1600 × 1200 drawable,
// (100, 50) becomes (200, 1100).
glm::vec2 InputMapper::ToPixels(float x, float y) const {
    const glm::vec2 scale = drawableSize_ / windowSize_;
    return {x * scale.x, (windowSize_.y - y) * scale.y};
}

// Gives the lowest number not in use, so ids stay small and are reused: with 0 and 2 down, the
// next finger is 1. The search ends because the map is finite.
int InputMapper::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& [key, f] : fingers_) used = used || f.id == id;
        if (!used) return id;
    }
}

void InputMapper::Begin(std::int64_t key, glm::vec2 pixels) {
    Finger f;
    f.id = FreeFingerId();
    f.position = f.previous = pixels;
    f.began = true;
    fingers_[key] = f;
}

void InputMapper::Move(std::int64_t key, glm::vec2 pixels) {
    auto it = fingers_.find(key);
    if (it != fingers_.end() && !it->second.ended) it->second.position = pixels;
}

void InputMapper::End(std::int64_t key, glm::vec2 pixels) {
    auto it = fingers_.find(key);
    if (it == fingers_.end()) return;
    it->second.position = pixels;
    // The finger stays in the map, only marked, so that Fill can still report it; moves after this
    // are ignored.
    it->second.ended = true;
}

void InputMapper::MouseMoved(float x, float y) {
    mouse_ = ToPixels(x, y);
    if (emulateTouch_ && held_[0]) Move(kMouseFinger, mouse_);
}

void InputMapper::MouseButton(int b, bool down, float x, float y) {
    if (b < 0 || b > 2) return;
    mouse_ = ToPixels(x, y);
    held_[b] = down;
    // The pulse outlives a release before the next Fill, which is what keeps a quick click visible
    // for one frame.
    if (down) pulse_[b] = true;
    if (emulateTouch_ && b == 0) {
        if (down) Begin(kMouseFinger, mouse_);
        else End(kMouseFinger, mouse_);
    }
}

void InputMapper::Wheel(float steps) { wheel_ += steps; }

void InputMapper::Key(const std::string& name, bool down) {
    if (name.empty()) return;
    if (down) {
        keys_.insert(name);
        keyPulses_.insert(name);
    } else {
        keys_.erase(name);
    }
}

void InputMapper::KeyRepeat(const std::string& name) {
    // A repeat counts only while the key is known to be held.
    if ((name == "backspace" || name == "delete") && keys_.count(name)) repeats_.insert(name);
}

void InputMapper::FingerDown(std::int64_t key, glm::vec2 n) {
    // Normalised values go through window coordinates to share the y flip: (0.5, 0.25) on a 1600 ×
    // 1200 drawable ends at (800, 900).
    Begin(key, ToPixels(n.x * windowSize_.x, n.y * windowSize_.y));
}
void InputMapper::FingerMove(std::int64_t key, glm::vec2 n) {
    Move(key, ToPixels(n.x * windowSize_.x, n.y * windowSize_.y));
}
void InputMapper::FingerUp(std::int64_t key, glm::vec2 n) {
    End(key, ToPixels(n.x * windowSize_.x, n.y * windowSize_.y));
}

void InputMapper::Fill(InputState& state) {
    state.mousePosition = mouse_;
    for (int b = 0; b < 3; ++b) {
        state.mouseHeld[b] = held_[b] || pulse_[b];
        pulse_[b] = false;
    }
    state.wheel = wheel_;
    wheel_ = 0.0f;
    state.keysHeld = keys_;
    state.keysHeld.insert(keyPulses_.begin(), keyPulses_.end());
    // Hides a repeating key for this frame only; it is still in keys_, so the next Fill shows it
    // again as a new press. A key first pressed since the last Fill is left visible, or that press
    // would be missed.
    for (auto& name : repeats_)
        if (!keyPulses_.count(name)) state.keysHeld.erase(name);
    keyPulses_.clear();
    repeats_.clear();
    state.text = std::move(text_);
    text_.clear();

    // A finger that began this frame reports Began (even if it also moved or lifted); one
    // that lifted reports Ended once, the frame after it began at the earliest.
    state.touches.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.previous;
        // Began wins over ended, so a tap within one frame takes two Fills: Began first, with
        // ended still set, then Ended, after which the finger is erased.
        if (f.began) t.phase = TouchPhase::Began;
        else if (f.ended) t.phase = TouchPhase::Ended;
        else t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        state.touches.push_back(t);
        f.previous = f.position;
        if (t.phase == TouchPhase::Ended) {
            it = fingers_.erase(it);
        } else {
            f.began = false;
            ++it;
        }
    }
    // The map is ordered by event key, not by the ids handed out, so the list is sorted to give a
    // steady order.
    std::sort(state.touches.begin(), state.touches.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

}  // namespace mv
