/*
 * Times whole engine frames over 2000 objects that each carry five small behaviours, 10000 in
 * total, with no game systems installed. The behaviours move and turn their object's transform, so
 * the figure covers dispatching the updates as well as the transform writes. Allocations are
 * averaged over the same frames.
 */
#include <benchmark/benchmark.h>

#include "AllocCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace {

// A typical small behaviour: reads and writes its transform every frame and every step.
class Spinner : public Component {
public:
    void Update() override {
        angle += speed * Time::deltaTime();
        transform()->SetLocalRotation(angle);
    }
    void FixedUpdate() override {
        Vec3 p = transform()->localPosition();
        p.x += velocity * Time::fixedDeltaTime();
        // Only the direction flips; the position is not clamped, so x can pass 10 by a step before
        // it turns back.
        if (p.x > 10.f || p.x < -10.f) velocity = -velocity;
        transform()->SetLocalPosition(p);
    }
    float angle = 0, speed = 90, velocity = 1;
};

void BM_Frame2000Objects5Components(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("Object");
        // The five share one transform and their speeds add up: 0.1 to 0.5 gives 1.5 units a
        // second at the start.
        for (int c = 0; c < 5; ++c) go->AddComponent<Spinner>()->velocity = 0.1f * float(c + 1);
    }
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);  // starts done, lists warm
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
    state.counters["components"] = double(engine.liveComponentCount());
}
BENCHMARK(BM_Frame2000Objects5Components)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
