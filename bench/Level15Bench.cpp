#include <benchmark/benchmark.h>

#include "HeadlessGame.hpp"
#include "LevelFrames.hpp"

// The ramparts and the fortress approach: the busiest maps of the ruins (launchers, birds, pits).
namespace {

void BM_RampartLevelFrame(benchmark::State& state, const char* scene) { MeasureLevelFrames(state, scene); }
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
