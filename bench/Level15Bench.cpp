#include <benchmark/benchmark.h>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "engine/input/VirtualButtons.hpp"

// The ramparts and the fortress approach: the busiest maps of the ruins (launchers, birds, pits).
namespace {

void BM_RampartLevelFrame(benchmark::State& state, const char* scene) {
    HeadlessGame game;
    game.engine->scenes().LoadScene(scene);
    VirtualButtons::Press("right");
    game.Frames(120);
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        game.engine->Frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
}
BENCHMARK_CAPTURE(BM_RampartLevelFrame, Level14, "Level14")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RampartLevelFrame, Level15, "Level15")->Unit(benchmark::kMicrosecond);

void BM_RampartLevelLoad(benchmark::State& state, const char* scene) {
    HeadlessGame game;
    for (auto _ : state) {
        game.engine->scenes().LoadScene(scene);
        game.engine->Frame(1.0 / 60.0);  // the first frame starts every component
        state.PauseTiming();
        game.engine->scenes().LoadScene("Menu");
        game.engine->Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_RampartLevelLoad, Level14, "Level14")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RampartLevelLoad, Level15, "Level15")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
