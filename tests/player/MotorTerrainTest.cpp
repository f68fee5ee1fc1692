#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider2D.hpp"
#include "player/PlayerController2D.hpp"
#include "support/MotorScene.hpp"
#include "support/TestMap.hpp"

namespace {
constexpr float kGap = 0.02f;

void Settle(MotorScene& s) { SettleOnGround(s, 200, 2); }

// Ground at y 0 with a slope of `degrees` rising to the right from x 3 by 3 units, then a plateau.
TestMap SlopeMap(float degrees) {
    TestMap m;
    const float run = 3.f / std::tan(degrees * Mathf::Deg2Rad);
    m.Rect("Terrain", -20, -5, 3, 0);
    m.Poly("Terrain", {{3, 0}, {3 + run, 3}, {3 + run, 0}});
    m.Rect("Terrain", 3 + run, -5, 40, 3);
    m.Rect("Terrain", 3, -5, 3 + run, 0);
    m.Spawn(0, 0);
    return m;
}

TEST(MotorTerrain, WalksUpWalkableSlopesOfSeveralAngles) {
    for (float deg : {20.f, 30.f, 45.f}) {
        SCOPED_TRACE(std::to_string(deg) + " degrees");
        MotorScene s(SlopeMap(deg).Json());
        Settle(s);
        s.Press("right");
        bool fell = false;
        const bool up = s.Until([&] {
            fell = fell || s.state() == MotorState::Falling;
            return s.feet() > 3.f && s.pos().x > 3 + 3.f / std::tan(deg * Mathf::Deg2Rad) + 1;
        }, 300);
        EXPECT_TRUE(up);
        EXPECT_FALSE(fell);
        s.Frames(10);
        // Standing within the probe distance, at least the kept gap above the plateau.
        EXPECT_GE(s.feet(), 3 + kGap - 1e-4f);
        EXPECT_LE(s.feet(), 3 + 0.04f + 1e-4f);
        EXPECT_EQ(s.state(), MotorState::OnGround);
    }
}

TEST(MotorTerrain, RunsDownASlopeKeepingToIt) {
    MotorScene s(SlopeMap(30).Json());
    Settle(s);
    // Start on the plateau and run left, down the slope.
    s.hero()->transform()->SetPosition(Vec3{12, 3 + 1.3f + kGap, 0});
    s.Frames(5);
    s.Press("left");
    bool fell = false;
    EXPECT_TRUE(s.Until([&] {
        fell = fell || s.state() == MotorState::Falling;
        return s.pos().x < 1;
    }, 300));
    EXPECT_FALSE(fell);
    EXPECT_NEAR(s.feet(), kGap, 2e-3f);
}

TEST(MotorTerrain, SteepSlopeCannotBeWalkedUpAndIsSlippedDown) {
    MotorScene s(SlopeMap(60).Json());
    Settle(s);
    s.Press("right");
    s.Frames(120);
    EXPECT_LT(s.feet(), 0.5f);  // stopped at (or near) the foot
    s.Release("right");
    // Put him on the steep face: he slips down it.
    int slips = 0;
    s.motor().onSlipping.Add([&] { ++slips; });
    s.hero()->transform()->SetPosition(Vec3{3.2f + 1.2f, 2.0f + 1.3f, 0});
    EXPECT_TRUE(s.Until([&] { return s.state() == MotorState::Slipping; }, 120));
    int ends = 0;
    s.motor().onSlippingEnd.Add([&] { ++ends; });
    EXPECT_TRUE(s.Until([&] { return s.feet() < 0.1f; }, 300));
    EXPECT_EQ(slips, 1);  // one slide, not a flicker between states
    EXPECT_LE(ends, 1);
    // Pressing up the steep face while slipping does not climb it.
    s.Press("right");
    s.Frames(60);
    EXPECT_LT(s.feet(), 0.5f);
}

TEST(MotorTerrain, OneWayPlatformIsPassedFromBelowAndStoodOnFromAbove) {
    TestMap m;
    m.Rect("Terrain", -20, -5, 20, 0);
    m.Rect("OneWayPlatform", -3, 2, 3, 2.2f);
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    Settle(s);
    s.Tap("jump");
    ASSERT_TRUE(s.Until([&] { return s.feet() > 2.2f; }, 60));
    EXPECT_TRUE(s.Until([&] { return s.state() == MotorState::OnGround; }, 120));
    EXPECT_NEAR(s.feet(), 2.2f + kGap, 1e-3f);
}

TEST(MotorTerrain, OneWayPlatformsBlockSideways) {
    TestMap m;
    m.Rect("Terrain", -20, -5, 20, 0);
    m.Rect("OneWayPlatform", 3, 0, 3.5f, 3);
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    Settle(s);
    s.Press("right");
    s.Frames(60);
    EXPECT_NEAR(s.pos().x + 0.45f, 3 - kGap, 1e-3f);
}

TEST(MotorTerrain, FallsAtFullSpeedOntoThinLedgesWithoutPassingThem) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast fall" : "fall");
        TestMap m;
        m.Rect("Terrain", -5, -40, 5, -39.95f);  // 0.05 thick, reached at 16 or 32 units/s
        m.Rect("OneWayPlatform", 10, -40, 20, -39.97f);
        m.Spawn(0, 0);
        m.Rect("Terrain", -30, -100, 30, -90);
        MotorScene s(m.Json());
        ASSERT_TRUE(s.error().empty());
        s.motor().SetFallFast(fast);
        ASSERT_TRUE(s.Until([&] { return s.state() == MotorState::OnGround; }, 400));
        EXPECT_NEAR(s.feet(), -39.95f + kGap, 1e-3f);
        // And onto the one-way ledge.
        s.hero()->transform()->SetPosition(Vec3{15, 0, 0});
        s.Frames(2);
        ASSERT_TRUE(s.Until([&] { return s.state() == MotorState::OnGround && s.pos().x > 10; }, 400));
        EXPECT_NEAR(s.feet(), -39.97f + kGap, 1e-3f);
    }
}

