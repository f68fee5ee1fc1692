#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "engine/render/Renderer.hpp"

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
    if (std::getenv("ZORVAN_ALLOC_TRACE")) {  // who allocates while drawing
        for (int i = 0; i < 60; ++i) {
            game.engine->Frame(1.0 / 60.0);
            alloc_counter::TraceNext(4);
            r->DrawFrame();
            alloc_counter::TraceNext(0);
        }
    }
    const double refBefore = ref.MedianMs(200);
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

}  // namespace

BENCHMARK_MAIN();
