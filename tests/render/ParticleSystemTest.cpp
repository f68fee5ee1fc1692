/*
 * Runs a particle system on simulated time and checks its counts, its state flags and its
 * repeatability. A render world steps the engine at 60 frames a second, so a frame count stands
 * for a known time and the expected number of particles can be worked out from rate, bursts and
 * lifetime.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "render/RenderWorld.hpp"

namespace {
ParticleSystem* Make(RenderWorld&) { return GameObject::Create("Particles")->AddComponent<ParticleSystem>(); }

TEST(Particles, EmissionRateBurstsAndStop) {
    RenderWorld world;
    ParticleSystem* ps = Make(world);
    ps->rateOverTime = 30;
    ps->startLifetime = 10;
    ps->duration = 1;
    ps->loop = false;
    ps->bursts = {{0.5f, 7, 1, 0}};
    // The 61st frame carries time past the one-second duration, which ends emission.
    world.Frames(61);  // one second: 30 from the rate, 7 from the burst
    EXPECT_NEAR(ps->particleCount(), 37, 1);
    const int emitted = ps->particleCount();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // About two seconds in, the ten-second lifetimes are still running, so the count must hold.
    world.Frames(60);
    EXPECT_EQ(ps->particleCount(), emitted);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(Particles, LifetimeEndsParticlesAndEmissionCanBeSwitchedOff) {
    RenderWorld world;
    ParticleSystem* ps = Make(world);
    ps->rateOverTime = 60;
    ps->startLifetime = 0.5f;
    world.Frames(120);
    // Each particle lives half a second, so 60 a second leaves 60 * 0.5 = 30 alive.
    EXPECT_NEAR(ps->particleCount(), 30, 2);
    ps->emissionEnabled = false;
    world.Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST(Particles, SameSeedSameParticles) {
    auto run = [](uint64_t seed) {
        // Seeding comes first, so whatever the run draws follows the seed.
        Random::InitState(seed);
        RenderWorld world;
        ParticleSystem* ps = Make(world);
        ps->gravityModifier = 1;
        ps->startSpeed = {1, 5};
        world.Frames(45);
        Vec2 lo, hi;
        ps->Bounds(lo, hi);
        return std::pair<int, Vec2>{ps->particleCount(), hi - lo};
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7).second, run(8).second);
}
}  // namespace
