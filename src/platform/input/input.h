// Input as the course code reads it: held buttons and keys with their press and release
// edges, pointer-motion and keyboard axes, touches, wheel and typed text. The engine calls
// BeginFrame once per frame with the state the backend filled.
//
// The first touch is also reported as mouse button 0 at the touch position, so code written
// for the mouse works on touch screens.
//
// Axes:
//  "Mouse X", "Mouse Y"      pointer motion this frame in pixels × 0.1 (mouse, or the first
//                            touch while touches are down); positive right and up.
//  "Horizontal", "Vertical"  arrows and A/D, W/S: −1, 0 or 1.
//  "Mouse ScrollWheel"       wheel steps this frame × 0.1.
#pragma once

#include "platform/input/input_state.h"

#include <glm/glm.hpp>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

class Input {
public:
    Input();

    // Pixels of pointer motion per unit of "Mouse X" / "Mouse Y".
    static constexpr float kPixelsPerMouseAxisUnit = 10.0f;

    void BeginFrame(const InputState& state, float unscaledDelta);

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return mousePosition_; }  // pixels from the bottom-left
    glm::vec2 mouseDelta() const { return mouseDelta_; }        // pixels since the previous frame

    float GetAxis(std::string_view name) const;  // unknown names read 0

    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }

    float wheel() const { return wheel_; }
    const std::string& inputString() const { return text_; }  // typed this frame
    float unscaledDelta() const { return unscaledDelta_; }

    // Whether the pointer is over a UI widget that takes pointer input. The canvas answers
    // through the query the engine installs (Input knows nothing of the canvas).
    bool IsPointerOverUI() const { return overUi_ ? overUi_() : false; }
    void SetPointerOverUIQuery(std::function<bool()> query) { overUi_ = std::move(query); }

private:
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    bool hasPrevious_ = false;
    bool held_[3] = {false, false, false};
    bool wasHeld_[3] = {false, false, false};
    std::set<std::string, std::less<>> keys_;
    std::set<std::string, std::less<>> previousKeys_;
    std::vector<Touch> touches_;
    float wheel_ = 0.0f;
    std::string text_;
    float unscaledDelta_ = 0.0f;
    std::function<bool()> overUi_;
};

}  // namespace mv
