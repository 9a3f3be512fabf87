// The backend without a window: a fixed 1/60 s frame, a null renderer and scripted input.
// Tests and the scenario runner drive it; the course code cannot tell it from the desktop.
//
// Scripted input is plain data applied at the next PollInput. A press and a release made
// between two polls are both seen: the button (key, touch) is reported held for one frame,
// then released, so no click is lost.
#pragma once

#include "platform/backend/backend.h"
#include "platform/input/input_state.h"

#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace mv {

struct HeadlessConfig {
    glm::ivec2 screenSize{1280, 720};
    float dpi = 96.0f;
    double frameDelta = 1.0 / 60.0;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessConfig config = {});

    void PollInput(InputState& state) override;
    double FrameDelta() override { return config_.frameDelta; }
    bool Draws() const override { return false; }
    void Draw(const DrawList& frame) override {}
    void PlaySound(const std::string& clip, const glm::vec3& position, float volume) override;
    glm::ivec2 ScreenSize() const override { return config_.screenSize; }
    float Dpi() const override { return config_.dpi; }
    bool CloseRequested() const override { return closeRequested_; }

    void SetScreenSize(glm::ivec2 size) { config_.screenSize = size; }
    void SetDpi(float dpi) { config_.dpi = dpi; }
    void RequestClose() { closeRequested_ = true; }

    // Pointer: screen pixels from the bottom-left corner. Buttons: 0 left, 1 right, 2 middle.
    void SetPointer(glm::vec2 position) { mouse_ = position; }
    glm::vec2 pointer() const { return mouse_; }
    void PressMouse(int button = 0);
    void ReleaseMouse(int button = 0);
    void Wheel(float steps) { wheel_ += steps; }

    void BeginTouch(int fingerId, glm::vec2 position);
    void MoveTouch(int fingerId, glm::vec2 position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    int touchCount() const { return static_cast<int>(fingers_.size()); }

    // Key names as InputState lists them ("space", "left", "a", ...).
    void HoldKey(const std::string& name);
    void ReleaseKey(const std::string& name);
    void Type(const std::string& utf8) { text_ += utf8; }

    struct PlayedSound {
        std::string clip;
        glm::vec3 position;
        float volume;
    };
    const std::vector<PlayedSound>& soundsPlayed() const { return sounds_; }
    int polls() const { return polls_; }

private:
    struct Held {
        bool down = false;
        bool releaseAfterPoll = false;  // pressed and released since the last poll
        bool pressedSincePoll = false;
    };
    struct Finger {
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};
        TouchPhase next = TouchPhase::Began;
        bool endAfterPoll = false;  // ended before its Began was reported
        TouchPhase ending = TouchPhase::Ended;
    };
    static void Press(Held& h);
    static void Release(Held& h);
    static bool Report(Held& h);
    void Finish(int fingerId, TouchPhase phase);

    HeadlessConfig config_;
    bool closeRequested_ = false;
    glm::vec2 mouse_{0.0f};
    Held buttons_[3];
    float wheel_ = 0.0f;
    std::map<int, Finger> fingers_;
    std::map<std::string, Held> keys_;
    std::string text_;
    std::vector<PlayedSound> sounds_;
    int polls_ = 0;
};

}  // namespace mv
