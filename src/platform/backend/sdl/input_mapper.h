// Turns SDL events into the engine's per-frame input state: mouse, wheel, touches with
// their phases, held keys by name and typed text. With touch emulation the left mouse
// button acts as one finger (finger 0), the way a phone would report it.
//
// A button or key pressed and released between two frames is still reported held for one
// frame, so a quick click or tap is never lost. Backspace and delete held down repeat: each
// repeat shows as one frame released, so the engine sees a fresh press (the other editing
// keys double as movement axes and stay plainly held).
#pragma once

#include "platform/input/input_state.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>

union SDL_Event;

namespace mv {

class InputMapper {
public:
    explicit InputMapper(bool emulateTouch) : emulateTouch_(emulateTouch) {}

    // Window size in screen coordinates and drawable size in pixels (they differ on high-DPI
    // screens); positions are reported in drawable pixels from the bottom-left.
    void SetSizes(glm::ivec2 window, glm::ivec2 drawable);
    void Handle(const SDL_Event& event);
    // Writes this frame's state and starts collecting the next one.
    void Fill(InputState& state);

    // Key name for the engine ("space", "a", "left", ...) of an SDL key code; empty for keys
    // it does not use.
    static std::string KeyName(std::int32_t keycode);

    // The events Handle translates, in window coordinates (y down) and normalised touch
    // coordinates, as an SDL event would give them.
    void MouseMoved(float x, float y);
    void MouseButton(int button, bool down, float x, float y);  // 0 left, 1 right, 2 middle
    void Wheel(float steps);
    void Key(const std::string& name, bool down);
    void KeyRepeat(const std::string& name);
    void Text(const std::string& utf8) { text_ += utf8; }
    void FingerDown(std::int64_t key, glm::vec2 normalised);
    void FingerMove(std::int64_t key, glm::vec2 normalised);
    void FingerUp(std::int64_t key, glm::vec2 normalised);

private:
    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f}, previous{0.0f};
        bool began = false, ended = false;
    };
    glm::vec2 ToPixels(float windowX, float windowY) const;
    int FreeFingerId() const;
    void Begin(std::int64_t key, glm::vec2 pixels);
    void Move(std::int64_t key, glm::vec2 pixels);
    void End(std::int64_t key, glm::vec2 pixels);

    bool emulateTouch_;
    glm::vec2 windowSize_{1.0f}, drawableSize_{1.0f};
    glm::vec2 mouse_{0.0f};
    bool held_[3] = {false, false, false};
    bool pulse_[3] = {false, false, false};
    float wheel_ = 0.0f;
    std::set<std::string> keys_, keyPulses_, repeats_;
    std::string text_;
    std::map<std::int64_t, Finger> fingers_;
};

}  // namespace mv
