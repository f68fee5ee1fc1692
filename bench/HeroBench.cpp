#include <benchmark/benchmark.h>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"

namespace {

// The hero's own work in one frame of Level1 while he runs, jumps and swings: the controller,
// the animation state and its skeleton, HP and energy, and one motor step.
void BM_HeroFrame(benchmark::State& state) {
    HeadlessGame game;
    game.engine->scenes().LoadScene("Level1");
    VirtualButtons::Press("right");
    game.Frames(120);
    GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag);
    auto* pc = hero->GetComponent<PlayerController2D>();
    auto* anim = hero->GetComponent<PlatformerAnimation2D>();
    auto* hp = hero->GetComponent<PlayerHPController>();
    auto* motor = hero->GetComponent<PlatformerMotor2D>();
    SkeletonAnimation* skeleton = anim->skeletonAnimation.Get();
    hp->isImmortal = true;  // the level's enemies must not end the run
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        // Vary what he does, as play would: a jump, a blow, a turn now and then.
        switch (frames % 90) {
        case 0: pc->OnButtonJump(); break;
        case 30: pc->OnButtonAttackDown(); break;
        case 45: pc->OnButtonLeft(); break;
        case 75: pc->OnButtonRight(); break;
        default: break;
        }
        pc->Update();
        motor->FixedUpdate();
        anim->Update();
        skeleton->Update();
        hp->Update();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
}
BENCHMARK(BM_HeroFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
