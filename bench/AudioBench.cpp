#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "AllocCounter.hpp"
#include "app/App.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/backend/Backend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SvgRasterCache.hpp"
#include "scenes/SceneRegistry.hpp"

namespace {

const std::string kSounds = ZORVAN_ASSET_DIR "/sounds";

std::string TempFolder() {
    char tmpl[] = "/tmp/zorvan-bench-XXXXXX";
    return mkdtemp(tmpl);
}

// Every clip rendered by the synthesiser (the first start on a device, or a changed recipe).
void BM_SoundBankRenderCold(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    for (auto _ : state) {
        SoundBank bank;
        std::string error;
        if (!bank.Load(kSounds, "", true, error)) state.SkipWithError(error.c_str());
        state.counters["clips"] = bank.stats().clips;
    }
}
BENCHMARK(BM_SoundBankRenderCold)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first start as the game does it: effects rendered before the first frame, the music left
// to a background render (waited for outside the timing).
void BM_SoundBankFirstStartEffectsOnly(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    for (auto _ : state) {
        SoundBank bank;
        std::string error;
        if (!bank.Load(kSounds, "", true, error, true)) state.SkipWithError(error.c_str());
        state.PauseTiming();
        bank.Finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SoundBankFirstStartEffectsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every later start: the rendered clips come back from the cache folder.
void BM_SoundBankFromCache(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    const std::string cache = TempFolder();
    {
        SoundBank warm;
        std::string error;
        warm.Load(kSounds, cache, true, error);
    }
    for (auto _ : state) {
        SoundBank bank;
        std::string error;
        if (!bank.Load(kSounds, cache, true, error)) state.SkipWithError(error.c_str());
        state.counters["from_cache"] = bank.stats().fromCache;
    }
    std::system(("rm -rf '" + cache + "'").c_str());
}
BENCHMARK(BM_SoundBankFromCache)->Unit(benchmark::kMillisecond)->Iterations(10);

// Start-up to the first finished frame: backend, engine and systems, the first scene, one frame
// drawn (software, its art read back from a warm raster cache), plus the sound bank with samples
// from a warm cache (what a window start does). `rasterised` counts the pictures the last start
// had to draw anew (0 when the cache served them all).
void BM_StartupToFirstFrame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    const std::string data = TempFolder();
    SvgRasterCache::SetFolder(data + "/svg");
    auto start = [&data] {
        PlayerPrefs::Open(data + "/prefs.dat");
        std::unique_ptr<Backend> backend = CreateHeadlessBackend();
        std::string error;
        if (!backend->Init(BackendConfig{}, error)) Log::Error("%s", error.c_str());
        {
            Engine engine;
            Options options;
            options.headless = true;
            options.dataDir = data;
            App::InstallSystems(engine, options, *backend);
            SoundBank bank;
            if (!bank.Load(kSounds, data + "/soundcache", true, error)) Log::Error("%s", error.c_str());
            RegisterScenes(engine.scenes());
            engine.scenes().LoadScene(engine.scenes().NameOf(0));
            engine.Frame(1.0 / 60.0);
            // The headless backend's Render() presents nothing: draw the frame as a window would.
            if (Renderer* r = backend->renderer()) r->DrawFrame();
            benchmark::DoNotOptimize(bank.clips().size());
        }
        PlayerPrefs::Close();
    };
    start();  // fills both caches, as the first start on this machine did
    int rasterised = 0;
    for (auto _ : state) {
        const int before = SvgRasterCache::stats().misses;
        start();
        rasterised = SvgRasterCache::stats().misses - before;
    }
    state.counters["rasterised"] = rasterised;
    SvgRasterCache::SetFolder("");
    std::system(("rm -rf '" + data + "'").c_str());
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
