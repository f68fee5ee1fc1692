#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "core/GameData.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "scenes/StoryLevelScene.hpp"

namespace {

// Level1 laid out `copies` times side by side (one hero): the same actors, terrain and
// hazards, repeated, so that the per-actor cost of the simulation shows whether anything grows
// faster than the world does. Built in memory: a map file that big is refused by the loader.
bool CrowdMap(int copies, TiledMap& map, std::string& error) {
    if (!TiledMap::Load(GameData::Path("levels/Level1.tmj"), map, error)) return false;
    const float span = float(map.width * map.tileWidth);  // pixels per copy
    int idStride = 0;
    for (const TiledObject& o : map.objects) idStride = std::max(idStride, o.id + 1);
    const std::vector<TiledObject> original = map.objects;
    for (int k = 1; k < copies; ++k) {
        for (TiledObject o : original) {
            if (o.type == "SpawnPoint") continue;
            o.id += k * idStride;
            o.x += span * float(k);
            o.name += "_" + std::to_string(k);
            for (TiledProperty& p : o.properties)
                if (p.type == "object") p.number += double(k * idStride);
            map.objectIds_.insert(o.id);
            map.objects.push_back(std::move(o));
        }
    }
    map.width *= copies;
    return true;
}

// Headless frame of the crowded level while the hero runs right. `colliders` counts what the
// physics world holds; `us_per_collider` is the frame's wall time over it, microseconds.
void BM_CrowdFrame(benchmark::State& state) {
    const int copies = int(state.range(0));
    HeadlessGame game;
    TiledMap map;
    std::string error;
    if (!CrowdMap(copies, map, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.engine->scenes().Register("Crowd", [&map](Scene&) {
        std::string why;
        if (!StoryLevelScene::Build(map, why)) Log::Error("%s", why.c_str());
    });
    game.engine->scenes().LoadScene("Crowd");
    VirtualButtons::Press("right");
    game.Frames(120);
    const uint64_t allocs0 = alloc_counter::Count();
    int64_t frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game.engine->Frame(1.0 / 60.0);
        ++frames;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const PhysicsWorld* world = PhysicsWorld::Current();
    const double colliders = world ? double(world->colliderCount()) : 0;
    state.counters["colliders"] = colliders;
    state.counters["trigger_pairs"] = world ? double(world->triggerPairCount()) : 0;
    state.counters["us_per_collider"] = colliders > 0 ? us / double(std::max<int64_t>(frames, 1)) / colliders : 0;
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - allocs0) / double(std::max<int64_t>(frames, 1));
    VirtualButtons::Release("right");
}
BENCHMARK(BM_CrowdFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
