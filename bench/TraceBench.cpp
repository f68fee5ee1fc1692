#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessGame.hpp"
#include "app/RunTrace.hpp"
#include "engine/input/VirtualButtons.hpp"

namespace {

// A Level1 frame with and without the trace line written after it (to /dev/null): the
// difference is what --trace costs per frame.
void BM_Level1FrameTraced(benchmark::State& state) {
    const bool traced = state.range(0) != 0;
    HeadlessGame game;
    game.engine->scenes().LoadScene("Level1");
    VirtualButtons::Press("right");
    game.Frames(120);
    RunTrace trace;
    std::string error;
    if (traced && !trace.Open("/dev/null", error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        game.engine->Frame(1.0 / 60.0);
        game.backend->Render();
        trace.Frame(*game.engine);
    }
}
BENCHMARK(BM_Level1FrameTraced)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The trace line alone.
void BM_TraceLine(benchmark::State& state) {
    HeadlessGame game;
    game.engine->scenes().LoadScene("Level1");
    game.Frames(60);
    std::string line;
    RunTrace trace;
    for (auto _ : state) {
        trace.FormatLine(*game.engine, line);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_TraceLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