TEST(MotorTerrain, AHeroInsideGeometryIsPushedOutNotStuckOrFallingThrough) {
    TestMap m;
    m.Rect("Terrain", -20, -5, 20, 0);
    m.Rect("Terrain", 4, 0, 8, 1);  // a low block
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    Settle(s);
    // Teleport him so that his feet are sunk 0.4 into the ground and 0.3 into the block's top.
    s.hero()->transform()->SetPosition(Vec3{0, -0.4f + 1.3f, 0});
    s.Frames(3);
    EXPECT_NEAR(s.feet(), kGap, 1e-3f);
    EXPECT_EQ(s.state(), MotorState::OnGround);
    s.hero()->transform()->SetPosition(Vec3{6, 0.7f + 1.3f, 0});
    s.Frames(3);
    EXPECT_NEAR(s.feet(), 1 + kGap, 1e-3f);
    s.Press("left");
    s.Frames(40);
    EXPECT_LT(s.pos().x, 3.f);  // walks off the block: not stuck
    EXPECT_TRUE(s.Until([&] { return s.state() == MotorState::OnGround; }, 60));
    EXPECT_NEAR(s.feet(), kGap, 1e-3f);
}

TEST(MotorTerrain, AHeroSpawnedDeepInsideJoinedPiecesEndsOnTop) {
    // A slope butting onto a plateau: inside their joint the shortest ways out point into each other.
    TestMap m;
    m.Rect("Terrain", -20, -5, 40, 0);
    m.Poly("Terrain", {{0, 0}, {5.196f, 3}, {5.196f, 0}});
    m.Rect("Terrain", 5.196f, 0, 11, 3);
    m.Spawn(5.3f, 0);  // feet on the ground, body inside the plateau by the slope
    MotorScene s(m.Json());
    ASSERT_TRUE(s.error().empty());
    s.Frames(30);
    std::vector<Ref<Collider2D>> found(8);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc(s.pos(), HeroBuilder::kColliderSize - Vec2{2e-3f, 2e-3f}, 0, found,
                                            Physics2D::AllLayers & ~(1u << 10)),
              0);
    EXPECT_TRUE(s.motor().IsGrounded());
    EXPECT_GT(s.feet(), 2.f);
}

// A tall wall at x 3 and a short one (top at y 5.2) at x -3.
TestMap WallMap() {
    TestMap m;
    m.Rect("Terrain", -30, -5, 30, 0);
    m.Rect("Terrain", 3, 0, 4, 30);
    m.Rect("Terrain", -4, 0, -3, 5.2f);
    m.Spawn(0, 0);
    return m;
}

TEST(MotorWalls, PressingIntoAWallInTheAirSticksThenSlides) {
    MotorScene s(WallMap().Json());
    Settle(s);
    s.Press("right");
    s.Frames(20);
    s.Tap("jump");
    EXPECT_TRUE(s.Until([&] { return s.state() == MotorState::WallSticking; }, 120));
    const float y = s.pos().y;
    s.Frames(30);
    EXPECT_EQ(s.pos().y, y);  // stuck for wallSticksDuration
    EXPECT_TRUE(s.Until([&] { return s.state() == MotorState::WallSliding; }, 60));
    s.Frames(20);
    EXPECT_LT(s.motor().velocity().y, 0.f);
    EXPECT_GE(s.motor().velocity().y, -5.f);
}

TEST(MotorWalls, WallJumpLeapsAwayAndRestoresTheAirJump) {
    MotorScene s(WallMap().Json());
    Settle(s);
    Vec2 wallJump{};
    s.motor().onWallJump.Add([&](Vec2 v) { wallJump = v; });
    s.Press("right");
    s.Frames(20);
    s.Tap("jump");
    s.Frames(8);
    s.Tap("jump");  // air jump
    ASSERT_TRUE(s.Until([&] { return s.motor().IsOnWall(); }, 120));
    int airJumps = 0;
    s.motor().onAirJump.Add([&] { ++airJumps; });
    s.Tap("jump");
    s.Frames(2);
    EXPECT_LT(wallJump.x, 0.f);
    EXPECT_NEAR(std::atan2(wallJump.y, -wallJump.x) * Mathf::Rad2Deg, 70.f, 0.01f);
    EXPECT_EQ(s.motor().jump.numAirJumps, 0);
    EXPECT_EQ(s.state(), MotorState::Jumping);
    s.Frames(10);
    EXPECT_LT(s.pos().x + 0.45f, 3 - 0.2f);  // away from the wall despite pressing into it
    s.Tap("jump");
    s.Frames(2);
    EXPECT_EQ(airJumps, 1);  // the air jump is back
}

