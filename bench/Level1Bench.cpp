#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "AllocCounter.hpp"
#include "app/App.hpp"
#include "engine/backend/Backend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "scenes/SceneRegistry.hpp"

namespace {

// The game headless, as the binary runs it (systems, scenes), without drawing.
struct HeadlessGame {
    HeadlessGame() {
        Log::SetMinimumLevel(LogLevel::Error);
        Random::InitState(1);
        backend = CreateHeadlessBackend();
        std::string error;
        backend->Init(BackendConfig{}, error);
        engine = std::make_unique<Engine>();
        Options options;
        options.headless = true;
        App::InstallSystems(*engine, options, *backend);
        RegisterScenes(engine->scenes());
    }
    ~HeadlessGame() {
        engine.reset();
        VirtualButtons::Clear();
    }
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Engine> engine;
};

void BM_Level1Frame(benchmark::State& state) {
    HeadlessGame game;
    game.engine->scenes().LoadScene("Level1");
    VirtualButtons::Press("right");
    for (int i = 0; i < 120; ++i) game.engine->Frame(1.0 / 60.0);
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

}  // namespace

BENCHMARK_MAIN();
