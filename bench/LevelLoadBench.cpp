#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "HeadlessGame.hpp"
#include "core/UserData.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Renderer.hpp"

namespace {

std::vector<std::string> StoryLevels() {
    HeadlessGame game;
    std::vector<std::string> out;
    for (int n = 1; n <= UserData::NUMBER_OF_LEVEL; ++n) {
        const std::string name = "Level" + std::to_string(n);
        if (game.engine->scenes().HasScene(name)) out.push_back(name);
    }
    return out;
}

// A story level from the title: built, through its first frame and its first drawn picture
// (software, every raster it needs made). The title is shown first, as a player always sees it
// before a level; the way back to it is not timed.
void BM_StoryLevelLoad(benchmark::State& state, const std::string& scene) {
    HeadlessGame game;
    Renderer* r = game.backend->renderer();
    game.engine->scenes().LoadScene("Menu");
    game.engine->Frame(1.0 / 60.0);
    if (r) r->DrawFrame();
    double first = -1;  // ms: the first load also makes the level's images
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        game.engine->scenes().LoadScene(scene);
        game.engine->Frame(1.0 / 60.0);
        if (r) r->DrawFrame();
        if (first < 0) first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        if (game.engine->loadFailed()) {
            state.SkipWithError("the level did not load");
            break;
        }
        game.engine->scenes().LoadScene("Menu");
        game.engine->Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first;
}

// The story level with the most colliders, headless, while the hero runs right.
void BM_BusiestStoryLevelFrame(benchmark::State& state, const std::vector<std::string>& levels) {
    HeadlessGame game;
    std::string busiest;
    size_t most = 0;
    for (const std::string& level : levels) {
        game.engine->scenes().LoadScene(level);
        game.engine->Frame(1.0 / 60.0);
        const size_t n = PhysicsWorld::Current() ? PhysicsWorld::Current()->colliderCount() : 0;
        if (n > most) {
            most = n;
            busiest = level;
        }
    }
    if (busiest.empty()) {
        state.SkipWithError("no story level");
        return;
    }
    game.engine->scenes().LoadScene(busiest);
    VirtualButtons::Press("right");
    game.Frames(120);
    for (auto _ : state) game.engine->Frame(1.0 / 60.0);
    VirtualButtons::Release("right");
    state.SetLabel(busiest);
    state.counters["colliders"] = double(most);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> levels = StoryLevels();
    for (const std::string& level : levels)
        benchmark::RegisterBenchmark(("BM_StoryLevelLoad/" + level).c_str(), BM_StoryLevelLoad, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    benchmark::RegisterBenchmark("BM_BusiestStoryLevelFrame", BM_BusiestStoryLevelFrame, levels)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
