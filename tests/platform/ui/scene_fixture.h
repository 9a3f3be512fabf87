// A real engine on the headless backend, for the scene-service tests: objects are made in
// the real scene manager. Tests either run whole frames with scripted input, or feed one
// frame of input to Input and call a single service, to look at one step alone.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace mv::testing {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        dataDir_ =
            std::filesystem::temp_directory_path() / ("mv-scene-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataDir_);
        auto backend = std::make_unique<HeadlessBackend>();
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(EngineConfig{dataDir_.string(), dataDir_.string()}, std::move(backend));
    }
    ~SceneTest() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    Engine& engine() { return *engine_; }
    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        return engine_->scenes().CreateObject(name, parent);
    }
    void SetScreen(int w, int h) { backend_->SetScreenSize({w, h}); }
    // Runs awake and start of what was created, as a frame would.
    void Awake() { engine_->scenes().AwakeAndStart(); }

    // Feeds one frame of pointer input to Input (position in screen pixels, bottom-left).
    void Pointer(glm::vec2 at, bool held) {
        InputState s;
        s.mousePosition = at;
        s.mouseHeld[0] = held;
        engine_->input().BeginFrame(s, 1.0f / 60.0f);
    }

    HeadlessBackend* backend_ = nullptr;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace mv::testing
