// Cost of building the procedural cell (run on every load of a cell scene) and of its
// heaviest mesh operation, the half-cut with ring-shaped caps.
#include "explorer/cell_model/cell_model.h"
#include "platform/render/mesh_clip.h"
#include "platform/render/primitives.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildCellModel(benchmark::State& state) {
    std::size_t triangles = 0;
    for (auto _ : state) {
        moravel::CellModel cell = moravel::BuildCellModel();
        triangles = cell.TriangleCount();
        benchmark::DoNotOptimize(cell);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BuildCellModel)->Unit(benchmark::kMillisecond);

void BM_HalfCutShell(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    const mv::Mesh wall = mv::Shell(mv::UvSphere(3.0f, segments, segments / 2), 0.05f);
    for (auto _ : state) benchmark::DoNotOptimize(mv::HalfCut(wall, glm::vec3(0.0f), {0, 0, 1}));
    state.counters["inputTriangles"] = static_cast<double>(mv::TriangleCount(wall));
}
BENCHMARK(BM_HalfCutShell)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
