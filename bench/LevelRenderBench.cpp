#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "PresentFinished.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/ScriptPlayer.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/render/Renderer.hpp"
#include "player/CombatWeight.hpp"

namespace {
constexpr int kWidth = 1280;  // pixels: the picture every figure here is drawn at
constexpr int kHeight = 720;
constexpr int kSprites = 100;
constexpr int kSpriteSide = 64;  // pixels

// The floor: a bare SDL software renderer on a 1280x720 surface drawing 100 alpha-blended
// sprites (a soft disc) per frame, nothing of ours in between.
struct SdlReference {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* sprite = nullptr;
    std::vector<SDL_Rect> places;
    SdlReference() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSide, kSpriteSide, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<Uint32*>(disc->pixels);
        const float r = kSpriteSide * 0.5f;
        for (int y = 0; y < kSpriteSide; ++y)
            for (int x = 0; x < kSpriteSide; ++x) {
                const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r) / r;
                const Uint32 a = Uint32(std::clamp(1.f - d, 0.f, 1.f) * 255.f);
                px[y * disc->pitch / 4 + x] = (a << 24) | 0x00E0A040u;
            }
        sprite = SDL_CreateTextureFromSurface(renderer, disc);
        SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(disc);
        Uint32 seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % Uint32(range));
        };
        for (int i = 0; i < kSprites; ++i)
            places.push_back({next(kWidth - kSpriteSide), next(kHeight - kSpriteSide), kSpriteSide, kSpriteSide});
    }
    ~SdlReference() {
        SDL_DestroyTexture(sprite);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Frame() {
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        for (const SDL_Rect& p : places) SDL_RenderCopy(renderer, sprite, nullptr, &p);
        SDL_RenderFlush(renderer);
    }
    // Median of many frames, milliseconds.
    double MedianMs(int frames) {
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            Frame();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::nth_element(ms.begin(), ms.begin() + frames / 2, ms.end());
        return ms[size_t(frames / 2)];
    }
};

void BM_SdlReference100Sprites(benchmark::State& state) {
    SdlReference ref;
    for (auto _ : state) ref.Frame();
}
BENCHMARK(BM_SdlReference100Sprites)->Unit(benchmark::kMillisecond);

