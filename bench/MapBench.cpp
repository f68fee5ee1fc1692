#include <benchmark/benchmark.h>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "core/UserData.hpp"
#include "engine/render/Renderer.hpp"

namespace {

// "MapSelection" built and through its first frame (every button laid out).
void BM_MapSceneLoad(benchmark::State& state) {
    HeadlessGame game;
    UserData::Instance()->lastedLevel = 12;
    for (auto _ : state) {
        game.engine->scenes().LoadScene("MapSelection");
        game.engine->Frame(1.0 / 60.0);
        state.PauseTiming();
        game.engine->scenes().LoadScene("Menu");
        game.engine->Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapSceneLoad)->Unit(benchmark::kMillisecond);

// The longest unlock animation (after a first win of level 6), every frame drawn by the
// software renderer: one iteration is the whole animation.
constexpr int kAnimationFrames = 480;
void BM_MapUnlockAnimationSoftware(benchmark::State& state) {
    HeadlessGame game;
    Renderer* renderer = game.backend->renderer();
    for (auto _ : state) {
        state.PauseTiming();
        UserData* user = UserData::Instance();
        user->lastedLevel = user->currentLevel = 6;
        user->isRecentWin = true;
        game.engine->scenes().LoadScene("MapSelection");
        game.engine->Frame(1.0 / 60.0);
        if (renderer) renderer->DrawFrame();
        state.ResumeTiming();
        for (int i = 0; i < kAnimationFrames; ++i) {
            game.engine->Frame(1.0 / 60.0);
            if (renderer) renderer->DrawFrame();
        }
    }
    // Shown in seconds per frame (of wall time).
    state.counters["per_frame"] = benchmark::Counter(double(state.iterations()) * kAnimationFrames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MapUnlockAnimationSoftware)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