TEST(MotorWalls, GrabsTheCornerOfALowWallAndCornerJumps) {
    MotorScene s(WallMap().Json());
    Settle(s);
    int cornerJumps = 0;
    s.motor().onCornerJump.Add([&] { ++cornerJumps; });
    s.Press("left");
    s.Frames(10);
    s.Tap("jump");
    ASSERT_TRUE(s.Until([&] { return s.state() == MotorState::OnCorner || s.motor().IsGrounded(); }, 200));
    EXPECT_EQ(s.state(), MotorState::OnCorner);
    const float top = s.pos().y + 1.3f;
    EXPECT_GT(top, 5.2f);
    EXPECT_LT(top, 5.2f + 0.2f * 2.6f + 1e-3f);
    s.Tap("jump");
    s.Frames(20);
    EXPECT_EQ(cornerJumps, 1);
    EXPECT_GT(s.feet(), 5.2f);  // up over the corner
}

TEST(MotorAreas, LadderClimbsWhileJumpIsHeldToTheShelf) {
    TestMap m;
    m.Rect("Terrain", -20, -5, 20, 0);
    m.Rect("Terrain", 1.5f, 6, 10, 6.5f);
    m.Rect("Ladder", 0, 0, 1.5f, 7.5f);  // reaches a unit above the shelf, to step off onto it
    m.Spawn(0.75f, 0);
    MotorScene s(m.Json());
    Settle(s);
    EXPECT_TRUE(s.motor().IsOnLadder());
    s.Press("jump");
    EXPECT_TRUE(s.Until([&] { return s.state() == MotorState::FreedomState; }, 120));
    EXPECT_TRUE(s.Until([&] { return s.feet() > 6.7f; }, 300));
    s.Release("jump");
    s.Press("right");
    EXPECT_TRUE(s.Until([&] { return s.state() == MotorState::OnGround && s.feet() > 6; }, 200));
    EXPECT_NEAR(s.feet(), 6.5f + kGap, 1e-3f);
    EXPECT_FALSE(s.motor().IsOnLadder());
}

TEST(MotorAreas, RestrictedAreaKeepsTheHeroInside) {
    TestMap m;
    m.Rect("Terrain", -20, -5, 20, 0);
    m.Rect("RestrictedArea", -3, 0, 3, 10);
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    Settle(s);
    EXPECT_TRUE(s.motor().IsRestricted());
    s.Press("right");
    s.Frames(90);
    EXPECT_LE(s.pos().x, 3.f);
    s.motor().DisableRestrictedArea();
    s.Frames(30);
    EXPECT_GT(s.pos().x, 3.5f);
}

TEST(MotorAreas, FreedomStateIsLeftToTheLevel) {
    TestMap m;
    m.Rect("Terrain", -20, -5, 20, 0);
    m.Rect("FreedomArea", -5, 0, 5, 10);
    m.Spawn(0, 3);
    MotorScene s(m.Json());
    ASSERT_TRUE(s.error().empty());
    s.Frames(2);
    EXPECT_TRUE(s.motor().IsOnFreedomArea());
    s.motor().FreedomStateEnter();
    const Vec2 p = s.pos();
    s.Frames(30);
    EXPECT_EQ(s.pos(), p);  // no gravity, no input handling
    s.motor().SetVelocity({1, 0});
    s.Frames(30);
    EXPECT_NEAR(s.pos().x - p.x, 0.5f, 0.03f);
    s.motor().FreedomStateExit();
    EXPECT_TRUE(s.Until([&] { return s.state() == MotorState::OnGround; }, 200));
}

// Same map, seed and input script: the same run, bit for bit.
TEST(MotorDeterminism, PlaygroundRunsAreBitIdentical) {
    const char* script =
        "0 press right\n40 press jump\n46 release jump\n60 press jump\n62 release jump\n120 release right\n"
        "121 press right\n122 release right\n125 press right\n126 release right\n140 press attack\n"
        "141 release attack\n170 press right\n300 press jump\n330 release jump\n420 press skill\n421 release skill\n"
        "470 press fire\n471 release fire\n600 release right\n";
    uint64_t hashes[2];
    Vec2 ends[2];
    for (int run = 0; run < 2; ++run) {
        MotorScene s("", ZORVAN_ASSET_DIR "/levels/Playground.tmj", 7);
        ASSERT_TRUE(s.error().empty()) << s.error();
        s.Script(script);
        s.Frames(700);
        hashes[run] = s.motor().StateHash();
        ends[run] = s.pos();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_GT(ends[0].x, 20.f);  // it went somewhere
}
}  // namespace
