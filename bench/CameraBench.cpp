#include <benchmark/benchmark.h>

#include "HeadlessGame.hpp"
#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/render/CameraRig.hpp"
#include "player/CombatWeight.hpp"
#include "player/PlayerController2D.hpp"

namespace {

// What the platformer camera adds to a frame of Level1 while the hero runs, jumps, turns and
// takes the odd jolt: one step of the rig (look-ahead, dead zone, landing, bounds, shake).
void BM_CameraFrame(benchmark::State& state) {
    HeadlessGame game;
    game.engine->scenes().LoadScene("Level1");
    VirtualButtons::Press("right");
    game.Frames(120);
    CameraRig* rig = CameraRig::Instance();
    auto* pc = GameObject::FindWithTag(Constants::PlayerTag)->GetComponent<PlayerController2D>();
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        switch (frames % 120) {
        case 0: pc->OnButtonJump(); break;
        case 40: CombatWeight::BlowLanded(); break;
        case 60: pc->OnButtonLeft(); break;
        case 100: pc->OnButtonRight(); break;
        default: break;
        }
        game.Frames(1);
        state.ResumeTiming();
        rig->Step();
        ++frames;
    }
}
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
