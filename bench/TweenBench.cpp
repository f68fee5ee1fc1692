/*
 * Measures the tween system in two ways: updating 10,000 tweens that never end, and creating short
 * ones that finish and are replaced. RunUpdate builds the endless set for a chosen kind, starts it
 * with one engine frame, then times either the tween system's update alone or a whole engine
 * frame. The other benchmark makes 1,000 tweens per round and steps them until they are done. Both
 * count heap allocations across the timed calls only.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;

enum class Kind { Float, Position, Mixed };

// 10,000 tweens that keep running (1 s yoyo loops, default ease); one tween update per iteration.
void RunUpdate(benchmark::State& state, Kind kind, bool wholeFrame) {
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    TweenSystem& tweens = engine.AddSystem<TweenSystem>(200);
    // Sized once and never resized: the float tweens' lambdas hold raw pointers to its elements,
    // which a reallocation would leave dangling.
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        // Mixed gives odd indices a position tween and even ones a float tween, 5,000 of each.
        const bool position = kind == Kind::Position || (kind == Kind::Mixed && (i & 1));
        TweenHandle h;
        if (position) {
            Transform* t = GameObject::Create("T")->transform();
            h = Tween::Move(t, Vec3(float(i % 100), float(i / 100), 0), 1.f);
        } else {
            float* v = &values[static_cast<size_t>(i)];
            h = Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f);
        }
        h.SetLoops(-1, LoopType::Yoyo);
        // Every fourth tween, 2,500 in all, also carries an update callback. Adding zero leaves
        // the value alone, so just the cost of the call is added. In the mixed set these are all
        // float tweens, as multiples of four are even.
        if (i % 4 == 0) h.OnUpdate([v = &values[0]] { *v += 0.f; });
    }
    engine.Frame(kFrame);  // every tween has started
    uint64_t allocs = 0, updates = 0;
    for (auto _ : state) {
        const uint64_t before = alloc_counter::Count();
        if (wholeFrame)
            engine.Frame(kFrame);
        else
            tweens.OnAfterUpdate(kFrame, kFrame);
        allocs += alloc_counter::Count() - before;
        ++updates;
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["allocs_per_update"] = double(allocs) / double(updates ? updates : 1);
    state.counters["tweens"] = double(tweens.ActiveCount());
}

void BM_UpdateFloatTweens(benchmark::State& state) { RunUpdate(state, Kind::Float, false); }
void BM_UpdatePositionTweens(benchmark::State& state) { RunUpdate(state, Kind::Position, false); }
void BM_UpdateMixedTweens(benchmark::State& state) { RunUpdate(state, Kind::Mixed, false); }
void BM_EngineFrameMixedTweens(benchmark::State& state) { RunUpdate(state, Kind::Mixed, true); }

// Steady state of short tweens: 1,000 created, run to completion and recycled per iteration.
void BM_CreateAndFinishTweens(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    TweenSystem& tweens = engine.AddSystem<TweenSystem>(200);
    Transform* t = GameObject::Create("T")->transform();
    float value = 0;
    int calls = 0;
    auto round = [&] {
        // The four cases come up 250 times each. The last three each bump calls once per tween, so
        // a finished round adds 750.
        for (int i = 0; i < 1000; ++i) {
            switch (i % 4) {
            case 0: Tween::To([&] { return value; }, [&](float x) { value = x; }, 1.f, 0.05f); break;
            case 1: Tween::DelayedCall(0.05f, [&] { ++calls; }, true); break;
            case 2: Tween::Move(t, Vec3(1, 2, 0), 0.05f).SetEase(Ease::OutBack).OnComplete([&] { ++calls; }); break;
            case 3:
                Tween::NewSequence().Append(Tween::LocalMoveY(t, 1, 0.02f)).AppendCallback([&] { ++calls; })
                    .AppendInterval(0.02f);
                break;
            }
        }
        // Four steps of 1/60 s make about 0.067 s, past the longest tween's 0.05 s and the
        // sequence's 0.04 s. A longer duration would leave tweens alive into the next round, and
        // the set would grow.
        for (int f = 0; f < 4; ++f) tweens.OnAfterUpdate(kFrame, kFrame);
    };
    round();  // warms the pool
    uint64_t allocs = 0, rounds = 0;
    for (auto _ : state) {
        const uint64_t before = alloc_counter::Count();
        round();
        allocs += alloc_counter::Count() - before;
        ++rounds;
    }
    benchmark::DoNotOptimize(calls);
    state.counters["allocs_per_round"] = double(allocs) / double(rounds ? rounds : 1);
}

}  // namespace

BENCHMARK(BM_UpdateFloatTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdatePositionTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateMixedTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameMixedTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateAndFinishTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
