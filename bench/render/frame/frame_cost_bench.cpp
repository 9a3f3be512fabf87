// Frame cost of the engine drawing N meshes (scene walk, culling, sorting, canvas labels,
// the renderer's offscreen target) against the bare loop drawing the same meshes with the
// same shaders in the same process and context. Both wait for the GPU every frame.
//
//   build/bench/render_frame_bench --benchmark_min_time=2
// Compare Engine/N with Bare/N; offscreen (llvmpipe) where there is no display.
#include "platform/backend/gl/bare_mesh_loop.h"
#include "platform/backend/gl/renderer.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/world_draw.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

constexpr int kWidth = 1024, kHeight = 576;

// Members are destroyed in reverse order, so the bare loop goes while the engine, which owns the
// backend behind the raw pointer, still exists.
struct Setup {
    std::unique_ptr<mv::Engine> engine;
    mv::SdlBackend* backend = nullptr;
    mv::BareMeshLoop bare;
    mv::DrawList gathered;  // the engine's own draw list, drawn by the bare loop
};

// N shapes on a grid in front of the camera, one in ten transparent, and a few labels.
void BuildScene(mv::Engine& engine, int n) {
    auto& scenes = engine.scenes();
    auto& cam = scenes.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, -30};
    auto* camera = cam.AddComponent<mv::Camera>();
    camera->clearFlags = mv::CameraClearFlags::SolidColor;
    auto& sun = scenes.CreateObject("Light");
    sun.transform.setEulerAngles({50, -30, 0});
    sun.AddComponent<mv::Light>();

    const mv::MeshPtr shapes[] = {std::make_shared<mv::Mesh>(mv::UvSphere(0.5f, 16, 8)),
                                  std::make_shared<mv::Mesh>(mv::Capsule(0.3f, 0.6f, 16, 4)),
                                  std::make_shared<mv::Mesh>(mv::Torus(0.4f, 0.15f, 16, 8))};
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int i = 0; i < n; ++i) {
        auto& o = scenes.CreateObject("shape" + std::to_string(i));
        // With n = 200 the side is 15, so columns are 2 apart and rows 1.2: shape 16 is in column
        // 1, row 1, at x = (1 - 7.5) * 2 = -13 and y = (1 - 7.5) * 1.2 = -7.8.
        const float x = (i % side - side / 2.0f) * (30.0f / side), y = (i / side - side / 2.0f) * (18.0f / side);
        o.transform.localPosition = {x, y, (i % 7) * 0.5f};
        o.transform.setEulerAngles({float(i * 37 % 360), float(i * 11 % 360), 0});
        const float alpha = i % 10 == 0 ? 0.5f : 1.0f;
        auto material = std::make_shared<mv::Material>(glm::vec4(0.3f + (i % 5) * 0.15f, 0.5f, 0.8f, alpha));
        o.AddComponent<mv::MeshRenderer>(shapes[i % 3], material);
    }
    // The labels add to the engine's figure alone: the bare loop is handed a camera's meshes and
    // the light, not the canvas.
    for (int i = 0; i < 6; ++i) {
        auto& o = scenes.CreateObject("label" + std::to_string(i));
        auto* rect = o.AddComponent<mv::RectTransform>();
        rect->sizeDelta = {400, 40};
        rect->setAnchoredPosition({0, -250 + i * 90.0f});
        auto* label = o.AddComponent<mv::Label>();
        label->text = "Mitocôndria <color=#ffcc00>α→β</color> " + std::to_string(i);
        label->fontSize = 24;
    }
}

// Builds the window, engine and scene for a size on first use and returns the same Setup
// afterwards. Google Benchmark may enter a function several times while it settles the iteration
// count, and Engine and Bare must share one scene per size. A failed start ends the process, so a
// half-built Setup is not handed out.
Setup& Get(int n) {
    static std::map<int, std::unique_ptr<Setup>> setups;
    auto& slot = setups[n];
    if (slot) return *slot;
    // This has to come before the backend starts. The final 0 keeps an SDL_VIDEODRIVER already set
    // in the environment.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    slot = std::make_unique<Setup>();
    mv::SdlOptions options;
    options.width = kWidth;
    options.height = kHeight;
    // With vsync on, waiting for the display would hide the cost of the frame.
    options.vsync = false;
    options.fixedStep = true;
    auto backend = std::make_unique<mv::SdlBackend>(options);
    std::string error;
    if (!backend->Start(error)) {
        std::fprintf(stderr, "desktop backend: %s\n", error.c_str());
        std::exit(1);
    }
    slot->backend = backend.get();
    const auto data = std::filesystem::temp_directory_path() / "moravel-frame-bench";
    slot->engine = std::make_unique<mv::Engine>(mv::EngineConfig{data.string(), ""}, std::move(backend));
    slot->engine->scenes().RegisterScene(0, "bench", [n](mv::Engine& e) { BuildScene(e, n); });
    slot->engine->scenes().LoadScene(0);
    // The first frames run here, outside the timed loops, and the draw list is gathered after
    // them.
    for (int i = 0; i < 3; ++i) slot->engine->Frame();
    mv::BuildWorldDrawList(*slot->engine, slot->gathered);
    // The bare loop takes the GL dialect and smoothing that the backend reports, so the two sides
    // do not differ in these settings.
    if (!slot->bare.Init(slot->backend->embeddedGl() ? mv::GlDialect::Embedded : mv::GlDialect::Desktop,
                         slot->backend->antiAliasing(), error)) {
        std::fprintf(stderr, "bare loop: %s\n", error.c_str());
        std::exit(1);
    }
    return *slot;
}

void Engine(benchmark::State& state) {
    Setup& s = Get(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.engine->Frame();
        s.backend->Finish();
    }
    // Counted from the list gathered at setup, not from the timed frames; at(0) throws if that
    // list has no camera.
    state.counters["drawn"] = static_cast<double>(s.gathered.cameras.at(0).meshes.size());
    state.counters["meshCalls"] = s.backend->renderer().stats().meshDrawCalls;
    state.counters["quadCalls"] = s.backend->renderer().stats().quadDrawCalls;
}

void Bare(benchmark::State& state) {
    Setup& s = Get(static_cast<int>(state.range(0)));
    const mv::DrawCamera& camera = s.gathered.cameras.at(0);
    s.backend->MakeCurrent();  // each size has its own window and context
    // The stored list is drawn again each time, so walking the scene, culling and sorting stay out
    // of this figure. Present is called here because no engine frame runs in this loop.
    for (auto _ : state) {
        s.bare.Draw(camera, s.gathered.light, {kWidth, kHeight});
        s.backend->Present();
        s.backend->Finish();
    }
    state.counters["drawn"] = static_cast<double>(camera.meshes.size());
}

}  // namespace

// The arguments are shape counts. Get builds a size on demand, so either benchmark can be run
// without the other.
BENCHMARK(Engine)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Bare)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
