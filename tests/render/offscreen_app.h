// The whole app on an offscreen desktop backend of a given size and text size, with a fresh
// data folder and the course server pointed at a closed local port, for the layout tests.
#pragma once

#include "render/layout_probe.h"
#include "render/render_fixture.h"

#include "app/app.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace mv::test {

template <class Param>
class OffscreenAppTest : public ::testing::TestWithParam<Param> {
protected:
    // `language` is the device's language code ("en", "pt", "es").
    void StartApp(glm::ivec2 size, int textScale, const std::string& language) {
        size_ = size;
        UseOffscreenVideoWithoutDisplay();
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("moravel-layout-" + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "data");
        const std::string closed =
            "http://127.0.0.1:" + std::to_string(moravel::testsupport::UnusedLoopbackPort()) + "/";
        std::ofstream(root_ / "settings.json")
            << "{\"serverURL\": \"" << closed << "Moravel/webservices/\", "
            << "\"probeURL\": \"" << closed << "\", \"analyticsBaseURL\": \"" << closed << "analytics/\"}";
        moravel::AppOptions o;
        o.dataDir = (root_ / "data").string();
        o.contentDir = MORAVEL_SOURCE_DIR "/content";
        o.settingsFile = (root_ / "settings.json").string();
        o.deviceLanguage = language;
        o.width = size.x;
        o.height = size.y;
        o.textScale = textScale;
        SdlOptions sdl;
        sdl.width = size.x;
        sdl.height = size.y;
        sdl.vsync = false;
        sdl.fixedStep = true;
        sdl.contentDir = o.contentDir;
        auto backend = std::make_unique<SdlBackend>(sdl);
        std::string error;
        ASSERT_TRUE(backend->Start(error)) << error;
        app_ = std::make_unique<moravel::App>(o, std::move(backend));
        probe_ = std::make_unique<LayoutProbe>(engine());
    }
    // Loads the scene and lets it settle; false when the scene moved on by itself.
    bool LoadScene(int index) {
        engine().scenes().LoadScene(index);
        for (int i = 0; i < 10 && engine().scenes().activeSceneIndex() != index; ++i) engine().Frame();
        Frames(5);
        return engine().scenes().activeSceneIndex() == index;
    }
    void TearDown() override {
        probe_.reset();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    Engine& engine() { return app_->engine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Frame();
    }
    glm::vec2 Screen() { return glm::vec2(size_); }

    std::filesystem::path root_;
    std::unique_ptr<moravel::App> app_;
    std::unique_ptr<LayoutProbe> probe_;
    glm::ivec2 size_{0};
};

}  // namespace mv::test
