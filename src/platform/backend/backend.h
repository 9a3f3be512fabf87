// What a backend supplies to the engine: input, frame time, screen, drawing.
// Two implementations: headless (fixed step, scripted input, null renderer) and desktop.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace mv {

class Engine;
struct InputState;
struct DrawList;
class TextMeasure;

class Backend {
public:
    virtual ~Backend() = default;

    virtual void Attach(Engine& engine) {}
    // Fills the input of the frame about to run (held buttons, keys, touches, text).
    virtual void PollInput(InputState& state) = 0;
    // Seconds of unscaled time that the frame about to run covers.
    virtual double FrameDelta() = 0;
    // False for a backend that draws nothing: the engine then skips gathering the world
    // and the canvas (the immediate-mode GUI hooks still run).
    virtual bool Draws() const { return true; }
    // Draws the frame (cameras in depth order, then canvas, then GUI) and presents.
    virtual void Draw(const DrawList& frame) = 0;
    // Plays a sound clip (path below the content folder) at a world position; silent
    // where there is no audio device.
    virtual void PlaySound(const std::string& clip, const glm::vec3& position, float volume) {}

    // The room texts take as this backend draws them; null where it draws none (the UI
    // then estimates).
    virtual TextMeasure* textMeasure() { return nullptr; }

    virtual glm::ivec2 ScreenSize() const = 0;
    virtual float Dpi() const = 0;
    virtual bool CloseRequested() const { return false; }
    // Runs `frame` until it returns false. A backend whose window system calls it back once
    // per displayed frame (a browser) hands `frame` to it and never returns.
    virtual void RunLoop(const std::function<bool()>& frame) {
        while (frame()) {
        }
    }
    // Writes a PNG of the last drawn frame; false when this backend draws nothing.
    virtual bool SaveScreenshot(const std::string& path) { return false; }
};

}  // namespace mv
