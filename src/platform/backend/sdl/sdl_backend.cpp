/*
 * Runs the window, the OpenGL context and the frame cycle, and hands input, drawing and sound to
 * classes of their own. Start must succeed before a frame is run. In a frame, PollInput first
 * shows the picture that Draw left pending and then reads the events, FrameDelta gives the time
 * step, and Draw renders and marks the new picture as pending. UpdateSizes keeps the drawable size
 * that drawing and input share.
 */
#include "platform/backend/sdl/sdl_backend.h"

#include "platform/backend/gl/font_measure.h"
#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/renderer.h"
#include "platform/backend/sdl/audio.h"
#include "platform/backend/sdl/input_mapper.h"
#include "platform/backend/sdl/screenshot.h"
#include "platform/input/input_state.h"
#include "platform/render/draw_list.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace mv {

namespace {

constexpr double kFixedStep = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // a stall (debugger, window drag) is not a time jump

// Only a desktop Linux without X or Wayland has no display to open; elsewhere (Android,
// other systems) SDL's own choice stands.
bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace

SdlBackend::SdlBackend(const SdlOptions& options)
    : options_(options),
      input_(std::make_unique<InputMapper>(options.touch)),
      audio_(std::make_unique<Audio>(options.contentDir)) {}

SdlBackend::~SdlBackend() {
    // Another backend's context may be current, and GL deletions act on whichever one is.
    if (context_) MakeCurrent();
    if (pendingPresent_) Present();  // the last frame drawn is shown, even on a one-frame run
    audio_.reset();
    // Was built on the renderer's fonts, so it goes before the renderer.
    measure_.reset();
    renderer_.reset();  // its GL objects go while the context is current
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts the starts of a subsystem, so this takes back this backend's own start and leaves
    // another's running.
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Start(std::string& error) {
    // A driver named in the environment wins: the hint is set only when SDL_VIDEODRIVER is absent.
    if (!std::getenv("SDL_VIDEODRIVER") && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touch emulation is ours (--touch)
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Desktop OpenGL 3.3 core first (unless ES is asked for), then OpenGL ES 3.0.
    for (int attempt = options_.embeddedGl ? 1 : 0; attempt < 2 && !context_; ++attempt) {
        embedded_ = attempt == 1;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            embedded_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, embedded_ ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // SDL uses the attributes when it creates a window, so a second attempt cannot keep the
        // first one's window.
        if (window_) SDL_DestroyWindow(window_);
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options_.width), std::max(1, options_.height), flags);
        if (!window_) {
            error = std::string("SDL window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) error = std::string("OpenGL context: ") + SDL_GetError();
    }
    if (!context_) return false;
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);

    renderer_ = std::make_unique<Renderer>(options_.contentDir);
    // Needs a current context, which SDL_GL_CreateContext has just provided. On failure the
    // destructor releases what Start has built so far.
    if (!renderer_->Init(embedded_ ? GlDialect::Embedded : GlDialect::Desktop, SDL_GL_GetProcAddress, error,
                         options_.antiAliasing, options_.programCacheDir))
        return false;
    measure_ = std::make_unique<FontMeasure>(renderer_->fonts());
    glVersion_ = reinterpret_cast<const char*>(gl::glGetString(GL_VERSION));
    UpdateSizes();
    SDL_StartTextInput();
    // Taken last, so that the first FrameDelta does not count the loading above.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::UpdateSizes() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    drawable_ = {std::max(dw, 1), std::max(dh, 1)};
    input_->SetSizes({ww, wh}, drawable_);
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi_ = ddpi;
    else dpi_ = 96.0f * static_cast<float>(drawable_.x) / static_cast<float>(std::max(ww, 1));
}

void SdlBackend::PollInput(InputState& state) {
    if (pendingPresent_) Present();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closeRequested_ = true;
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
        else input_->Handle(e);
    }
    input_->Fill(state);
}

double SdlBackend::FrameDelta() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double measured =
        static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    if (options_.fixedStep) return kFixedStep;
    // After a stall of 2 s the caller gets 0.25 s. The rest is dropped, not made up later, since
    // lastCounter_ has already moved on.
    return std::clamp(measured, 0.0, kLongestFrame);
}

void SdlBackend::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void SdlBackend::Draw(const DrawList& frame) {
    MakeCurrent();
    renderer_->Draw(frame, drawable_);
    drewFrame_ = pendingPresent_ = true;
    // Sound is heard from the first camera in the list, whatever its depth; a frame without
    // cameras leaves the listener alone.
    if (!frame.cameras.empty()) audio_->SetListener(frame.cameras.front().view);
}

void SdlBackend::Finish() {
    MakeCurrent();
    gl::glFinish();
}

void SdlBackend::Present() {
    MakeCurrent();
    SDL_GL_SwapWindow(window_);
    pendingPresent_ = false;
}

void SdlBackend::PlaySound(const std::string& clip, const glm::vec3& position, float volume) {
    audio_->Play(clip, position, volume);
}

TextMeasure* SdlBackend::textMeasure() { return measure_.get(); }

bool SdlBackend::SaveScreenshot(const std::string& path) {
    // The reason to print when the checks below stop before WritePng, which sets its own when it
    // fails.
    std::string error = drewFrame_ ? "the frame was already shown" : "no frame drawn yet";
    glm::ivec2 size{0};
    MakeCurrent();
    if (drewFrame_ && pendingPresent_ && WritePng(path, renderer_->ReadPixels(size), size, error)) return true;
    std::fprintf(stderr, "screenshot %s not written: %s\n", path.c_str(), error.c_str());
    return false;
}

std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string& error) {
    auto backend = std::make_unique<SdlBackend>(options);
    // After a failed Start the half-built backend is destroyed on return; its destructor copes
    // with parts that were not made.
    if (backend->Start(error)) return backend;
    return nullptr;
}

std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options) {
    std::string error;
    auto backend = CreateSdlBackend(options, error);
    if (!backend) std::fprintf(stderr, "desktop backend: %s\n", error.c_str());
    return backend;
}

}  // namespace mv
