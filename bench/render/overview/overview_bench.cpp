// Frame cost and draw calls of the cell scene's overview (the view a learner gets when the
// scene opens) at 1280×720, drawn by the desktop backend (offscreen where there is no
// display), waiting for the GPU every frame. Overview/I/A: I 1 draws repeated meshes
// instanced, 0 one call per mesh; A 0 no smoothing, 1 the default (multisampling on a GPU,
// the edge pass on a software rasteriser), 2 the edge pass. Interleave them to compare in
// one run:
//
//   build/bench/render_overview_bench --benchmark_min_time=2 --benchmark_repetitions=4
//       --benchmark_enable_random_interleaving=true
//
// Against a build of an older commit: bench/render/overview/against_build.sh OTHER_BUILD.
#include "app/app.h"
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
};

Setup& Get(int smoothing) {
    static std::unique_ptr<Setup> setups[3];
    std::unique_ptr<Setup>& setup = setups[smoothing];
    if (setup) return *setup;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setup = std::make_unique<Setup>();
    moravel::AppOptions options;
    options.contentDir = MORAVEL_CONTENT_DIR;
    options.settingsFile = options.contentDir + "/settings.json";
    options.dataDir = (std::filesystem::temp_directory_path() / "moravel-overview-bench").string();
    mv::SdlOptions sdl;
    sdl.width = 1280;
    sdl.height = 720;
    sdl.vsync = false;
    sdl.fixedStep = true;
    sdl.contentDir = options.contentDir;
    const mv::AntiAliasing modes[] = {mv::AntiAliasing::Off, mv::AntiAliasing::Auto, mv::AntiAliasing::EdgePass};
    sdl.antiAliasing = modes[smoothing];
    auto backend = std::make_unique<mv::SdlBackend>(sdl);
    std::string error;
    if (!backend->Start(error)) {
        std::fprintf(stderr, "desktop backend: %s\n", error.c_str());
        std::exit(1);
    }
    setup->backend = backend.get();
    setup->app = std::make_unique<moravel::App>(options, std::move(backend));
    // The English cell scene, settled (the scene's own start-up work is not timed).
    setup->app->engine().scenes().LoadScene(1);
    for (int i = 0; i < 30; ++i) setup->app->engine().Frame();
    return *setup;
}

void Overview(benchmark::State& state) {
    Setup& s = Get(static_cast<int>(state.range(1)));
    s.backend->MakeCurrent();
    s.backend->renderer().world().SetInstancing(state.range(0) != 0);
    for (auto _ : state) {
        s.app->engine().Frame();
        s.backend->Finish();
    }
    state.counters["meshCalls"] = s.backend->renderer().stats().meshDrawCalls;
    state.counters["quadCalls"] = s.backend->renderer().stats().quadDrawCalls;
}

}  // namespace

BENCHMARK(Overview)->Args({0, 1})->Args({1, 1})->Args({1, 2})->Args({1, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
