// What a backend supplies to the engine: input, frame time, screen, drawing.
// Two implementations: headless (fixed step, scripted input, null renderer) and desktop.
#pragma once

#include <glm/glm.hpp>

#include <string>

namespace mv {

class Engine;
struct InputState;

class Backend {
public:
    virtual ~Backend() = default;

    virtual void Attach(Engine& engine) {}
    // Fills the input of the frame about to run (held buttons, keys, touches, text).
    virtual void PollInput(InputState& state) = 0;
    // Seconds of unscaled time that the frame about to run covers.
    virtual double FrameDelta() = 0;
    // Draws the world (every camera in depth order), the canvas and the immediate-mode
    // GUI commands of this frame, and presents.
    virtual void Draw(Engine& engine) = 0;

    virtual glm::ivec2 ScreenSize() const = 0;
    virtual float Dpi() const = 0;
    virtual bool CloseRequested() const { return false; }
    // Writes a PNG of the last drawn frame; false when this backend draws nothing.
    virtual bool SaveScreenshot(const std::string& path) { return false; }
};

}  // namespace mv
