#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "core/GameManager.hpp"
#include "enemies/TrapBuilder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "player/HeroBuilder.hpp"
#include "world/Layers.hpp"

namespace {

// A level furnished with `sets` groups of hazards (a pot, a spike trap, a pit, water, a fireball
// launcher and a gas vent), `spacing` units apart, the hero at the first group.
// The game's own systems, headless (drawing not included).
struct HazardLevel : HeadlessGame {
    explicit HazardLevel(int sets, float spacing) : HeadlessGame(false) {
        engine->scenes().Register("Hazards", [sets, spacing](Scene&) {
            GameObject::Create("GameManager")->AddComponent<GameManager>();
            GameObject* floor = GameObject::Create("Floor");
            floor->SetLayer(Layers::Terrain);
            floor->transform()->SetPosition({sets * spacing * 0.5f, -0.5f});
            floor->AddComponent<BoxCollider2D>()->SetSize({sets * spacing + 40, 1});
            for (int i = 0; i < sets; ++i) {
                const float x = float(i) * spacing;
                TrapBuilder::Chum({x + 2, 0});
                TrapBuilder::SpikeTrap({x + 4, 0});
                TrapBuilder::SpikePit(x + 7, 1, 2, 1);
                TrapBuilder::Water({x + 9, 0}, {x + 11, 1});
                TrapBuilder::FireballLauncher({x + 13, 0}, 0, 1.f);
                TrapBuilder::PoisonVent({x + 15, 0}, 1.f, 1.f, 2.f);
            }
            HeroBuilder::Build({-3, 0});
        });
        engine->scenes().LoadScene("Hazards");
        Frames(180);  // every launcher cycling
    }
};

void RunFrames(benchmark::State& state, int sets, float spacing) {
    HazardLevel level(sets, spacing);
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = alloc_counter::Count();
        level.engine->Frame(1.0 / 60.0);
        allocs += alloc_counter::Count() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocs) / double(frames);
}

// Everything within reach of the hero: all awake.
void BM_HazardsAwake(benchmark::State& state) { RunFrames(state, int(state.range(0)), 0.5f); }
// Spread along a long level: most asleep, as in a real one.
void BM_HazardsSpread(benchmark::State& state) { RunFrames(state, int(state.range(0)), 20.f); }

}  // namespace

BENCHMARK(BM_HazardsAwake)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HazardsSpread)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
