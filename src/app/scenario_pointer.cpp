/*
 * Replaces real input with a script's. ScenarioPointer writes to an InputState shared with
 * ScriptedBackend, whose PollInput hands it to the engine. BeforeFrame has to run ahead of each
 * frame, since it alone advances moves and touch phases.
 */
#include "app/scenario_pointer.h"

namespace moravel {

void ScriptedBackend::PollInput(mv::InputState& state) {
    inner_->PollInput(state);  // keeps a window's event queue moving
    state = *script_;
    // Text and wheel last for one poll, so they are reset after the copy; held keys and buttons
    // stay until released.
    script_->text.clear();
    script_->wheel = 0;
}

void ScenarioPointer::Place(glm::vec2 point) {
    position_ = point;
    state_->mousePosition = point;
}

void ScenarioPointer::Press(glm::vec2 point) {
    Place(point);
    if (touch_) stage_ = Stage::Pressed;  // the input reports the first touch as the mouse too
    else state_->mouseHeld[0] = true;
}

void ScenarioPointer::Release() {
    if (touch_) {
        if (stage_ != Stage::None) stage_ = Stage::Released;
    } else {
        state_->mouseHeld[0] = false;
    }
}

int ScenarioPointer::MoveTo(glm::vec2 point) {
    from_ = position_;
    to_ = point;
    moveFrame_ = 0;
    moveFrames_ = kMoveFrames;
    return kMoveFrames;
}

void ScenarioPointer::Key(const std::string& name, bool held) {
    if (held) state_->keysHeld.insert(name);
    else state_->keysHeld.erase(name);
}

void ScenarioPointer::BeforeFrame() {
    glm::vec2 before = position_;
    bool moving = moveFrame_ < moveFrames_;
    if (moving) {
        ++moveFrame_;
        // The counter is raised first, so the first frame covers 1/12 of the way and the twelfth
        // lands exactly on the target.
        Place(glm::mix(from_, to_, float(moveFrame_) / float(moveFrames_)));
    }
    if (!touch_) return;
    auto touch = [&](glm::vec2 delta, mv::TouchPhase phase) {
        state_->touches = {mv::Touch{0, position_, delta, phase}};
    };
    switch (stage_) {
        case Stage::None: state_->touches.clear(); break;
        case Stage::Pressed:
            touch(glm::vec2(0.0f), mv::TouchPhase::Began);
            stage_ = Stage::Held;
            break;
        // The delta is this frame's step only; a jump made by Press happened before `before` was
        // taken.
        case Stage::Held: touch(position_ - before, moving ? mv::TouchPhase::Moved : mv::TouchPhase::Stationary); break;
        case Stage::Released:
            touch(glm::vec2(0.0f), mv::TouchPhase::Ended);
            stage_ = Stage::None;
            break;
    }
}

}  // namespace moravel
