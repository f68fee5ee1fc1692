// Drawing a level allocates nothing once it runs: every picture, glyph and buffer a frame needs
// is made while the level loads (or once, the first time something new shows), never again
// frame after frame. Counts operator new on the drawing thread, as the benchmarks do.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/ScriptPlayer.hpp"
#include "engine/render/Renderer.hpp"
#include "support/AllocationCounter.hpp"
#include "support/SceneHarness.hpp"

namespace {
constexpr int kWarmUpFrames = 60;   // the load's first second
constexpr int kSettleFrames = 240;  // four seconds

// Level1 standing still and as its replay plays it: a steady frame draws without allocating,
// and frames that do allocate (something shown for the first time) are rare.
TEST(SteadyFrameAllocation, ADrawnLevel1FrameAllocatesNothing) {
    {
        SceneHarness game;
        ASSERT_TRUE(game.Load("Level1"));
        Renderer* r = game.backend().renderer();
        ASSERT_NE(r, nullptr);
        // The load's first second, and the bonus notice that slides in at the start (its
        // label's picture is made when it first shows).
        for (int i = 0; i < kSettleFrames; ++i) {
            game.Frames(1);
            r->DrawFrame();
        }
        uint64_t drawing = 0;
        for (int i = 0; i < 180; ++i) {
            game.Frames(1);
            drawing += AllocationsDuring([&] { r->DrawFrame(); });
        }
        EXPECT_EQ(drawing, 0u) << "allocations in three seconds of drawing the hero standing";
    }

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(std::string(ZORVAN_TEST_DATA) + "/../replays/Level1.txt", script, error)) << error;
    SceneHarness game;
    auto& player = game.engine().AddSystem<ScriptPlayer>(0, script);
    ASSERT_TRUE(game.Load("Level1"));
    Renderer* r = game.backend().renderer();
    ASSERT_NE(r, nullptr);
    int64_t steady = 0, allocating = 0;
    std::string frames;
    while (Time::frameCount() <= player.lastFrame()) {
        game.Frames(1);
        const uint64_t n = AllocationsDuring([&] { r->DrawFrame(); });
        if (Time::frameCount() < kWarmUpFrames) continue;
        ++steady;
        if (n == 0) continue;
        ++allocating;
        frames += " " + std::to_string(Time::frameCount()) + ":" + std::to_string(n);
    }
    ASSERT_GT(steady, 1000) << "the replay ran";
    // Effects and labels spawned on demand make their pictures when they first show; nothing
    // allocates again and again.
    EXPECT_LE(allocating * 20, steady) << allocating << " of " << steady << " frames allocate (frame:count)" << frames;
}
}  // namespace
