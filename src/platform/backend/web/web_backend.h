// The browser backend: a WebGL 2 context on the page's canvas (#canvas) running the shared
// OpenGL ES 3.0 renderer, mouse, touch (with phases) and keyboard from the html5 events, and
// frames run by the browser's animation frames. Built by emscripten only.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/web/web_audio.h"
#include "platform/core/object.h"

#include <functional>
#include <memory>
#include <string>

namespace mv {

struct WebOptions {
    std::string contentDir;  // the preloaded content folder of the page's file system
    bool touch = false;      // the left mouse button acts as one finger
};

class Renderer;
class FontMeasure;
class InputMapper;
class InputField;

class WebBackend : public Backend {
public:
    explicit WebBackend(const WebOptions& options);
    ~WebBackend() override;
    bool Start(std::string& error);

    // Addresses the app opens go to a new browser tab.
    void Attach(Engine& engine) override;
    // The browser calls `frame` at each animation frame, until the page is closed.
    void RunLoop(const std::function<bool()>& frame) override;

    void PollInput(InputState& state) override;
    double FrameDelta() override;
    void Draw(const DrawList& frame) override;
    void PlaySound(const std::string& clip, const glm::vec3& position, float volume) override {
        audio_.Play(clip, position, volume);
    }
    glm::ivec2 ScreenSize() const override { return drawable_; }
    float Dpi() const override { return dpi_; }
    TextMeasure* textMeasure() override;

    InputMapper& input() { return *input_; }
    Engine* engine() const { return engine_; }
    int frames() const { return frames_; }
    // Opens the phone keyboard for a tap at `pixels` on an input field, closes it otherwise.
    void FollowTapWithKeyboard(glm::vec2 pixels);

private:
    void UpdateSizes();

    WebOptions options_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<FontMeasure> measure_;  // of the renderer's fonts
    std::unique_ptr<InputMapper> input_;
    WebAudio audio_;
    glm::ivec2 drawable_{1};
    float dpi_ = 96.0f;
    double last_ = 0.0;
    std::function<bool()> frame_;
    Engine* engine_ = nullptr;
    int frames_ = 0;
    Ref<InputField> keyboardFor_;  // the field the phone keyboard was opened for
    bool keyboardTaken_ = false;   // ... which the app has focused since
};

std::unique_ptr<Backend> CreateWebBackend(const WebOptions& options, std::string& error);

}  // namespace mv
