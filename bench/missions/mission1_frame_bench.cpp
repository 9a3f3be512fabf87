// Frame cost of mission 1's scene at its heavier views, beside the cell scene's overview, at
// 1280×720 on the desktop backend (offscreen where there is no display), waiting for the
// GPU every frame. Mission1/V: V 0 the opening view into the nucleus, 1 the ribosome on the
// messenger RNA during the synthesis, 2 the signal-recognition game over the rough ER, 3 the
// enzyme game over the Golgi apparatus, 4 the coated vesicles. The views follow each other
// as in a run (each starts from the state the one before left), so run them in order:
//
//   build/bench/mission_frame_bench --benchmark_min_time=2 --benchmark_repetitions=3
#include "app/app.h"
#include "missions/mission1_manager.h"
#include "platform/backend/gl/renderer.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

struct Setup {
    std::unique_ptr<moravel::App> app;
    mv::SdlBackend* backend = nullptr;
    moravel::Mission1Manager* mission = nullptr;
    int view = -1;
};

void Frames(Setup& s, int n) {
    for (int i = 0; i < n; ++i) s.app->engine().Frame();
}

// One app per scene: 1 the English cell scene, 7 the English mission 1.
Setup& Get(int scene) {
    static std::unique_ptr<Setup> setups[2];
    std::unique_ptr<Setup>& setup = setups[scene == 1 ? 0 : 1];
    if (setup) return *setup;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setup = std::make_unique<Setup>();
    moravel::AppOptions options;
    options.contentDir = MORAVEL_CONTENT_DIR;
    options.settingsFile = options.contentDir + "/settings.json";
    options.dataDir = (std::filesystem::temp_directory_path() / ("moravel-mission-bench-" + std::to_string(scene))).string();
    mv::SdlOptions sdl;
    sdl.width = 1280;
    sdl.height = 720;
    sdl.vsync = false;
    sdl.fixedStep = true;
    sdl.contentDir = options.contentDir;
    auto backend = std::make_unique<mv::SdlBackend>(sdl);
    std::string error;
    if (!backend->Start(error)) {
        std::fprintf(stderr, "desktop backend: %s\n", error.c_str());
        std::exit(1);
    }
    setup->backend = backend.get();
    setup->app = std::make_unique<moravel::App>(options, std::move(backend));
    setup->app->engine().scenes().LoadScene(scene);
    Frames(*setup, 30);
    if (auto* o = setup->app->engine().scenes().FindNamed("Mission1Manager"))
        setup->mission = o->GetComponent<moravel::Mission1Manager>();
    return *setup;
}

// Puts the mission at a view through its own operations, as a run would (not timed).
void Show(Setup& s, int view) {
    auto& m = *s.mission;
    if (s.view == view) return;
    s.view = view;
    auto pose = [&](glm::vec3 at, glm::vec3 angles) {
        if (auto* camera = m.mainCamera.get()) {
            camera->transform.localPosition = at;
            camera->transform.setLocalEulerAngles(angles);
        }
    };
    switch (view) {
        case 0: Frames(s, 300); break;  // the opening move ends
        case 1:
            m.currentStep = 5;
            m.NextStep();  // the ribosome found: the carriers and sites show
            Frames(s, 240);
            break;
        case 2:
            m.currentStep = 7;
            m.OpenMessage3Panel(false);  // the signal-recognition game starts
            m.PauseGame(false);
            pose({21.15f, -7.58f, 48.05f}, {0.0f, 348.46f, 0.0f});
            Frames(s, 360);  // ribosomes falling
            break;
        case 3:
            m.currentStep = 11;
            m.NextStep();
            Frames(s, 130);
            m.CloseMessagesPanel(5);  // the enzyme game starts
            m.PauseGame(false);
            Frames(s, 600);  // enzymes and receptors on their way
            break;
        default:
            m.currentStep = 13;
            m.FinishClatrinaMinigame();
            Frames(s, 200);
            break;
    }
}

void CellOverview(benchmark::State& state) {
    Setup& s = Get(1);
    s.backend->MakeCurrent();
    for (auto _ : state) {
        s.app->engine().Frame();
        s.backend->Finish();
    }
    state.counters["meshCalls"] = s.backend->renderer().stats().meshDrawCalls;
}

void Mission1(benchmark::State& state) {
    Setup& s = Get(7);
    s.backend->MakeCurrent();
    if (!s.mission) {
        state.SkipWithError("no Mission1Manager in build index 7");
        return;
    }
    Show(s, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.app->engine().Frame();
        s.backend->Finish();
    }
    state.counters["meshCalls"] = s.backend->renderer().stats().meshDrawCalls;
}

}  // namespace

BENCHMARK(CellOverview)->Unit(benchmark::kMillisecond);
// The views in the order a run reaches them: each one's state builds on the one before.
BENCHMARK(Mission1)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
