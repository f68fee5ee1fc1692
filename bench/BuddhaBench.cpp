#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "core/Constants.hpp"
#include "enemies/buddha/BuddhaController.hpp"
#include "engine/core/GameObject.hpp"
#include "player/PlayerHPController.hpp"

namespace {

// One frame of the Buddha fight in its arena (the boss, its fireballs and blast, its orc, the
// hero, the HUD, physics and tweens; drawing not included). The hero cannot die and the boss
// neither, so the fight goes through every drift and special. Counters as in the Taurus fight:
// heap allocations per frame on average, and the share of frames that allocate at all (frames
// that start a tween, launch a shot or drop an effect).
void BM_BuddhaFightFrame(benchmark::State& state) {
    setenv("ZORVAN_BOSS", "buddha", 1);
    HeadlessGame game;
    game.engine->scenes().LoadScene("BossShowcase");
    game.Frames(2);
    GameObject::FindWithTag(Constants::PlayerTag)->GetComponent<PlayerHPController>()->isImmortal = true;
    auto* boss = GameObject::FindObjectOfType<BuddhaController>();
    boss->maxHP = boss->currentHP = 1e9f;
    game.Frames(600);
    uint64_t allocs = 0, frames = 0, allocating = 0;
    for (auto _ : state) {
        const uint64_t before = alloc_counter::Count();
        game.engine->Frame(1.0 / 60.0);
        const uint64_t n = alloc_counter::Count() - before;
        allocs += n;
        allocating += n > 0;
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocs) / double(frames);
    state.counters["allocating_frames"] = double(allocating) / double(frames);
}
BENCHMARK(BM_BuddhaFightFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
