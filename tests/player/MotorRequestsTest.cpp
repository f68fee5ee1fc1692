/*
 * Calls the motor's request methods directly, such as Jump, Dash and SetFallFast, alongside
 * simulated button taps, and checks the heights, states and events that follow. Requests are made
 * between frames, and most are judged after further frames have run, so the number of frames
 * between two calls is part of what is tested. The event tests subscribe after the hero has
 * settled, which keeps his first landing out of the logs they compare in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerController2D.hpp"
#include "support/MotorScene.hpp"
#include "support/TestMap.hpp"

namespace {
TestMap OpenGround() { return FlatGround(-50, 80); }

void Settle(MotorScene& s) { SettleOnGround(s, 120, 2); }

// Runs the scene forward and returns the greatest rise above the height at the moment of the call,
// or 0 if he never gets higher. Call it straight after the jump request: frames run in between
// would raise the baseline.
float PeakAfter(MotorScene& s, int frames) {
    const float y0 = s.pos().y;
    float peak = y0;
    for (int i = 0; i < frames; ++i) {
        s.Frame();
        peak = std::max(peak, s.pos().y);
    }
    return peak - y0;
}

TEST(MotorRequests, JumpKindsAndHeights) {
    {
        MotorScene s(OpenGround().Json());
        Settle(s);
        s.motor().Jump(0.5f);  // a custom height
        s.motor().SetJumpingHeld(false);  // no extra height either
        EXPECT_NEAR(PeakAfter(s, 60), 0.5f, 0.08f);
    }
    {
        // A forced jump happens in the air without spending the air jump (a bounce).
        MotorScene s(OpenGround().Json());
        Settle(s);
        s.Tap("jump");
        s.Frames(10);
        // Uses up the air jump first, so the bounce below starts from a count of 1 and can be seen
        // to leave it unchanged.
        s.Tap("jump");
        s.Frames(10);
        ASSERT_EQ(s.motor().jump.numAirJumps, 1);
        PlayerController2D::Instance()->Bouncing();
        s.Frames(2);
        EXPECT_EQ(s.state(), MotorState::Jumping);
        EXPECT_EQ(s.motor().jump.numAirJumps, 1);
        EXPECT_GT(s.motor().velocity().y, 5.f);
        s.motor().ResetAirJump();
        s.Tap("jump");
        s.Frames(2);
        EXPECT_EQ(s.motor().jump.numAirJumps, 1);  // spent again after the reset
    }
}

TEST(MotorRequests, DashRequestsAndCooldownResets) {
    MotorScene s(OpenGround().Json());
    Settle(s);
    std::vector<std::string> log;
    s.motor().onDash.Add([&] { log.push_back("dash"); });
    s.motor().onDashEnd.Add([&] { log.push_back("end"); });
    s.motor().Dash(Vec2{-1, 0});
    s.Frames(20);
    EXPECT_LT(s.pos().x, -2.9f);
    s.motor().Dash();  // in cooldown: dropped
    s.Frames(3);
    EXPECT_NE(s.state(), MotorState::Dashing);
    s.motor().ResetDashCooldown();
    s.motor().Dash();  // without a direction: the way he faces
    s.Frames(3);
    EXPECT_EQ(s.state(), MotorState::Dashing);
    s.Frames(20);
    // A forced dash ignores the cooldown.
    s.motor().ForceDash(Vec2{0, 1});
    const float y0 = s.pos().y;
    s.Frames(20);
    EXPECT_GT(s.pos().y - y0, 2.5f);
    // Four dashes were requested but three pairs are logged: the one dropped in cooldown raised
    // neither event. The 20-frame waits let a dash finish before the next begins, so the pairs do
    // not interleave.
    EXPECT_EQ(log, (std::vector<std::string>{"dash", "end", "dash", "end", "dash", "end"}));
}

TEST(MotorRequests, EventsOfAJumpAndALanding) {
    MotorScene s(OpenGround().Json());
    Settle(s);
    std::vector<std::string> log;
    s.motor().onJump.Add([&] { log.push_back("jump"); });
    s.motor().onJumpEnd.Add([&] { log.push_back("jumpEnd"); });
    s.motor().onAirJump.Add([&] { log.push_back("air"); });
    s.motor().onLanded.Add([&] { log.push_back("landed"); });
    s.Tap("jump");
    // Fifteen frames are 0.25 s, still within the rise: at about 10.85 units/s against 39.24
    // gravity even the base height takes about 0.277 s. Waiting longer could leave Jumping before
    // the second tap and change the expected log.
    s.Frames(15);
    s.Tap("jump");
    ASSERT_TRUE(s.Until([&] { return s.state() == MotorState::OnGround; }, 200));
    // The air jump starts while still Jumping (no new onJump), the landing comes once.
    EXPECT_EQ(log, (std::vector<std::string>{"jump", "air", "jumpEnd", "landed"}));
}

TEST(MotorRequests, FastFallFallsFasterUpToItsOwnLimit) {
    TestMap m;
    // The ground lies far below so that he never lands during the test. At the limits checked here
    // he falls at most 32 + 32 + 16 = 80 units over the 120, 60 and 30 frames, well short of 195.
    m.Rect("Terrain", -50, -200, 80, -195);
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    ASSERT_TRUE(s.error().empty());
    s.Frames(120);
    EXPECT_EQ(s.state(), MotorState::Falling);
    EXPECT_NEAR(s.motor().velocity().y, -16.f, 1e-4f);
    s.motor().SetFallFast(true);
    s.Frames(60);
    EXPECT_EQ(s.state(), MotorState::FallingFast);
    EXPECT_NEAR(s.motor().velocity().y, -32.f, 1e-4f);
    EXPECT_GT(s.motor().amountFastFallen(), 1.f);
    // He is at -32 here, so the check below needs the motor to slow him to the normal limit, not
    // merely stop speeding him up.
    s.motor().SetFallFast(false);
    s.Frames(30);
    EXPECT_EQ(s.state(), MotorState::Falling);
    EXPECT_NEAR(s.motor().velocity().y, -16.f, 1e-4f);  // back to the normal limit
}

TEST(MotorRequests, DisconnectingFromAPlatformLeavesItBehind) {
    TestMap m;
    m.Rect("Terrain", -20, -30, 60, -25);
    const int path = m.Polyline({{0, -0.25f}, {10, -0.25f}});
    m.Rect("MovingPlatform", -2, -0.5f, 2, 0, {{"path", TestMap::Ref(path)}, {"speed", 2.0}});
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    Settle(s);
    ASSERT_NE(s.motor().connectedPlatform(), nullptr);
    // Takes effect at once, with no frame in between. He has not moved and still stands on the
    // platform, which is why the link comes back when the scene advances.
    s.motor().DisconnectFromPlatform();
    EXPECT_EQ(s.motor().connectedPlatform(), nullptr);
    s.Frames(1);
    EXPECT_NE(s.motor().connectedPlatform(), nullptr);  // standing on it re-attaches
}
}  // namespace
