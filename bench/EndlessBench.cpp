/*
 * Times frames of the endless run in two situations. One keeps a group of enemies near the hero
 * and hands the loop to the shared frame measurement; the other switches the hero off and pushes
 * the camera along the course, so that the cost of passing through segments shows. Both run two
 * frames after loading the scene before they look up its objects.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "LevelFrames.hpp"
#include "core/GameManager.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/Monster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/CameraRig.hpp"
#include "player/PlayerHPController.hpp"
#include "world/PlatformCameraGen.hpp"

namespace {

// The endless run with its course and decor and 10 awake enemies around the hero, who cannot
// die (so that the frame stays the steady one of a run).
void BM_EndlessFrame(benchmark::State& state) {
    HeadlessGame game;
    game.engine->scenes().LoadScene("Endless");
    game.Frames(2);
    GameObject* hero = GameManager::Instance()->player.Get();
    if (!hero) {
        state.SkipWithError("no hero");
        return;
    }
    const Vec3 at = hero->transform()->position();
    const char* kinds[] = {"Skeleton", "Troll", "DemonTree", "DemonBird", "Skeleton"};
    int made = 0;
    for (int i = 0; i < 10; ++i)
        if (const Prefab* p = PrefabsManager::Instance()->GetPrefabs(kinds[i % 5])) {
            // Enemies stand 2.5 units apart, from 4 to 26.5 units right of the hero. Index 3 of
            // each five is the DemonBird, which starts 3 units higher.
            Instantiate(*p, Vec3{at.x + 4.f + 2.5f * float(i), at.y + (i % 5 == 3 ? 3.f : 0.f), 0});
            ++made;
        }
    game.Frames(60);
    std::vector<Monster*> monsters;
    GameObject::FindObjectsOfType(monsters);
    if (auto* hp = hero->GetComponent<PlayerHPController>()) hp->isImmortal = true;
    MeasureFrames(state, game);
    state.counters["enemies"] = double(monsters.size());
}
BENCHMARK(BM_EndlessFrame)->Unit(benchmark::kMicrosecond);

// Running on through the course: segments switch on (creating their enemies) and off.
void BM_EndlessRunFrame(benchmark::State& state) {
    HeadlessGame game;
    game.engine->scenes().LoadScene("Endless");
    game.Frames(2);
    auto* gen = GameObject::FindObjectOfType<PlatformCameraGen>();
    // With the hero off and the rig disabled below, the loop's own writes are what carry the
    // camera forward.
    if (GameObject* hero = GameManager::Instance()->player.Get()) hero->SetActive(false);
    if (!gen) {
        state.SkipWithError("no course");
        return;
    }
    // The generator sits on the same object as the camera rig, so its transform is the one to
    // move.
    Transform* cam = gen->transform();
    if (auto* rig = cam->gameObject()->GetComponent<CameraRig>()) rig->SetEnabled(false);
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        Vec3 p = cam->position();
        // A quarter unit per frame is 15 units a second at 60 frames; 4000 iterations cover 1000
        // units.
        p.x += 0.25f;
        cam->SetPosition(p);
        game.engine->Frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
}
BENCHMARK(BM_EndlessRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
