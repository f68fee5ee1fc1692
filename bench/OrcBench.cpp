#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "core/Constants.hpp"
#include "enemies/orc/OrcController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "player/PlayerHPController.hpp"

namespace {

// One frame of the orc fight in its arena (the orc's patrol, strikes, charges and leaps, the
// hero, the HUD, physics and tweens; drawing not included). The hero stands inside the orc's
// stretch and cannot die, so the fight goes on through every move and special. Counters as in
// the Taurus fight: heap allocations per frame on average and the share of allocating frames.
void BM_OrcFightFrame(benchmark::State& state) {
    setenv("ZORVAN_BOSS", "orc", 1);
    HeadlessGame game;
    game.engine->scenes().LoadScene("BossShowcase");
    game.Frames(30);
    GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag);
    hero->GetComponent<PlayerHPController>()->isImmortal = true;
    auto* orc = GameObject::FindObjectOfType<OrcController>();
    orc->maxHP = orc->currentHP = 1e9f;
    hero->GetComponent<Rigidbody2D>()->SetPosition({orc->transform()->position().x - 3.f, -4.5f});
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
BENCHMARK(BM_OrcFightFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
