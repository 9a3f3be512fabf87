/*
 * Turns scripted presses, touches, wheel steps and text into the InputState a frame would see, and
 * records sounds instead of playing them. Script calls only change pending state; PollInput
 * reports it and moves each button, key and finger on to its next state. Because that step
 * consumes the wheel, the text and finished touches, it should run once per frame.
 */
#include "platform/backend/headless/headless_backend.h"

namespace mv {

HeadlessBackend::HeadlessBackend(HeadlessConfig config) : config_(config) {}

void HeadlessBackend::Press(Held& h) {
    h.down = true;
    h.pressedSincePoll = true;
    // A new press cancels a pending release, so press, release, press between two polls leaves the
    // button down.
    h.releaseAfterPoll = false;
}

void HeadlessBackend::Release(Held& h) {
    if (h.pressedSincePoll) h.releaseAfterPoll = true;
    else h.down = false;
}

// Reads the state before applying the delayed release: a click between polls returns true now and
// false at the next poll.
bool HeadlessBackend::Report(Held& h) {
    bool held = h.down;
    if (h.releaseAfterPoll) h.down = false;
    h.releaseAfterPoll = false;
    h.pressedSincePoll = false;
    return held;
}

void HeadlessBackend::PressMouse(int button) {
    if (button >= 0 && button < 3) Press(buttons_[button]);
}

void HeadlessBackend::ReleaseMouse(int button) {
    if (button >= 0 && button < 3) Release(buttons_[button]);
}

void HeadlessBackend::HoldKey(const std::string& name) { Press(keys_[name]); }

void HeadlessBackend::ReleaseKey(const std::string& name) {
    auto it = keys_.find(name);
    if (it != keys_.end()) Release(it->second);
}

void HeadlessBackend::BeginTouch(int fingerId, glm::vec2 position) {
    Finger f;
    f.position = f.reported = position;
    fingers_[fingerId] = f;
}

void HeadlessBackend::MoveTouch(int fingerId, glm::vec2 position) {
    auto it = fingers_.find(fingerId);
    if (it == fingers_.end()) return;
    it->second.position = position;
    // Only a resting finger becomes Moved; a pending Began, Ended or Canceled must not be lost to
    // a later move.
    if (it->second.next == TouchPhase::Stationary) it->second.next = TouchPhase::Moved;
}

void HeadlessBackend::EndTouch(int fingerId) { Finish(fingerId, TouchPhase::Ended); }

void HeadlessBackend::CancelTouch(int fingerId) { Finish(fingerId, TouchPhase::Canceled); }

// A finger whose Began is not yet reported keeps it and stores the end for later: the next poll
// gives Began, the one after gives Ended or Canceled. Unknown fingers are ignored.
void HeadlessBackend::Finish(int fingerId, TouchPhase phase) {
    auto it = fingers_.find(fingerId);
    if (it == fingers_.end()) return;
    if (it->second.next == TouchPhase::Began) {
        it->second.endAfterPoll = true;
        it->second.ending = phase;
    } else {
        it->second.next = phase;
    }
}

void HeadlessBackend::PollInput(InputState& state) {
    ++polls_;
    state.mousePosition = mouse_;
    for (int b = 0; b < 3; ++b) state.mouseHeld[b] = Report(buttons_[b]);
    state.wheel = wheel_;
    wheel_ = 0.0f;

    state.touches.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        // The delta runs from the last reported position, so several moves between polls add up:
        // from 10 to 12 to 15 reports 5.
        state.touches.push_back({it->first, f.position, f.position - f.reported, f.next});
        f.reported = f.position;
        if (f.next == TouchPhase::Ended || f.next == TouchPhase::Canceled) {
            it = fingers_.erase(it);
            continue;
        }
        f.next = f.endAfterPoll ? f.ending : TouchPhase::Stationary;
        f.endAfterPoll = false;
        ++it;
    }

    state.keysHeld.clear();
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (Report(it->second)) state.keysHeld.insert(it->first);
        // Released keys leave the map after their last report, so it holds only keys that are
        // still down.
        if (!it->second.down) it = keys_.erase(it);
        else ++it;
    }
    state.text = std::move(text_);
    text_.clear();
}

void HeadlessBackend::PlaySound(const std::string& clip, const glm::vec3& position, float volume) {
    sounds_.push_back({clip, position, volume});
}

}  // namespace mv
