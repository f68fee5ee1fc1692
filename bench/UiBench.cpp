/*
 * Measures what an in-level HUD costs per frame, first its text alone and then the whole frame
 * with drawing. Hud builds the labels and bars under one canvas, and Tick rewrites some of the
 * labels as a running game would. HudText calls the layout and the mesh building by hand, so
 * nothing is drawn; the last benchmark runs full engine frames and draws them. In both, the
 * backend and the engine with its UiSystem are set up before the Hud, and 30 frames pass before
 * the timing.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocCounter.hpp"
#include "engine/backend/Backend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/BidiText.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

// A full in-level HUD: counters, bars, captions of six control buttons, a boss bar, a dozen
// floating damage numbers, in English or in Persian.
struct Hud {
    // Order matters here, because Tick goes by index: 0 is the score, 1 the coin count, 2 and 3
    // the HP and energy captions it leaves alone, and 4 to 15 the damage numbers. A new changing
    // label belongs at the end, or Tick's indices must move with it.
    std::vector<Text*> changing;
    std::vector<Text*> all;
    explicit Hud(bool persian) {
        Canvas* c = UiFactory::CreateCanvas("Canvas", 0);
        Transform* t = c->transform();
        auto label = [&](const std::string& s, Vec2 anchor, Vec2 pos, float size) {
            Text* x = UiFactory::CreateText("Label", t, anchor, pos, {260, size * 1.6f},
                                            persian ? BidiText::ToVisual(s, false, true) : s, size);
            x->effect = Text::Effect::Outline;
            all.push_back(x);
            return x;
        };
        changing.push_back(label("Score 12450", {0.5f, 1}, {0, -40}, 34));
        changing.push_back(label("1250", {1, 1}, {-140, -40}, 30));
        changing.push_back(label("HP 230 / 300", {0, 1}, {170, -40}, 22));
        changing.push_back(label("Energy 80 / 100", {0, 1}, {170, -80}, 22));
        label(persian ? "\xD9\x85\xD8\xB1\xD8\xAD\xD9\x84\xD9\x87 12" : "Level 12", {0.5f, 1}, {0, -90}, 26);
        label("<color='#FFD54AFF'>x3</color> combo", {0.5f, 1}, {0, -130}, 26);
        for (const char* caption : {"LEFT", "RIGHT", "JUMP", "ATTACK", "FIRE", "SKILL"})
            label(caption, {0.5f, 0}, {0, 60}, 20);
        label("Taurus", {0.5f, 1}, {0, -170}, 24);
        for (int i = 0; i < 12; ++i) changing.push_back(label(std::to_string(100 + i * 7), {0.5f, 0.5f}, {float(i * 40 - 240), 0}, 28));
        // The bars step down by 30 from y = -120 to -210. They are images, so they are not in the
        // text list that HudText walks.
        for (int i = 0; i < 4; ++i)
            UiFactory::CreateImage("Bar", t, {0, 1}, {170, -120 - 30.f * i}, {240, 18}, Color::FromHex(0x4CD964FF))->type =
                Image::Type::Filled;
    }
    void Tick(int frame) {
        // Two counters change every frame, the damage numbers every few frames.
        changing[0]->SetText("Score " + std::to_string(12450 + frame));
        // Whole-number division: the string changes on one frame in ten, so frames 30 to 39 all
        // show 1253.
        changing[1]->SetText(std::to_string(1250 + frame / 10));
        // The remainder keeps each number between 100 and 999, always three digits. At frame 36,
        // label 4 gets 100 + (36 + 52) % 900 = 188.
        if (frame % 6 == 0)
            for (size_t i = 4; i < changing.size(); ++i) changing[i]->SetText(std::to_string(100 + (frame + int(i) * 13) % 900));
    }
};

// Laying out and building the triangles of every text of the HUD, per frame, once the glyphs are
// cached; no drawing.
void HudText(benchmark::State& state, bool persian) {
    Log::SetMinimumLevel(LogLevel::Warning);
    std::unique_ptr<Backend> backend = CreateHeadlessBackend();
    std::string error;
    backend->Init(BackendConfig{}, error);
    Engine engine;
    UiSystem& ui = engine.AddSystem<UiSystem>(20);
    Hud hud(persian);
    for (int i = 0; i < 30; ++i) {
        hud.Tick(i);
        engine.Frame(1.0 / 60.0);
    }
    UiMesh mesh;
    // Carries on from the 30 warm-up ticks, so the counters keep rising and do not repeat texts
    // already shown.
    int frame = 30;
    const uint64_t before = alloc_counter::Count();
    size_t vertices = 0;
    for (auto _ : state) {
        hud.Tick(frame++);
        // No engine frame runs inside this loop, so the layout has to be asked for here, after the
        // texts change and before their meshes are built.
        ui.LayoutAll();
        vertices = 0;
        for (Text* t : hud.all) {
            mesh.Clear();
            t->Populate(mesh, 1.f);
            vertices += mesh.vertices.size();
        }
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["texts"] = double(hud.all.size());
    state.counters["vertices"] = double(vertices);
    // The count spans the whole loop, so allocations made by Tick while it builds its strings are
    // included.
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(state.iterations());
}
void BM_HudTextEnglish(benchmark::State& state) { HudText(state, false); }
void BM_HudTextPersian(benchmark::State& state) { HudText(state, true); }
BENCHMARK(BM_HudTextEnglish)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudTextPersian)->Unit(benchmark::kMicrosecond);

// The whole UI frame drawn by the software renderer at 1280x720 (rasterising included).
void BM_HudFrameSoftware(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    std::unique_ptr<Backend> backend = CreateHeadlessBackend();
    std::string error;
    backend->Init(BackendConfig{}, error);
    Engine engine;
    engine.AddSystem<UiSystem>(20);
    Hud hud(false);
    int frame = 0;
    for (int i = 0; i < 30; ++i) hud.Tick(frame++), engine.Frame(1.0 / 60.0);
    // The warm-up ran engine frames but drew none, so the first draw falls inside the timing.
    Renderer* r = Renderer::Current();
    if (!r) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    for (auto _ : state) {
        hud.Tick(frame++);
        engine.Frame(1.0 / 60.0);
        r->DrawFrame();
        // Flushed within the iteration, so that work still queued after DrawFrame is charged to
        // the frame that caused it.
        r->Flush();
    }
    state.counters["batches"] = r->stats().batches;
}
BENCHMARK(BM_HudFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
