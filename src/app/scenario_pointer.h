// Scripted input for the scenario runner. The runner wraps whichever backend runs in a
// ScriptedBackend: the backend still pumps its own events and draws, but the frame's
// input is the script's, and each frame covers exactly 1/60 s.
#pragma once

#include "platform/backend/backend.h"
#include "platform/input/input_state.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace moravel {

class ScriptedBackend : public mv::Backend {
public:
    ScriptedBackend(std::unique_ptr<mv::Backend> inner, std::shared_ptr<mv::InputState> script)
        : inner_(std::move(inner)), script_(std::move(script)) {}

    void Attach(mv::Engine& engine) override { inner_->Attach(engine); }
    void PollInput(mv::InputState& state) override;
    double FrameDelta() override { return 1.0 / 60.0; }
    bool Draws() const override { return !skipDrawing_ && inner_->Draws(); }
    // The runner draws only the frames a screenshot may need; the rest of a frame still runs.
    void SkipDrawing(bool skip) { skipDrawing_ = skip; }
    void Draw(const mv::DrawList& frame) override { inner_->Draw(frame); }
    glm::ivec2 ScreenSize() const override { return inner_->ScreenSize(); }
    float Dpi() const override { return inner_->Dpi(); }
    bool CloseRequested() const override { return inner_->CloseRequested(); }
    bool SaveScreenshot(const std::string& path) override { return inner_->SaveScreenshot(path); }
    mv::TextMeasure* textMeasure() override { return inner_->textMeasure(); }
    void PlaySound(const std::string& clip, const glm::vec3& position, float volume) override {
        inner_->PlaySound(clip, position, volume);
    }

private:
    std::unique_ptr<mv::Backend> inner_;
    std::shared_ptr<mv::InputState> script_;
    bool skipDrawing_ = false;
};

// The pointer and keys a script moves. On a touch device the pointer is the first touch
// (with its phases); on a desktop it is the mouse.
class ScenarioPointer {
public:
    static constexpr int kMoveFrames = 12;

    ScenarioPointer(std::shared_ptr<mv::InputState> state, bool touch) : state_(std::move(state)), touch_(touch) {}

    void Press(glm::vec2 point);
    void Release();
    // Starts a straight move there; returns the frames it takes.
    int MoveTo(glm::vec2 point);
    void Key(const std::string& name, bool held);
    void Text(const std::string& utf8) { state_->text += utf8; }
    // Turns the wheel by `steps` (positive away from the user) in the next frame.
    void Wheel(float steps) { state_->wheel = steps; }
    // Advances a move and the touch phase; called before every frame.
    void BeforeFrame();

private:
    void Place(glm::vec2 point);

    // The first touch: Began for the frame after a press, then Moved or Stationary, and
    // Ended for the frame after the release.
    enum class Stage { None, Pressed, Held, Released };

    std::shared_ptr<mv::InputState> state_;
    bool touch_;
    Stage stage_ = Stage::None;
    glm::vec2 position_{0.0f};
    glm::vec2 from_{0.0f}, to_{0.0f};
    int moveFrame_ = 0, moveFrames_ = 0;
};

}  // namespace moravel
