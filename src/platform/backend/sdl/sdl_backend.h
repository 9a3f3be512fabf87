// The desktop backend: an SDL2 window with an OpenGL 3.3 core (or OpenGL ES 3.0) context,
// input from the mouse, keyboard and touch screen, sound through SDL2_mixer, and the
// renderer. Without a display (no DISPLAY or WAYLAND_DISPLAY) it renders through SDL's
// "offscreen" video driver with EGL, so tests and demos run on machines without X.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/gl/frame_target.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace mv {

struct SdlOptions {
    int width = 1280, height = 720;  // window size in screen coordinates
    bool fullscreen = false;
    bool touch = false;      // the left mouse button acts as one finger (--touch)
    bool fixedStep = false;  // every frame covers 1/60 s (scripts), else the time measured
    std::string contentDir;  // pictures, sounds and the fonts folder live below it
    std::string title = "Moravel";
    bool vsync = true;
    bool embeddedGl = false;  // ask for OpenGL ES 3.0 (as phones have) instead of 3.3 core
    AntiAliasing antiAliasing = AntiAliasing::Auto;
    std::string programCacheDir;  // linked shader programs kept between runs; empty: none
};

class Renderer;
class FontMeasure;
class InputMapper;
class Audio;

class SdlBackend : public Backend {
public:
    // Use CreateSdlBackend; Start() does the fallible part.
    explicit SdlBackend(const SdlOptions& options);
    ~SdlBackend() override;
    bool Start(std::string& error);

    void PollInput(InputState& state) override;
    double FrameDelta() override;
    void Draw(const DrawList& frame) override;
    void PlaySound(const std::string& clip, const glm::vec3& position, float volume) override;
    glm::ivec2 ScreenSize() const override { return drawable_; }
    float Dpi() const override { return dpi_; }
    bool CloseRequested() const override { return closeRequested_; }
    bool SaveScreenshot(const std::string& path) override;
    TextMeasure* textMeasure() override;

    // Makes this window's context the current one. Every call that draws does it, so two
    // backends alive at once (a scripted restart) never draw into or free each other's
    // objects.
    void MakeCurrent();
    // Waits until the GPU has finished the frame, so that benchmarks time the drawing itself.
    void Finish();
    // Shows the frame drawn last. Draw leaves it in the back buffer, where a screenshot can
    // read it, and the next PollInput presents it.
    void Present();

    Renderer& renderer() { return *renderer_; }
    InputMapper& input() { return *input_; }
    Audio& audio() { return *audio_; }
    bool embeddedGl() const { return embedded_; }
    AntiAliasing antiAliasing() const { return options_.antiAliasing; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& videoDriver() const { return videoDriver_; }

private:
    void UpdateSizes();

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<FontMeasure> measure_;  // of the renderer's fonts
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<Audio> audio_;
    glm::ivec2 drawable_{0};
    float dpi_ = 96.0f;
    bool closeRequested_ = false;
    bool embedded_ = false;
    bool drewFrame_ = false;
    bool pendingPresent_ = false;  // the last frame is drawn and not yet swapped to the window
    std::uint64_t lastCounter_ = 0;
    std::string glVersion_, videoDriver_;
};

// Opens the window and the OpenGL context. Returns null, with the reason in `error` (or on
// stderr), when they cannot be had.
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string& error);
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options);

}  // namespace mv
