#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "engine/render/Renderer.hpp"

namespace {

// The forest level with one camera effect over it (none for "plain"), as the software renderer
// draws it at 1280x720; the cost of an effect is its frame minus the plain frame.
void BM_SoftwareLevelFrameWithEffect(benchmark::State& state, const char* effect) {
    if (effect) setenv("ZORVAN_WEATHER", effect, 1);
    else unsetenv("ZORVAN_WEATHER");
    HeadlessGame game;
    game.engine->scenes().LoadScene(effect ? "WeatherShowcase" : "Level1");
    Renderer* r = game.backend->renderer();
    for (int i = 0; i < 90; ++i) {
        game.Frames(1);
        r->DrawFrame();  // warm every raster
    }
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        r->DrawFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
    unsetenv("ZORVAN_WEATHER");
}
BENCHMARK_CAPTURE(BM_SoftwareLevelFrameWithEffect, plain, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareLevelFrameWithEffect, atrain, "atrain")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareLevelFrameWithEffect, brokenglass, "brokenglass")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareLevelFrameWithEffect, fxrain, "fxrain")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareLevelFrameWithEffect, myst, "myst")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareLevelFrameWithEffect, snow, "snow")->Unit(benchmark::kMillisecond);

// The first drawn frame once the cracked screen is on: everything it needs is made (the hitch a
// player would see when it appears).
void BM_SoftwareFirstFrameWithBrokenGlass(benchmark::State& state) {
    setenv("ZORVAN_WEATHER", "brokenglass", 1);
    for (auto _ : state) {
        state.PauseTiming();
        {
            HeadlessGame game;
            game.engine->scenes().LoadScene("WeatherShowcase");
            game.Frames(1);
            state.ResumeTiming();
            game.backend->renderer()->DrawFrame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    unsetenv("ZORVAN_WEATHER");
}
BENCHMARK(BM_SoftwareFirstFrameWithBrokenGlass)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
