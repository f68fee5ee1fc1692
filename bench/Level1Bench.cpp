#include <benchmark/benchmark.h>


#include "HeadlessGame.hpp"
#include "LevelFrames.hpp"
#include "engine/render/Renderer.hpp"

namespace {

void BM_Level1Frame(benchmark::State& state) { MeasureLevelFrames(state, "Level1"); }
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

void BM_Level1SceneLoad(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) {
        game.engine->scenes().LoadScene("Level1");
        game.engine->Frame(1.0 / 60.0);  // the first frame starts every component
        state.PauseTiming();
        game.engine->scenes().LoadScene("Menu");
        game.engine->Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Level1SceneLoad)->Unit(benchmark::kMillisecond);

// The same with its first frame drawn (software, 1280x720): every raster the level shows at
// the start, and those it readies for later, are made here.
void BM_Level1SceneLoadDrawn(benchmark::State& state) {
    HeadlessGame game;
    Renderer* r = game.backend->renderer();
    int rasters = 0;
    for (auto _ : state) {
        game.engine->scenes().LoadScene("Level1");
        game.engine->Frame(1.0 / 60.0);
        r->DrawFrame();
        rasters = r->stats().rasterised;
        state.PauseTiming();
        game.engine->scenes().LoadScene("Menu");
        game.engine->Frame(1.0 / 60.0);
        r->DrawFrame();
        state.ResumeTiming();
    }
    state.counters["rasters"] = rasters;
}
BENCHMARK(BM_Level1SceneLoadDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
