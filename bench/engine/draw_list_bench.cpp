// Cost of gathering a frame's draw list on the engine side: the 3D scene (culling, model
// matrices) with one camera, and the course-like canvas. The headless backend draws
// nothing, so these call the gathering directly, as a drawing backend's frame does.
//
//   build/bench/engine_bench --benchmark_filter=DrawList
#include "bench_scenes.h"

#include "platform/render/draw_list.h"
#include "platform/render/world_draw.h"
#include "platform/ui/canvas.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WorldDrawList(benchmark::State& state) {
    const int renderers = static_cast<int>(state.range(0));
    mv::bench::BenchEngine bench([&](mv::Engine& e) { mv::bench::BuildMeshField(e, renderers); });
    if (!bench.ok()) return state.SkipWithError("no temporary data folder");
    mv::DrawList list;
    for (auto _ : state) {
        mv::BuildWorldDrawList(bench.engine(), list);
        benchmark::DoNotOptimize(list.cameras.data());
    }
    state.counters["drawn"] = list.cameras.empty() ? 0.0 : static_cast<double>(list.cameras[0].meshes.size());
}

void BM_CanvasDrawList(benchmark::State& state) {
    mv::bench::BenchEngine bench([](mv::Engine& e) { mv::bench::BuildCourseCanvas(e); });
    if (!bench.ok()) return state.SkipWithError("no temporary data folder");
    mv::DrawList list;
    for (auto _ : state) {
        bench.engine().canvas().BuildDrawList(list);
        benchmark::DoNotOptimize(list.canvas.data());
    }
    state.counters["items"] = static_cast<double>(list.canvas.size());
}

BENCHMARK(BM_WorldDrawList)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
