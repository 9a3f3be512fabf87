// Cost of one headless frame with a busy scene: objects with an Update hook and running
// tweens. Reported as time per Engine::Frame().
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_manager.h"
#include "platform/core/tween.h"
#include "platform/engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

class Spinner : public mv::Component {
public:
    void Update() override { transform().Rotate({0.0f, 1.0f, 0.0f}); }
};

void BM_HeadlessFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    std::string dir = (std::filesystem::temp_directory_path() / "moravel-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        mv::Engine engine({dir, ""}, std::make_unique<mv::HeadlessBackend>());
        engine.scenes().RegisterScene(0, "bench", [&](mv::Engine& e) {
            auto& scenes = e.scenes();
            for (int i = 0; i < objects; ++i) {
                // Some depth, as in a real scene: groups of ten under a parent.
                auto& group = scenes.CreateObject("group" + std::to_string(i / 10));
                group.CreateChild("spinner").AddComponent<Spinner>();
            }
            for (int i = 0; i < tweens; ++i) {
                auto& panel = scenes.CreateObject("panel" + std::to_string(i));
                e.tweens().MoveLocal(panel, {800.0f, 0.0f, 0.0f}, 0.3f).SetEase(mv::Ease::InOutQuad).SetLoops(-1, mv::LoopType::Yoyo);
            }
        });
        engine.scenes().LoadScene(0);
        engine.Frame();
        for (auto _ : state) engine.Frame();
        state.counters["objects"] = objects;
        state.counters["tweens"] = static_cast<double>(engine.tweens().running());
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_HeadlessFrame)->Args({1000, 200})->Args({0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
