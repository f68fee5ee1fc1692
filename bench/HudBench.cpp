/*
 * Times the level's HUD with a popup open over it, either the engine frame alone or the frame plus
 * its software drawing. One shared routine builds a small scene, opens the popup through a
 * GUIManager method passed as a pointer, lets it settle and then measures; the benchmarks differ
 * only in that pointer and the drawing flag. Preferences live in a temporary folder that is
 * removed at the end.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocCounter.hpp"
#include "app/App.hpp"
#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "engine/backend/Backend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/render/Renderer.hpp"
#include "player/PlayerHPController.hpp"
#include "ui/GUIManager.hpp"
#include "ui/LevelUi.hpp"
#include "ui/Popup.hpp"

namespace {

// The level HUD with the pause popup open over it, in the real loop. With `render`, each frame is
// also drawn by the headless software renderer at 1280x720 (its Render() only presents).
void RunHud(benchmark::State& state, bool render, void (GUIManager::*open)() = &GUIManager::OpenPopupPause) {
    Log::SetMinimumLevel(LogLevel::Warning);
    // mkdtemp overwrites the X's in place, so the template has to be a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/zorvan-hudbench-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    PlayerPrefs::Open(dir + "/prefs.dat");
    Random::InitState(1);
    std::unique_ptr<Backend> backend = CreateHeadlessBackend();
    std::string error;
    backend->Init(BackendConfig{}, error);
    {
        // This inner scope destroys the engine while the backend it was installed on still exists,
        // and before the preferences are closed.
        Engine engine;
        Options options;
        options.headless = true;
        App::InstallSystems(engine, options, *backend);
        engine.scenes().Register("Hud", [](Scene&) {
            GameObject* hero = GameObject::Create("Hero");
            hero->SetTag(Constants::PlayerTag);
            hero->AddComponent<PlayerHPController>();
            GameManager::Instance()->currentCoinEarn = 37;
            BuildLevelUi();
        });
        engine.scenes().LoadScene("Hud");
        // Warm-up, tracing and measurement all go through this one lambda, so the measured frames
        // do the same work as those that filled the caches. With drawing on, the renderer's
        // allocations count too.
        auto frame = [&] {
            VirtualButtons::ClearFrame();
            engine.Frame(1.0 / 60.0);
            if (render) backend->renderer()->DrawFrame();
        };
        for (int i = 0; i < 5; ++i) frame();
        (GUIManager::Instance()->*open)();
        for (int i = 0; i < 60; ++i) frame();  // opened, rasters cached
        if (Popup::OpenPopupNames().empty()) state.SkipWithError("the popup did not open");
        if (std::getenv("ZORVAN_ALLOC_TRACE")) {  // who allocates in a steady frame
            alloc_counter::TraceNext(4);
            for (int i = 0; i < 10; ++i) frame();
            // Cancels what is left of the four traces, in case the ten frames allocated less
            // often, so no stack is written during the timed loop.
            alloc_counter::TraceNext(0);
        }
        // Taken after the warm-up and any tracing, so their allocations stay out of the average.
        const uint64_t before = alloc_counter::Count();
        int64_t frames = 0;
        for (auto _ : state) {
            frame();
            ++frames;
        }
        state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
        VirtualButtons::Clear();
    }
    PlayerPrefs::Close();
    std::system(("rm -rf '" + dir + "'").c_str());
}

void BM_HudWithPausePopup(benchmark::State& state) { RunHud(state, false); }
void BM_HudWithPausePopupRendered(benchmark::State& state) { RunHud(state, true); }
BENCHMARK(BM_HudWithPausePopup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudWithPausePopupRendered)->Unit(benchmark::kMicrosecond);

// The level's other popups over the HUD, drawn (software, 1280x720) once open.
void BM_HudWithPopupRendered(benchmark::State& state, void (GUIManager::*open)()) { RunHud(state, true, open); }
// The second argument becomes part of the benchmark's name, and the method pointer after it is
// passed on as `open`.
BENCHMARK_CAPTURE(BM_HudWithPopupRendered, Win, &GUIManager::OpenPopupWin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HudWithPopupRendered, Lose, &GUIManager::OpenPopupLose)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HudWithPopupRendered, SaveMe, &GUIManager::OpenPopupSaveMe)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HudWithPopupRendered, ChangeSkin, &GUIManager::OpenPopupChangeSkin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HudWithPopupRendered, Upgrade, &GUIManager::OpenPopupUpgrade)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
