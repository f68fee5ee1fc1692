#include <gtest/gtest.h>

#include <string>

#include "support/MotorScene.hpp"

namespace {
// A simple bot crosses the whole Playground: it holds right, jumps the gap, jumps (and air jumps)
// whenever a wall, a step or a steep slope holds it up, and climbs the ladder to the shelf. The
// level is playable from end to end and the motor gets through every feature on the way.
TEST(Playground, ABotCrossesItFromStartToTheLadderShelf) {
    MotorScene s("", ZORVAN_ASSET_DIR "/levels/Playground.tmj", 1);
    ASSERT_TRUE(s.error().empty()) << s.error();
    constexpr float kGapEdge = 28.6f, kLadderX = 103.f, kShelfTop = -15.5f;
    bool onLadder = false, done = false;
    float lastX = s.pos().x;
    int still = 0, jumpsLeft = 0, wait = 0;
    std::string visited;  // states seen on the way
    for (int frame = 0; frame < 6000 && !done; ++frame) {
        const float x = s.pos().x;
        const char* name = MotorStateName(s.state());
        if (visited.find(name) == std::string::npos) visited += std::string(name) + " ";
        ASSERT_GT(s.feet(), -30.f) << "fell down the gap at frame " << frame;
        if (!onLadder && x > kLadderX - 0.2f && x < kLadderX + 0.3f) {
            s.Release("right");
            s.Press("jump");
            onLadder = true;
        }
        if (onLadder) {
            if (s.feet() > kShelfTop + 0.3f && VirtualButtons::IsHeld("jump")) {
                s.Release("jump");
                s.Press("right");
            }
            done = s.motor().IsOnGround() && s.feet() > kShelfTop && x > kLadderX + 1;
            s.Frame();
            continue;
        }
        if (!VirtualButtons::IsHeld("right")) s.Press("right");  // pressing again would be a double tap
        still = x - lastX < 0.01f ? still + 1 : 0;
        lastX = x;
        if (wait > 0) {
            --wait;
        } else if (jumpsLeft == 0 && s.motor().IsGrounded() && (still > 10 || (x > kGapEdge && x < 30))) {
            s.Tap("jump");
            jumpsLeft = 1;
            wait = 22;
        } else if (jumpsLeft == 1 && s.motor().velocity().y < 1.f && (s.motor().IsInAir() || s.motor().IsOnWall())) {
            s.Tap("jump");  // the air jump near the top of the arc, or a corner or wall jump
            jumpsLeft = 0;
            wait = 30;
        } else if (jumpsLeft == 1 && s.motor().IsGrounded()) {
            jumpsLeft = 0;
        } else if (jumpsLeft == 0 && s.motor().IsOnWall() && still > 40) {
            s.Tap("jump");  // hanging on a wall for long: jump off it
            wait = 20;
        }
        s.Frame();
    }
    EXPECT_TRUE(done) << "stopped at " << s.pos().x << ", " << s.feet() << " in " << MotorStateName(s.state())
                      << "; states seen: " << visited;
    for (const char* state : {"OnGround", "Jumping", "Falling", "FreedomState"})
        EXPECT_NE(visited.find(state), std::string::npos) << state << "; seen: " << visited;
}
}  // namespace
