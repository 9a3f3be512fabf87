// What keyboard use costs: the canvas's focus order over a course-like canvas (what a Tab
// press computes), and a whole frame while a control holds the keyboard focus (the canvas
// then checks every frame that the control is still in reach) against one without.
//
//   build/bench/engine_bench --benchmark_filter=Keyboard
#include "bench_scenes.h"

#include "platform/ui/canvas.h"

#include <benchmark/benchmark.h>

namespace {

void Press(mv::bench::BenchEngine& bench, const std::string& key) {
    bench.backend().HoldKey(key);
    bench.engine().Frame();
    bench.backend().ReleaseKey(key);
    bench.engine().Frame();
}

void BM_KeyboardFocusOrder(benchmark::State& state) {
    mv::bench::BenchEngine bench([](mv::Engine& e) { mv::bench::BuildCourseCanvas(e); });
    if (!bench.ok()) return state.SkipWithError("no temporary data folder");
    size_t controls = 0;
    for (auto _ : state) controls = bench.engine().canvas().FocusOrder().size();
    state.counters["controls"] = static_cast<double>(controls);
}

void BM_KeyboardFrameWithFocus(benchmark::State& state) {
    const bool focused = state.range(0) != 0;
    mv::bench::BenchEngine bench([](mv::Engine& e) {
        mv::bench::BuildMainCamera(e);
        mv::bench::BuildCourseCanvas(e);
    });
    if (!bench.ok()) return state.SkipWithError("no temporary data folder");
    if (focused) Press(bench, "tab");
    for (auto _ : state) bench.engine().Frame();
    state.counters["focused"] = bench.engine().canvas().keyboardSelection() != nullptr;
}

BENCHMARK(BM_KeyboardFocusOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyboardFrameWithFocus)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
