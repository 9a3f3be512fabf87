// One frame of raw input, pushed by the backend into the engine. Plain data: the core
// never asks the window system.
#pragma once

#include <glm/glm.hpp>

#include <set>
#include <string>
#include <vector>

namespace mv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels from the bottom-left corner
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    glm::vec2 mousePosition{0.0f};              // screen pixels from the bottom-left corner
    bool mouseHeld[3] = {false, false, false};  // left, right, middle, as held during this frame
    float wheel = 0.0f;                         // wheel steps this frame, positive away from the user
    std::vector<Touch> touches;
    // Keys held during this frame, by name: "space", "left", "right", "up", "down",
    // "a".."z", "0".."9", "return", "backspace", "escape", "tab", "delete", "home", "end",
    // "shift", "ctrl", "plus" (also the = key and the keypad's +), "minus".
    std::set<std::string> keysHeld;
    std::string text;  // text typed this frame (UTF-8), for the focused input field
};

}  // namespace mv
