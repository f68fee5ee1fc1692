#include <benchmark/benchmark.h>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "core/Constants.hpp"
#include "enemies/taurus/TaurusController.hpp"
#include "engine/core/GameObject.hpp"
#include "player/PlayerHPController.hpp"

namespace {

// One frame of the Taurus fight in its arena (the boss and its specials' projectiles, the hero,
// the HUD, physics and tweens; drawing not included). The hero stands his ground and cannot die,
// so the fight goes on through every move and special. Counters: heap allocations per frame on
// average, and the share of frames that allocate at all (frames that create a tween, a
// projectile or a coin; every other frame of the fight allocates nothing).
void BM_TaurusFightFrame(benchmark::State& state) {
    HeadlessGame game;
    game.engine->scenes().LoadScene("BossShowcase");
    game.Frames(90);  // landed
    GameObject::FindWithTag(Constants::PlayerTag)->GetComponent<PlayerHPController>()->isImmortal = true;
    auto* boss = GameObject::FindObjectOfType<TaurusController>();
    boss->maxHP = boss->currentHP = 1e9f;
    game.Frames(600);  // every pool and buffer warm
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
BENCHMARK(BM_TaurusFightFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
