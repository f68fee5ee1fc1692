#include <cstdlib>
#include <benchmark/benchmark.h>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "core/GameManager.hpp"
#include "enemies/Monster.hpp"
#include "enemies/OrdinaryEnemies.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "player/HeroBuilder.hpp"
#include "player/PlayerHPController.hpp"
#include "world/Layers.hpp"

namespace {

const char* const kKinds[] = {"Skeleton", "Troll", "DemonTree", "DemonBird"};

// A long floor with `count` ordinary enemies (the four kinds in turn) `spacing` apart, starting
// `offset` units right of the hero. Awake ones see him from anywhere and keep attacking.
struct EnemyLevel : HeadlessGame {
    EnemyLevel(int count, float spacing, float offset) : HeadlessGame(false) {
        engine->scenes().Register("Enemies", [count, spacing, offset](Scene&) {
            GameObject::Create("GameManager")->AddComponent<GameManager>();
            const float length = offset + float(count) * spacing + 60;
            GameObject* floor = GameObject::Create("Floor");
            floor->SetTag("Terrains");
            floor->SetLayer(Layers::Terrain);
            floor->transform()->SetPosition({length * 0.5f - 30, -0.5f});
            floor->AddComponent<BoxCollider2D>()->SetSize({length, 1});
            for (int i = 0; i < count; ++i) {
                const char* kind = kKinds[i % 4];
                const bool flies = i % 4 == 3;
                GameObject* go = OrdinaryEnemies::Spawn(kind, {offset + float(i) * spacing, flies ? 3.f : 0.f});
                Monster* m = go->GetComponent<Monster>();
                m->maxHP = m->currentHP = 1e9f;  // they fight on for the whole run
                m->detectDistance = 1000;
            }
            HeroBuilder::Build({0, 0});
        });
        engine->scenes().LoadScene("Enemies");
        Frames(1);
        if (auto* hp = GameObject::FindObjectOfType<PlayerHPController>()) hp->isImmortal = true;
        Frames(600);  // every kind through its attacks; pools filled
    }
};

void RunFrames(benchmark::State& state, EnemyLevel& level) {
    uint64_t allocs = 0, frames = 0, allocFrames = 0;
    for (auto _ : state) {
        const uint64_t before = alloc_counter::Count();
        level.engine->Frame(1.0 / 60.0);
        const uint64_t n = alloc_counter::Count() - before;
        allocs += n;
        allocFrames += n > 0;
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocs) / double(frames);
    state.counters["frames_with_allocs"] = double(allocFrames) / double(frames);
}

// 40 awake enemies fighting the hero with their projectiles (he is immortal for the run).
void BM_FortyAwake(benchmark::State& state) {
    EnemyLevel level(40, 0.5f, 3);
    if (std::getenv("ZORVAN_ALLOC_TRACE")) {  // who allocates in the frames that do
        for (int i = 0; i < 400; ++i) {
            alloc_counter::TraceNext(3);
            level.engine->Frame(1.0 / 60.0);
        }
        alloc_counter::TraceNext(0);
    }
    RunFrames(state, level);
}
// 200 beyond the activity distance, and the same level without them, to read their cost.
void BM_TwoHundredAsleep(benchmark::State& state) {
    EnemyLevel level(200, float(state.range(0)) / 10.f, 40);
    RunFrames(state, level);
}
void BM_NoEnemies(benchmark::State& state) {
    EnemyLevel level(0, 0.5f, 40);
    RunFrames(state, level);
}

}  // namespace

BENCHMARK(BM_FortyAwake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoHundredAsleep)->Arg(5)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoEnemies)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
