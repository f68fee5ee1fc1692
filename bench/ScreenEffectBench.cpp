#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "PresentFinished.hpp"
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

// The same through SDL's accelerated GL renderer (SDL_VIDEODRIVER=offscreen: EGL, no display):
// our CPU share of a frame, from walking the scene to SDL's flush of its command queue. The
// effect's cost is again its frame minus the plain one.
void BM_AcceleratedLevelFrameWithEffect(benchmark::State& state, const char* effect) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (effect) setenv("ZORVAN_WEATHER", effect, 1);
    else unsetenv("ZORVAN_WEATHER");
    HeadlessGame game(true, true);
    Renderer* r = game.backend->renderer();
    if (!r || r->software()) {
        state.SkipWithError("no accelerated renderer here");
        unsetenv("ZORVAN_WEATHER");
        return;
    }
    game.engine->scenes().LoadScene(effect ? "WeatherShowcase" : "Level1");
    for (int i = 0; i < 90; ++i) {
        game.Frames(1);
        r->DrawFrame();
        PresentFinished(r->sdl());
    }
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        r->DrawFrame();
        SDL_RenderFlush(r->sdl());
        ++frames;
        // Presenting waits for the GL driver's own threads: not ours, so not timed.
        state.PauseTiming();
        PresentFinished(r->sdl());
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
    unsetenv("ZORVAN_WEATHER");
}
BENCHMARK_CAPTURE(BM_AcceleratedLevelFrameWithEffect, plain, nullptr)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_AcceleratedLevelFrameWithEffect, atrain, "atrain")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_AcceleratedLevelFrameWithEffect, brokenglass, "brokenglass")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_AcceleratedLevelFrameWithEffect, fxrain, "fxrain")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_AcceleratedLevelFrameWithEffect, myst, "myst")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_AcceleratedLevelFrameWithEffect, snow, "snow")->Unit(benchmark::kMillisecond)->Iterations(300);

// The first drawn frame of the level, with the cracked screen on and without: everything the
// frame needs is made then (the hitch a player would see); the difference is the effect's.
void BM_SoftwareFirstFrame(benchmark::State& state, const char* effect) {
    if (effect) setenv("ZORVAN_WEATHER", effect, 1);
    for (auto _ : state) {
        state.PauseTiming();
        {
            HeadlessGame game;
            game.engine->scenes().LoadScene(effect ? "WeatherShowcase" : "Level1");
            game.Frames(1);
            state.ResumeTiming();
            game.backend->renderer()->DrawFrame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    unsetenv("ZORVAN_WEATHER");
}
BENCHMARK_CAPTURE(BM_SoftwareFirstFrame, plain, nullptr)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SoftwareFirstFrame, brokenglass, "brokenglass")->Unit(benchmark::kMillisecond)->Iterations(3);

// Rasterising the cracked screen's big pattern at about 1280x720 (each time at a new size, so
// nothing is reused): the work its first frame would do.
void BM_RasteriseBrokenGlass(benchmark::State& state) {
    HeadlessGame game(false);
    std::string error;
    ImageHandle art = game.backend->renderer()->LoadImage("art/fx/screen/BrokenGlass.svg", error);
    int i = 0;
    for (auto _ : state) {
        const int w = 1280 + (i++ % 16);
        benchmark::DoNotOptimize(art->CpuRasterForPart(SDL_FRect{0.5f, 0.5f, 0.5f, 0.5f}, w, 720));
    }
}
BENCHMARK(BM_RasteriseBrokenGlass)->Unit(benchmark::kMillisecond);

// Building the level with the cracked screen on (what its raster adds to the load).
void BM_LoadWithEffect(benchmark::State& state, const char* effect) {
    if (effect) setenv("ZORVAN_WEATHER", effect, 1);
    for (auto _ : state) {
        state.PauseTiming();
        {
            HeadlessGame game;
            state.ResumeTiming();
            game.engine->scenes().LoadScene(effect ? "WeatherShowcase" : "Level1");
            game.Frames(1);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    unsetenv("ZORVAN_WEATHER");
}
BENCHMARK_CAPTURE(BM_LoadWithEffect, plain, nullptr)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LoadWithEffect, brokenglass, "brokenglass")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
