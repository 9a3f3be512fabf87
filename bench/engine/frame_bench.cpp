// Cost of one headless frame with a busy scene: objects with an Update hook and running
// tweens, alone and with a course-like canvas under a still pointer. Reported as time per
// Engine::Frame().
//
//   build/bench/engine_bench --benchmark_filter=HeadlessFrame
#include "bench_scenes.h"

#include "platform/core/tween.h"
#include "platform/ui/canvas.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HeadlessFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    mv::bench::BenchEngine bench([&](mv::Engine& e) { mv::bench::BuildBusyScene(e, objects, tweens); });
    if (!bench.ok()) return state.SkipWithError("no temporary data folder");
    for (auto _ : state) bench.engine().Frame();
    state.counters["objects"] = objects;
    state.counters["tweens"] = static_cast<double>(bench.engine().tweens().running());
}

// The same scene with a main camera, about 300 widgets (45 shown) and the pointer resting
// on a button.
void BM_HeadlessFrameWithCanvas(benchmark::State& state) {
    glm::vec2 pointer{0.0f};
    mv::bench::BenchEngine bench([&](mv::Engine& e) {
        mv::bench::BuildBusyScene(e, 1000, 200);
        mv::bench::BuildMainCamera(e);
        pointer = mv::bench::BuildCourseCanvas(e);
    });
    if (!bench.ok()) return state.SkipWithError("no temporary data folder");
    bench.backend().SetPointer(pointer);
    bench.engine().Frame();
    for (auto _ : state) bench.engine().Frame();
    state.counters["tweens"] = static_cast<double>(bench.engine().tweens().running());
    state.counters["overUI"] = bench.engine().canvas().IsPointerOverUI();
}

BENCHMARK(BM_HeadlessFrame)->Args({1000, 200})->Args({0, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrameWithCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
