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

// A fresh folder with a data folder and a settings file that point the course server, the
// probe and the analytics at a closed local port.
inline std::filesystem::path MakeClosedFolder(const std::string& prefix) {
    std::random_device rd;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()));
    std::filesystem::create_directories(root / "data");
    const std::string closed = "http://127.0.0.1:" + std::to_string(moravel::testsupport::UnusedLoopbackPort()) + "/";
    std::ofstream(root / "settings.json")
        << "{\"serverURL\": \"" << closed << "Moravel/webservices/\", "
        << "\"probeURL\": \"" << closed << "\", \"analyticsBaseURL\": \"" << closed << "analytics/\"}";
    return root;
}

// The app on that folder with the offscreen desktop backend (the backend's own size when
// `size` is zero; `textScale` 0 keeps the stored text size); null with `error` when the
// backend does not start. `backend` receives the backend, for reading the frame.
inline std::unique_ptr<moravel::App> StartOffscreenApp(const std::filesystem::path& root, glm::ivec2 size,
                                                       int textScale, const std::string& language, SdlBackend** backend,
                                                       std::string& error) {
    UseOffscreenVideoWithoutDisplay();
    moravel::AppOptions o;
    o.dataDir = (root / "data").string();
    o.contentDir = MORAVEL_SOURCE_DIR "/content";
    o.settingsFile = (root / "settings.json").string();
    o.deviceLanguage = language;
    o.textScale = textScale;
    SdlOptions sdl;
    if (size.x > 0) {
        o.width = sdl.width = size.x;
        o.height = sdl.height = size.y;
    }
    sdl.vsync = false;
    sdl.fixedStep = true;
    sdl.contentDir = o.contentDir;
    auto made = std::make_unique<SdlBackend>(sdl);
    if (!made->Start(error)) return nullptr;
    if (backend) *backend = made.get();
    return std::make_unique<moravel::App>(o, std::move(made));
}

template <class Param>
class OffscreenAppTest : public ::testing::TestWithParam<Param> {
protected:
    // `language` is the device's language code ("en", "pt", "es"); `server`, when given, is the
    // course server's base URL the app talks to instead of the closed port.
    void StartApp(glm::ivec2 size, int textScale, const std::string& language, const std::string& server = "") {
        size_ = size;
        root_ = MakeClosedFolder("moravel-layout-");
        if (!server.empty())
            std::ofstream(root_ / "settings.json") << "{\"serverURL\": \"" << server << "\", \"probeURL\": \"" << server
                                                   << "\", \"analyticsBaseURL\": \"" << server << "\"}";
        std::string error;
        app_ = StartOffscreenApp(root_, size, textScale, language, nullptr, error);
        ASSERT_TRUE(app_) << error;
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