// A story level as played (the hero runs right and jumps), HUD included, drawn by the software
// renderer at 1280x720. Only the drawing is timed; the game advances one frame between draws.
// `reference_ms` is the SDL floor measured in the same run, `ratio` the level over it.
void BM_SoftwareStoryLevelFrame(benchmark::State& state, const char* scene) {
    SdlReference ref;
    HeadlessGame game;
    game.engine->scenes().LoadScene(scene);
    Renderer* r = game.backend->renderer();
    VirtualButtons::Press("right");
    for (int i = 0; i < 120; ++i) {
        game.Frames(1);
        r->DrawFrame();  // every raster made
    }
    const double refBefore = ref.MedianMs(200);
    if (std::getenv("ZORVAN_ALLOC_TRACE")) alloc_counter::TraceNext(8);  // who allocates in the timed frames
    const uint64_t allocs0 = alloc_counter::Count();
    int64_t frames = 0;
    double drawn = 0;  // seconds
    for (auto _ : state) {
        if (frames % 90 == 0) VirtualButtons::Press("jump");
        if (frames % 90 == 10) VirtualButtons::Release("jump");
        game.engine->Frame(1.0 / 60.0);
        const auto t0 = std::chrono::steady_clock::now();
        r->DrawFrame();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(t);
        drawn += t;
        ++frames;
    }
    alloc_counter::TraceNext(0);
    const double reference = std::min(refBefore, ref.MedianMs(200));
    state.counters["reference_ms"] = reference;
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - allocs0) / double(std::max<int64_t>(frames, 1));
    state.counters["batches"] = r->stats().batches;
    state.counters["ratio"] = drawn * 1e3 / double(std::max<int64_t>(frames, 1)) / reference;
    VirtualButtons::Release("right");
}
BENCHMARK_CAPTURE(BM_SoftwareStoryLevelFrame, Level1, "Level1")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareStoryLevelFrame, Level2, "Level2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareStoryLevelFrame, Level6, "Level6")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareStoryLevelFrame, Level15, "Level15")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareStoryLevelFrame, Level18, "Level18")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareStoryLevelFrame, Level20, "Level20")->UseManualTime()->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A story level as played, HUD included, drawn by SDL's accelerated renderer (OpenGL through
// EGL with SDL_VIDEODRIVER=offscreen, no display) at 1280x720. The figure is the main thread's
// CPU time of building the frame and handing it to SDL (DrawFrame); `flush_ms` adds SDL turning
// its queue into GL calls, which on llvmpipe includes vertex work a GPU would do itself.
// Presenting happens outside the timing.
void BM_AcceleratedStoryLevelFrame(benchmark::State& state, const char* scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HeadlessGame game(true, true);
    Renderer* r = game.ok ? game.backend->renderer() : nullptr;
    if (!r || r->software()) {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    game.engine->scenes().LoadScene(scene);
    VirtualButtons::Press("right");
    for (int i = 0; i < 120; ++i) {
        game.Frames(1);
        r->DrawFrame();
        PresentFinished(r->sdl());
    }
    int64_t frames = 0;
    double flush = 0;
    const uint64_t allocs0 = alloc_counter::Count();
    for (auto _ : state) {
        if (frames % 90 == 0) VirtualButtons::Press("jump");
        if (frames % 90 == 10) VirtualButtons::Release("jump");
        game.engine->Frame(1.0 / 60.0);
        const double t0 = ThreadCpuSeconds();
        r->DrawFrame();
        const double t1 = ThreadCpuSeconds();
        SDL_RenderFlush(r->sdl());
        const double t2 = ThreadCpuSeconds();
        state.SetIterationTime(t1 - t0);
        flush += t2 - t0;
        PresentFinished(r->sdl());
        ++frames;
    }
    const double n = double(std::max<int64_t>(frames, 1));
    state.counters["flush_ms"] = flush * 1e3 / n;
    state.counters["batches"] = r->stats().batches;
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - allocs0) / n;
    VirtualButtons::Release("right");
}
BENCHMARK_CAPTURE(BM_AcceleratedStoryLevelFrame, Level1, "Level1")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_AcceleratedStoryLevelFrame, Level6, "Level6")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// A level played from start to finish by its replay (from a save at that level, as the replay
// suite plays it), every frame drawn at 1280x720. After the warm-up (the load and the first
// second, when the level's rasters are made) a steady frame should allocate nothing:
// `draw_allocs_per_frame` counts what drawing allocates, `sim_allocs_per_frame` what the
// simulation does, `rasters` the SVG rasters made after the warm-up. `sim_ms` is the main
// thread's CPU time of simulating a drawn frame.
void BM_LevelRunDrawn(benchmark::State& state, const char* scene) {
    constexpr int64_t kWarmUpFrames = 60;
    InputScript script;
    std::string error;
    if (!InputScript::Load(std::string(ZORVAN_ASSET_DIR) + "/../tests/replays/" + scene + ".txt", script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bool weight = false;  // a script made before combat weight replays without it
    for (const auto& [name, value] : script.settings)
        if (name == "combat-weight") weight = value == "on";
    CombatWeight::enabled = weight;
    // ZORVAN_ALLOC_TRACE=sim traces the simulation's allocations, any other value the drawing's.
    const char* traceWhat = std::getenv("ZORVAN_ALLOC_TRACE");
    const bool traceSim = traceWhat && std::string(traceWhat) == "sim";
    const bool trace = traceWhat && !traceSim;
    uint64_t drawAllocs = 0, simAllocs = 0, rasters = 0;
    int64_t steadyFrames = 0;
    double sim = 0;  // seconds
    for (auto _ : state) {
        state.PauseTiming();
        {
            HeadlessGame game;
            auto& player = game.engine->AddSystem<ScriptPlayer>(0, script);
            PlayerPrefs::SetInt("LastestLevel", std::atoi(scene + 5));
            game.engine->scenes().LoadScene(scene);
            Renderer* r = game.backend->renderer();
            const int64_t last = player.lastFrame();
            state.ResumeTiming();
            while (Time::frameCount() <= last) {
                const bool steady = Time::frameCount() >= kWarmUpFrames;
                VirtualButtons::ClearFrame();
                if (traceSim && steady) alloc_counter::TraceNext(1 << 20);
                const uint64_t a0 = alloc_counter::Count();
                const double t0 = ThreadCpuSeconds();
                game.engine->Frame(1.0 / 60.0);
                const double t1 = ThreadCpuSeconds();
                const uint64_t a1 = alloc_counter::Count();
                alloc_counter::TraceNext(0);
                if (trace && steady) alloc_counter::TraceNext(1 << 20);  // who allocates while drawing
                r->DrawFrame();
                alloc_counter::TraceNext(0);
                const uint64_t a2 = alloc_counter::Count();
                if (steady) {
                    simAllocs += a1 - a0;
                    drawAllocs += a2 - a1;
                    rasters += uint64_t(r->stats().rasterised);
                    sim += t1 - t0;
                    ++steadyFrames;
                }
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    CombatWeight::enabled = true;
    PlayerPrefs::DeleteKey("LastestLevel");
    const double n = double(std::max<int64_t>(steadyFrames, 1));
    state.counters["frames"] = n / double(state.iterations());
    state.counters["draw_allocs_per_frame"] = double(drawAllocs) / n;
    state.counters["sim_allocs_per_frame"] = double(simAllocs) / n;
    state.counters["rasters"] = double(rasters) / double(state.iterations());
    state.counters["sim_ms"] = sim * 1e3 / n;
}
BENCHMARK_CAPTURE(BM_LevelRunDrawn, Level1, "Level1")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LevelRunDrawn, Level6, "Level6")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LevelRunDrawn, Level15, "Level15")->Unit(benchmark::kMillisecond)->Iterations(1);
// A level with a screen effect (snow) over its picture.
BENCHMARK_CAPTURE(BM_LevelRunDrawn, Level7, "Level7")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
