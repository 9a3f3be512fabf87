// A real engine on the headless backend, with its own temporary data folder, for tests.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/engine.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace mv::test {

inline std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "moravel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

class TestEngine {
public:
    explicit TestEngine(HeadlessConfig config = {}, uint64_t seed = 1234) : dir_(MakeTempDir()) {
        auto backend = std::make_unique<HeadlessBackend>(config);
        backend_ = backend.get();
        EngineConfig ec;
        ec.dataDir = (dir_ / "data").string();
        engine_ = std::make_unique<Engine>(ec, std::move(backend));
        engine_->random().Seed(seed);
    }
    ~TestEngine() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    Engine& engine() { return *engine_; }
    SceneManager& scenes() { return engine_->scenes(); }
    HeadlessBackend& backend() { return *backend_; }
    const std::filesystem::path& dir() const { return dir_; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame();
    }
    // Runs the frames that cover `seconds` of unscaled time at 1/60 s.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    // Registers a scene and loads it: it is built at the end of the next frame.
    void Build(int index, std::function<void(Engine&)> builder, std::string name = "") {
        scenes().RegisterScene(index, std::move(name), std::move(builder));
        scenes().LoadScene(index);
        engine_->Frame();
    }

    // Destroys the engine early (for tests of what happens at shutdown).
    void Shutdown() { engine_.reset(); }

private:
    std::filesystem::path dir_;
    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

}  // namespace mv::test
