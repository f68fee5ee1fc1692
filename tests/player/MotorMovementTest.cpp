/*
 * Drives the hero's motor through small hand-built maps and checks where he ends up, how fast he
 * moves and which MotorState he is in. A test describes its terrain in a TestMap, hands the Json
 * text to a MotorScene, lets the hero settle, then mixes button or motor calls with frames and
 * reads the motor back. Frames run at 60 per second while physics advances in 0.02 s steps, so
 * distances are worked out in seconds and some tolerances leave room for one step. Settling comes
 * first because heights, distances and jump counts are measured from a standing hero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/MovingPlatformMotor2D.hpp"
#include "support/MotorScene.hpp"
#include "support/TestMap.hpp"

namespace {
constexpr float kGap = 0.02f;  // minDistanceFromEnv

// Flat ground from x -20..60 with its top at y 0; the hero starts standing at x 0.
TestMap FlatMap() { return FlatGround(-20, 60); }

void Settle(MotorScene& s) { SettleOnGround(s, 120, 0); }

TEST(MotorMovement, LandsAndKeepsItsGapAboveTheGround) {
    MotorScene s(FlatMap().Json());
    Settle(s);
    s.Frames(30);
    EXPECT_NEAR(s.feet(), kGap, 1e-4f);
    EXPECT_EQ(s.state(), MotorState::OnGround);
    EXPECT_TRUE(s.motor().IsGrounded());
}

TEST(MotorMovement, RunsAtGroundSpeedAndBrakesWithinTheStopDistance) {
    MotorScene s(FlatMap().Json());
    Settle(s);
    s.Press("right");
    s.Frames(60);
    EXPECT_NEAR(s.motor().velocity().x, 8.f, 1e-3f);
    s.Release("right");
    // Taken after the release but before another frame runs, so it marks where braking begins. One
    // step at full speed covers 8 * 0.02 = 0.16, which is the slack the 0.17 tolerance allows.
    const float x0 = s.pos().x;
    s.Frames(30);
    EXPECT_NEAR(s.motor().velocity().x, 0.f, 1e-4f);
    // Braking from 8 at 8^2/(2*0.333) per second covers the stop distance (one step of slack).
    EXPECT_NEAR(s.pos().x - x0, 0.333f, 0.17f);
}

TEST(MotorMovement, StopsAtTheGapFromAWallAndSlidesAlongIt) {
    TestMap m = FlatMap();
    m.Rect("Terrain", 5, 0, 6, 10);
    MotorScene s(m.Json());
    Settle(s);
    s.Press("right");
    s.Frames(90);
    // pos() is the hero's centre and 0.45 is half his width: with the wall face at x 5 his centre
    // should stop at 4.53 and his edge at 4.98.
    const float rightEdge = s.pos().x + 0.45f;
    EXPECT_NEAR(rightEdge, 5 - kGap, 1e-3f);
    EXPECT_EQ(s.motor().velocity().x, 0.f);
    // Jumping while pressing into the wall still rises: the step's remaining time goes upwards.
    const float y0 = s.pos().y;
    // Right stays held, so the wall keeps blocking the sideways part of the motion during the
    // jump. If contact used up the whole step, he would never leave the ground.
    s.Press("jump");
    s.Frames(6);
    EXPECT_GT(s.pos().y - y0, 0.5f);
    EXPECT_LE(s.pos().x + 0.45f, 5 - kGap + 1e-3f);
}

TEST(MotorMovement, JumpRisesTheJumpHeightPlusTheExtraHeight) {
    MotorScene s(FlatMap().Json());
    Settle(s);
    const float y0 = s.pos().y;
    // Jump stays pressed for the whole loop, which earns the full extra height: 1.5 base plus 1.5
    // extra puts the peak near 3. The final OnGround check also shows that a button still held at
    // landing does not start another jump.
    s.Press("jump");
    float peak = y0;
    bool sawJump = false;
    for (int i = 0; i < 120; ++i) {
        s.Frame();
        peak = std::max(peak, s.pos().y);
        sawJump = sawJump || s.state() == MotorState::Jumping;
    }
    EXPECT_TRUE(sawJump);
    EXPECT_NEAR(peak - y0, 1.5f + 1.5f, 0.25f);
    EXPECT_EQ(s.state(), MotorState::OnGround);
}

TEST(MotorMovement, ExtraHeightRisesAtConstantSpeedBeforeGravityActs) {
    MotorScene s(FlatMap().Json());
    Settle(s);
    s.motor().numOfIterations = 1;
    s.motor().Jump();
    // Launch speed that just reaches 1.5 under four times 9.81 gravity: sqrt(2 * 1.5 * 39.24) is
    // about 10.85 units/s. Covering the extra 1.5 at that speed takes about 0.138 s, which
    // GetFrameCount turns into a step count.
    const float speed = std::sqrt(2.f * 1.5f * 4.f * 9.81f);
    const int extra = PlatformerMotor2D::GetFrameCount(1.5f / speed);
    // Step by step (fixed steps, not frames).
    std::vector<float> vy;
    for (int i = 0; i < 3 * extra; ++i) {
        s.Frame();
        vy.push_back(s.motor().velocity().y);
    }
    // Counts samples equal to the one before them. Requiring vy > 0 leaves out standing still and
    // falling at a capped speed, which would look constant too.
    int constant = 0;
    for (size_t i = 1; i < vy.size(); ++i)
        if (std::fabs(vy[i] - vy[i - 1]) < 1e-5f && vy[i] > 0) ++constant;
    EXPECT_GE(constant, extra - 2);
}

TEST(MotorMovement, ExactlyOneAirJumpUntilLanding) {
    MotorScene s(FlatMap().Json());
    Settle(s);
    // The handler stays attached for the whole test, so airJumps adds up over both flights (1,
    // then 2), while jump.numAirJumps must be back at 0 after the landing in between.
    int airJumps = 0;
    s.motor().onAirJump.Add([&] { ++airJumps; });
    s.Tap("jump");
    s.Frames(20);
    s.Tap("jump");  // the air jump
    s.Frames(10);
    s.Tap("jump");  // none left: stays pending, then is dropped
    s.Frames(15);
    EXPECT_EQ(airJumps, 1);
    EXPECT_TRUE(s.Until([&] { return s.state() == MotorState::OnGround; }));
    s.Frames(2);
    EXPECT_EQ(s.motor().jump.numAirJumps, 0);
    s.Tap("jump");
    s.Frames(20);
    s.Tap("jump");
    s.Frames(3);
    EXPECT_EQ(airJumps, 2);
}

TEST(MotorMovement, JumpPressedJustBeforeLandingHappensOnLanding) {
    MotorScene s(FlatMap().Json());
    Settle(s);
    int jumps = 0;
    s.motor().onJump.Add([&] { ++jumps; });
    s.Tap("jump");
    s.Frames(10);
    s.Tap("jump");  // spends the air jump
    // Falling with nothing left: press a little before touching down.
    ASSERT_TRUE(s.Until([&] { return s.motor().velocity().y < 0 && s.feet() < 0.6f; }));
    // Only an increase after this press matters, not how many jumps were counted so far. A
    // numAirJumps of 0 afterwards then tells a jump off the ground from one in the air.
    const int before = jumps;
    s.Tap("jump");
    ASSERT_TRUE(s.Until([&] { return jumps > before; }, 20));
    EXPECT_EQ(s.motor().jump.numAirJumps, 0);  // a ground jump
}

TEST(MotorMovement, CoyoteJumpAfterWalkingOffALedgeKeepsTheAirJump) {
    TestMap m;
    m.Rect("Terrain", -20, -5, 2, 0);
    // A floor 25 units down keeps him airborne through both jumps, so no landing can reset the air
    // jump count between the checks.
    m.Rect("Terrain", -20, -30, 60, -25);
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    Settle(s);
    s.Press("right");
    ASSERT_TRUE(s.Until([&] { return s.state() == MotorState::Falling; }));
    s.Frames(3);  // 3 frames < 0.2 s
    printf("grace %f place %d air %d\n", s.motor().jump.jumpGraceFrames, int(s.motor().jump.lastValidJump()), s.motor().jump.numAirJumps);
    s.Tap("jump");
    printf("state %s air %d\n", MotorStateName(s.state()), s.motor().jump.numAirJumps);
    s.Frames(2);
    EXPECT_EQ(s.state(), MotorState::Jumping);
    // Still 0, so the press about 0.05 s after leaving the ledge counted as a ground jump. The
    // later press is the one that spends the air jump.
    EXPECT_EQ(s.motor().jump.numAirJumps, 0);
    s.Frames(10);
    s.Tap("jump");
    s.Frames(2);
    EXPECT_EQ(s.motor().jump.numAirJumps, 1);
}

TEST(MotorMovement, WalkingOffALowStepStaysGrounded) {
    TestMap m;
    m.Rect("Terrain", -20, -5, 3, 0.35f);
    m.Rect("Terrain", 3, -5, 60, 0);
    m.Spawn(0, 0.35f);
    MotorScene s(m.Json());
    Settle(s);
    bool fell = false;
    s.Press("right");
    // The state is sampled after each frame because a brief Falling at the edge would be gone by
    // the end. At x 4 his trailing edge is at 3.55, past the step at 3, so the 0.35 drop really
    // was crossed.
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        fell = fell || s.state() == MotorState::Falling;
    }
    EXPECT_FALSE(fell);
    EXPECT_GT(s.pos().x, 4.f);
    EXPECT_NEAR(s.feet(), kGap, 1e-3f);
}

TEST(MotorMovement, CeilingStopsTheRise) {
    TestMap m = FlatMap();
    m.Rect("Terrain", -3, 3.5f, 3, 4);
    MotorScene s(m.Json());
    Settle(s);
    // Standing, the top of his head is at 0.02 + 2.6 = 2.62, so even the 1.5 base height would
    // carry it to 4.12, through the ceiling's underside at 3.5. The 3.3 bound keeps the test from
    // passing on a jump that barely rose.
    s.Tap("jump");
    float top = 0;
    for (int i = 0; i < 40; ++i) {
        s.Frame();
        top = std::max(top, s.pos().y + 1.3f);
    }
    EXPECT_LE(top, 3.5f - kGap + 1e-3f);
    EXPECT_GT(top, 3.3f);
}

TEST(MotorMovement, FrozenMotorDoesNothingAndRestoresItsState) {
    MotorScene s(FlatMap().Json());
    Settle(s);
    s.motor().SetFrozen(true);
    EXPECT_EQ(s.state(), MotorState::Frozen);
    const Vec2 p = s.pos();
    // Pressed while frozen and never released: it must not move him now, yet must take effect
    // after unfreezing without a new press.
    s.Press("right");
    s.Frames(20);
    EXPECT_EQ(s.pos().x, p.x);
    s.motor().SetFrozen(false);
    EXPECT_EQ(s.state(), MotorState::OnGround);
    s.Frames(10);
    EXPECT_GT(s.pos().x, p.x);
}

TEST(MotorMovement, MovingPlatformCarriesTheHero) {
    TestMap m;
    m.Rect("Terrain", -20, -30, 60, -25);
    // The path runs through the platform's centre: its rect spans y -0.5 to 0, so -0.25 keeps the
    // top at 0, right under the spawn point.
    const int path = m.Polyline({{0, -0.25f}, {10, -0.25f}});
    m.Rect("MovingPlatform", -2, -0.5f, 2, 0, {{"path", TestMap::Ref(path)}, {"speed", 2.0}});
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    Settle(s);
    s.motor().movingPlatformDebug = true;
    const float x0 = s.pos().x;
    s.Frames(120);  // 2 s at 2 units/s
    ASSERT_FALSE(s.motor().platformLog().empty());
    EXPECT_NEAR(s.motor().platformLog().back().displacement.x, 2.f * 0.02f, 1e-4f);
    EXPECT_NEAR(s.pos().x - x0, 4.f, 0.15f);
    EXPECT_EQ(s.state(), MotorState::OnGround);
    EXPECT_NEAR(s.feet(), kGap, 2e-3f);
    EXPECT_NE(s.motor().connectedPlatform(), nullptr);
}

TEST(MotorMovement, RisingPlatformLiftsTheHeroWithoutSwallowingHim) {
    TestMap m;
    m.Rect("Terrain", -20, -30, 60, -25);
    const int path = m.Polyline({{0, -0.25f}, {0, 5}});
    m.Rect("MovingPlatform", -2, -0.5f, 2, 0, {{"path", TestMap::Ref(path)}, {"speed", 3.0}});
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    Settle(s);
    s.Frames(60);
    // The platform climbs 3 * 0.02 = 0.06 per step, so the 0.08 tolerance below allows for being
    // slightly more than one step out.
    const float top = 0 + 3.f;  // after 1 s at 3 units/s
    EXPECT_NEAR(s.feet(), top + kGap, 0.08f);
    EXPECT_TRUE(s.motor().IsGrounded());
}
TEST(MotorMovement, RidesAOneWayPlatformUpAndDownWithoutFallingThrough) {
    TestMap m;
    m.Rect("Terrain", -20, -30, 60, -25);
    // One way is 4.25 units, about 2.1 s or 128 frames at 2 units/s. The 300 frames below
    // therefore include the turn at the top, where the platform starts to drop away from under
    // him.
    const int path = m.Polyline({{0, -0.25f}, {0, 4}});
    m.Rect("MovingPlatform", -2, -0.5f, 2, 0, {{"path", TestMap::Ref(path)}, {"speed", 2.0}, {"oneWay", true}});
    m.Spawn(0, 0.3f);  // lands on it as it starts to rise
    MotorScene s(m.Json());
    Settle(s);
    GameObject* platform = GameObject::Find("MovingPlatform3");
    ASSERT_NE(platform, nullptr);
    int airborne = 0;
    for (int i = 0; i < 300; ++i) {  // up, down and up again
        s.Frame();
        // Reads the platform's real position and adds half its 0.5 thickness, so the expected
        // height does not depend on how long settling took.
        const float top = platform->transform()->position().y + 0.25f;
        EXPECT_NEAR(s.feet(), top + kGap, 0.1f) << "frame " << i;
        airborne += s.state() != MotorState::OnGround;
        // One bad frame is enough; going on would report a failure for the frames after it as
        // well.
        if (std::fabs(s.feet() - top - kGap) > 0.1f) break;
    }
    EXPECT_EQ(airborne, 0);
}
}  // namespace
