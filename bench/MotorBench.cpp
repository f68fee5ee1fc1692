/*
 * Measures what the hero's motor costs in a generated level of 300 objects: one motor step alone,
 * a frame holding a whole fixed step, and the loading of the map. The level is made as JSON map
 * text, and the callback of the "Bench" scene parses it, builds the colliders and then places the
 * hero at the spawn point found. Both stepping benchmarks run 120 frames before they measure, then
 * steer the hero through his motor. The loading benchmark sets up its own engine and goes through
 * a file, so reading that file is part of its time.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "AllocCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "player/HeroBuilder.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "world/LevelMap.hpp"

namespace {
constexpr int kRenderPriority = 1000;
constexpr int kTweenPriority = 200;  // as the game installs it

// A long level of `count` objects in world units (y up): ground segments, blocks, one-way
// platforms, slopes, moving platforms with paths, ladders; the spawn point at x 2 on the ground.
std::string BigLevel(int count) {
    using nlohmann::json;
    constexpr float ppu = 32;
    json objects = json::array();
    int id = 1;
    // Takes the lower left and upper right corners in world units. Map y runs down and a rectangle
    // hangs from its top edge, so y1 is negated: ground from y -2 to 0 and 4 wide becomes y 0,
    // width 128, height 64. With null props the "properties" key is left out.
    auto rect = [&](const char* type, float x0, float y0, float x1, float y1, json props = nullptr) {
        json o{{"id", id++}, {"type", type}, {"x", x0 * ppu}, {"y", -y1 * ppu}, {"width", (x1 - x0) * ppu},
               {"height", (y1 - y0) * ppu}};
        if (!props.is_null()) o["properties"] = props;
        objects.push_back(o);
        return o["id"].get<int>();
    };
    objects.push_back({{"id", id++}, {"type", "SpawnPoint"}, {"x", 2 * ppu}, {"y", 0}, {"point", true}});
    int made = 0;
    // Columns are 4 units wide and repeat every six, adding 1, 2, 2, 1, 2 and 3 objects. For 300,
    // 27 rounds give 297 and two more columns give 1 and 2, so 164 columns span 656 units. The
    // spawn point and the platform paths are not counted, and other counts can be overshot by up
    // to 2.
    for (int i = 0; made < count; ++i) {
        const float x = float(i) * 4.f;
        switch (i % 6) {
        case 0:
        case 3: rect("Terrain", x, -2, x + 4, 0); ++made; break;  // ground
        case 1: {
            rect("Terrain", x, -2, x + 4, 0);
            // A ramp on top of the ground: its points are relative to (x + 1, 0) and climb 0.6
            // units over 2, then drop straight down at x + 3.
            json o{{"id", id++}, {"type", "Terrain"}, {"x", (x + 1) * ppu}, {"y", 0},
                   {"polygon", json::array({{{"x", 0}, {"y", 0}}, {{"x", 2 * ppu}, {"y", -0.6 * ppu}}, {{"x", 2 * ppu}, {"y", 0}}})}};
            objects.push_back(o);
            made += 2;
            break;
        }
        case 2: rect("Terrain", x, -2, x + 4, 0); rect("OneWayPlatform", x + 0.5f, 3.2f, x + 3.5f, 3.4f); made += 2; break;
        case 4: {
            rect("Terrain", x, -2, x + 4, 0);
            rect("Terrain", x + 1, 4.5f, x + 2, 5.5f);  // blocks overhead
            made += 2;
            break;
        }
        case 5: {
            rect("Terrain", x, -2, x + 4, 0);
            // The id is taken before the platform is made because the platform's "path" property
            // has to name it.
            const int path = id++;
            objects.push_back({{"id", path}, {"x", (x + 2) * ppu}, {"y", -6 * ppu},
                               {"polyline", json::array({{{"x", 0}, {"y", 0}}, {{"x", 0}, {"y", -2 * ppu}}})}});
            // The platform's centre is (x + 2, 6), exactly where its path starts; the path then
            // goes 2 units up, to y 8.
            rect("MovingPlatform", x + 1, 5.8f, x + 3, 6.2f,
                 json::array({{{"name", "path"}, {"type", "object"}, {"value", path}},
                              {{"name", "speed"}, {"type", "float"}, {"value", 1.0}}}));
            rect("Ladder", x + 3.3f, 0, x + 3.9f, 3);
            made += 3;
            break;
        }
        }
    }
    json m{{"orientation", "orthogonal"}, {"width", 400}, {"height", 40}, {"tilewidth", 32}, {"tileheight", 32},
           {"layers", json::array({{{"name", "Level"}, {"type", "objectgroup"}, {"objects", objects}}})}};
    return m.dump();
}

// A running engine with the generated level loaded. The scene callback keeps `this` and writes
// `result` through it, so a Level must stay at the address where it was constructed.
struct Level {
    Engine engine;
    LevelMap::Result result;
    explicit Level(const std::string& text) {
        engine.AddSystem<PhysicsWorld>(100);
        engine.AddSystem<TweenSystem>(kTweenPriority);  // the hero's effects run tweens
        engine.AddSystem<RenderSystem>(kRenderPriority, nullptr, ZORVAN_ASSET_DIR);  // finds the hero's rig
        engine.scenes().Register("Bench", [this, text](Scene&) {
            TiledMap map;
            std::string error;
            // Build runs only if the parse succeeded, and either failure leaves its message in
            // `error`. The hero is placed even then, at whatever spawn `result` holds.
            if (!TiledMap::Parse(text, "bench.tmj", map, error) || !LevelMap::Build(map, result, error))
                std::fprintf(stderr, "%s\n", error.c_str());
            HeroBuilder::Build(result.spawn);
        });
        engine.scenes().LoadScene("Bench");
    }
};

// One motor physics step (the hero runs, jumps and dashes back and forth over the level).
void BM_MotorStep300Colliders(benchmark::State& state) {
    // Messages below Warning are dropped, which keeps their cost out of the figures.
    Log::SetMinimumLevel(LogLevel::Warning);
    Level level(BigLevel(300));
    PhysicsWorld* world = PhysicsWorld::Current();
    PlatformerMotor2D* motor = GameObject::FindWithTag("PlayerCharacter")->GetComponent<PlatformerMotor2D>();
    for (int i = 0; i < 120; ++i) level.engine.Frame(1.0 / 60.0);
    int64_t steps = 0;
    uint64_t allocs = 0;
    float dir = 1;
    float travelled = 0, lastX = motor->transform()->position().x;
    for (auto _ : state) {
        // Input of the step, outside the timing.
        if (steps % 400 == 0) dir = -dir;
        // The sign flips on step 0 already, so steps 0 to 399 use -1 and steps 400 to 799 use +1.
        // Jumps fall on every 50th step and dashes on every 170th; both meet on steps 0 and 850.
        motor->normalizedXMovement = dir;
        if (steps % 50 == 0) motor->Jump();
        if (steps % 170 == 0) motor->Dash();
        // The allocation count is read outside the two clock readings, so counting adds nothing to
        // the measured time.
        const uint64_t a0 = alloc_counter::Count();
        const auto t0 = std::chrono::steady_clock::now();
        motor->FixedUpdate();
        const auto t1 = std::chrono::steady_clock::now();
        allocs += alloc_counter::Count() - a0;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        // The rest of the fixed step (platforms, simulation, triggers), untimed.
        world->OnFixedStep(Time::fixedDeltaTime());
        const float x = motor->transform()->position().x;
        // Distances add up whichever way he goes: 10 units out and 10 back count as 20, so the
        // figure shows whether he really moved or was stuck.
        travelled += std::fabs(x - lastX);
        lastX = x;
        ++steps;
    }
    state.counters["units_travelled"] = travelled;
    state.counters["allocs_per_step"] = benchmark::Counter(double(allocs) / double(std::max<int64_t>(steps, 1)));
    state.counters["colliders"] = double(world->colliderCount());
}
// The reported time is the one set by hand for each step. The fixed 20000 steps make 50 runs of
// 400 in alternating directions, and keep the travelled sum comparable between runs.
BENCHMARK(BM_MotorStep300Colliders)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The whole physics part of a fixed step in that level: the motor, the moving platforms and the
// physics world (sync, Box2D step, trigger pass, contact reports).
void BM_FixedStepWithPhysics300Colliders(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    Level level(BigLevel(300));
    PlatformerMotor2D* motor = GameObject::FindWithTag("PlayerCharacter")->GetComponent<PlatformerMotor2D>();
    for (int i = 0; i < 120; ++i) level.engine.Frame(1.0 / 60.0);
    int64_t frames = 0;
    // Read once before the loop, so the average covers everything a frame allocates, not just the
    // motor.
    const uint64_t a0 = alloc_counter::Count();
    float dir = 1;
    for (auto _ : state) {
        if (frames % 240 == 0) dir = -dir;
        motor->normalizedXMovement = dir;
        if (frames % 30 == 0) motor->Jump();
        level.engine.Frame(0.02);  // exactly one fixed step per frame
        ++frames;
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(alloc_counter::Count() - a0) / double(std::max<int64_t>(frames, 1)));
}
BENCHMARK(BM_FixedStepWithPhysics300Colliders)->Unit(benchmark::kMicrosecond);

// Loading a 300-object map: parse, check, build every collider, place the hero.
void BM_LoadMap300Objects(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    const std::string text = BigLevel(300);
    const std::string path = "/tmp/zorvan-bench-map.tmj";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    Engine engine;
    engine.AddSystem<PhysicsWorld>(100);
    engine.AddSystem<RenderSystem>(kRenderPriority, nullptr, ZORVAN_ASSET_DIR);
    LevelMap::Result result;
    // The callback uses `path` and `result` by reference, so the scene may be loaded only while
    // these locals live.
    engine.scenes().Register("Bench", [&](Scene&) {
        TiledMap map;
        std::string error;
        if (!TiledMap::Load(path, map, error) || !LevelMap::Build(map, result, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        HeroBuilder::Build(result.spawn);
    });
    for (auto _ : state) {
        // No frame is run here, so the time covers the load alone and not the first update of what
        // it built.
        engine.scenes().LoadScene("Bench");
        benchmark::DoNotOptimize(result.solids);
    }
    state.counters["objects"] = double(result.solids + result.oneWays + result.movingPlatforms + result.areas);
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadMap300Objects)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
