#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/render/Renderer.hpp"

namespace {

void BM_Level1Frame(benchmark::State& state) {
    HeadlessGame game;
    game.engine->scenes().LoadScene("Level1");
    VirtualButtons::Press("right");
    game.Frames(120);
    if (std::getenv("ZORVAN_ALLOC_TRACE")) {
        alloc_counter::TraceNext(4);
        game.engine->Frame(1.0 / 60.0);
        alloc_counter::TraceNext(0);
    }
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        game.engine->Frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
}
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
