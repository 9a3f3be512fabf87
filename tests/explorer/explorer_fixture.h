// The real app on the headless backend, with the cell scene loaded, for tests of the
// explorer: the orbit rig, the organelles and the content panels as the learner meets them.
#pragma once

#include "app/app.h"
#include "app/command_line.h"
#include "platform/backend/headless/headless_backend.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace mv {
class Engine;
class GameObject;
class RecordingTransport;
}  // namespace mv

namespace moravel {
class ManagerCell;
class MouseOrbit;
class FocusOrganele;
}  // namespace moravel

namespace moravel::testing {

class ExplorerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the app (touch: a handheld device), runs `prepare` on the engine before the
    // cell scene of `language` loads, and runs until that scene has started.
    void Start(int language = 0, bool touch = false, std::function<void(mv::Engine&)> prepare = {});
    // Ends the app and starts it again on the same data folder (prefs kept).
    void Restart(int language = 0, std::function<void(mv::Engine&)> prepare = {});

    mv::Engine& engine();
    // What the app has sent since Start, as the scenario runner's `http` command sees it.
    mv::RecordingTransport& sent() { return *recorder_; }
    mv::HeadlessBackend& input() { return *backend_; }
    ManagerCell& cell();
    MouseOrbit& orbit();
    mv::GameObject& Object(const std::string& name);
    FocusOrganele& Organelle(const std::string& name);

    void Frames(int n);
    void Seconds(double s);
    // Screen pixels of the object's collider centre (or widget centre).
    glm::vec2 ScreenPoint(const std::string& name);
    // Pointer down and up on the spot, a frame apart, then one frame more.
    void Tap(glm::vec2 at);
    void TapObject(const std::string& name) { Tap(ScreenPoint(name)); }
    // Presses and releases a UI button the way a learner does.
    void Click(const std::string& name) { TapObject(name); }
    // Press at `from`, move in `steps` frames to `to`, release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10);

    std::filesystem::path root_;
    AppOptions options_;
    mv::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<App> app_;
    std::shared_ptr<mv::RecordingTransport> recorder_;
};

}  // namespace moravel::testing
