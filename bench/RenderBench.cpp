#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "AllocCounter.hpp"
#include "engine/backend/Backend.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "scenes/ShowcaseScene.hpp"

namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRenderPriority = 1000;

// The Showcase scene, run for a while so that every raster exists and particles are out.
struct ShowcaseRun {
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Engine> engine;
    explicit ShowcaseRun(std::unique_ptr<Backend> b, int warmFrames) : backend(std::move(b)) {
        Log::SetMinimumLevel(LogLevel::Warning);
        BackendConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.vsync = false;
        std::string error;
        if (!backend->Init(config, error)) {
            Log::Error("%s", error.c_str());
            backend.reset();
            return;
        }
        engine = std::make_unique<Engine>();
        engine->AddSystem<RenderSystem>(kRenderPriority, backend->renderer(), ZORVAN_ASSET_DIR);
        engine->scenes().Register("Showcase", BuildShowcaseScene);
        engine->scenes().LoadScene("Showcase");
        for (int i = 0; i < warmFrames; ++i) {
            engine->Frame(1.0 / 60.0);
            backend->renderer()->DrawFrame();
        }
    }
    ~ShowcaseRun() {
        engine.reset();
        backend.reset();
    }
};

// One 1280×720 Showcase frame drawn by SDL's software renderer into a memory surface.
// Frame 60 of the scene: walking, dust and fireflies out, no ripple running.
void BM_SoftwareShowcaseFrame(benchmark::State& state) {
    ShowcaseRun run(CreateHeadlessBackend(), 60);
    Renderer* r = run.backend->renderer();
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        r->DrawFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
    state.counters["batches"] = r->stats().batches;
    state.counters["triangles"] = r->stats().triangles;
}
BENCHMARK(BM_SoftwareShowcaseFrame)->Unit(benchmark::kMillisecond);

// The same at the moment of a blow (frame 122): the ripple redraws the frame through its mesh.
void BM_SoftwareShowcaseFrameWithRipple(benchmark::State& state) {
    ShowcaseRun run(CreateHeadlessBackend(), 122);
    Renderer* r = run.backend->renderer();
    for (auto _ : state) r->DrawFrame();
    state.counters["batches"] = r->stats().batches;
}
BENCHMARK(BM_SoftwareShowcaseFrameWithRipple)->Unit(benchmark::kMillisecond);

// The accelerated path on the main thread, whole: building the frame, handing it to SDL's GL
// renderer and presenting it (SDL_VIDEODRIVER=offscreen gives one through EGL with no display;
// its present waits for llvmpipe's threads, a GPU's would not).
void BM_AcceleratedShowcaseFrameCpu(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ShowcaseRun run(CreateWindowBackend(), 60);
    if (!run.backend || run.backend->renderer()->software()) {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    Renderer* r = run.backend->renderer();
    for (auto _ : state) {
        r->DrawFrame();
        SDL_RenderPresent(r->sdl());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->sdl(), &info);
    state.SetLabel(info.name);
    state.counters["batches"] = r->stats().batches;
}
BENCHMARK(BM_AcceleratedShowcaseFrameCpu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// Only the engine's share of it: walking the scene, sorting, building and batching the
// geometry, up to SDL's flush of its command queue (which keeps the queue from growing).
void BM_AcceleratedShowcaseFrameBuild(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ShowcaseRun run(CreateWindowBackend(), 60);
    if (!run.backend || run.backend->renderer()->software()) {
        state.SkipWithError("no accelerated renderer here");
        return;
    }
    Renderer* r = run.backend->renderer();
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        r->DrawFrame();
        SDL_RenderFlush(r->sdl());
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
}
BENCHMARK(BM_AcceleratedShowcaseFrameBuild)->Unit(benchmark::kMillisecond)->Iterations(300);

// Rasterising every SVG the Showcase shows, at 1280×720, from nothing: its first frame (the
// figure includes drawing that one frame, a few milliseconds).
void BM_RasteriseShowcaseArt(benchmark::State& state) {
    int rasters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<ShowcaseRun>(CreateHeadlessBackend(), 0);
        run->engine->Frame(1.0 / 60.0);
        Renderer* r = run->backend->renderer();
        state.ResumeTiming();
        r->DrawFrame();
        state.PauseTiming();
        rasters = r->stats().rasterised;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["rasters"] = rasters;
}
BENCHMARK(BM_RasteriseShowcaseArt)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
