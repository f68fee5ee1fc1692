/*
 * Times one animation step of 50 rigs and counts the heap allocations it makes. The rigs are built
 * once under a live engine and warmed for 30 steps. The timed loop then calls Advance on each rig
 * directly, with no engine frame and no drawing, so the figure covers the animation work alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

namespace {
// 50 hero rigs, a third each walking, idling and striking, advanced one frame: tracks, mixing,
// posing every bone and the bounds used for culling.
void BM_SkeletonUpdate50Rigs(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    auto backend = CreateHeadlessBackend();
    std::string error;
    backend->Init(BackendConfig{}, error);
    auto engine = std::make_unique<Engine>();
    engine->AddSystem<RenderSystem>(1000, backend->renderer(), ZORVAN_ASSET_DIR);
    std::vector<SkeletonAnimation*> rigs;
    const char* anims[] = {"Walk", "Idle", "Attack"};
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Rig");
        go->transform()->SetPosition(Vec3{float(i % 10) * 2.f, float(i / 10) * 3.f, 0});
        auto* a = go->AddComponent<SkeletonAnimation>();
        a->Initialize("rigs/hero.json");
        a->state()->SetAnimation(0, anims[i % 3], i % 3 != 2);
        // The strike is first set as non-looping, then queued again behind itself with loop
        // switched on, so these rigs go through a track change and then keep striking instead of
        // running out of animation.
        if (i % 3 == 2) a->state()->AddAnimation(0, "Attack", false, 0)->loop = true;
        a->skeleton()->flipX = i % 2 == 0;
        rigs.push_back(a);
    }
    for (int f = 0; f < 30; ++f)
        for (SkeletonAnimation* a : rigs) a->Advance(1.f / 60.f);
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        for (SkeletonAnimation* a : rigs) a->Advance(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
    state.counters["bones"] = double(rigs[0]->skeleton()->bones().size());
    // The engine goes before the backend because its RenderSystem was given the backend's
    // renderer.
    engine.reset();
    backend.reset();
}
BENCHMARK(BM_SkeletonUpdate50Rigs)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
