/*
 * Checks the values that each kind of tween produces: transform moves, scales and rotations,
 * jumps, punches, shakes, and tweens working through a getter and setter. A test sets a start
 * value, runs enough 1/60 s frames to reach a known point and compares the result with one worked
 * out by hand. Shakes also draw on the global Random state, so their test seeds it before each
 * run.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "tween/TweenFixture.hpp"

namespace {

using TweenShapes = TweenFixture;

// Compares axis by axis, so a failure shows which one is off. Failures are reported inside this
// helper, which is why the table tests that call it add a trace naming the case.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(TweenShapes, TransformTweensReachTheirEndsAbsoluteOrRelative) {
    // Both members are plain function pointers, so the lambdas in the table cannot capture
    // anything.
    struct Case {
        const char* name;
        TweenHandle (*make)(Transform*);
        Vec3 (*read)(const Transform*);
        Vec3 absolute, relative;
    };
    auto position = [](const Transform* t) { return t->position(); };
    auto local = [](const Transform* t) { return t->localPosition(); };
    auto scale = [](const Transform* t) { return t->localScale(); };
    // The rotation is a single angle; it goes into x so that it can share the vector comparison.
    auto rotation = [](const Transform* t) { return Vec3(t->rotation(), 0); };
    // Each case starts at position (3, 4, 0), scale 1 and rotation 10. The relative column is
    // start plus end: Move gives (3+1, 4+2, 0) = (4, 6, 0), Scale 1+2 = 3 and Rotate 10-360 =
    // -350. Single-axis moves keep the other coordinate.
    const Case cases[] = {
        {"Move", [](Transform* t) { return Tween::Move(t, {1, 2, 0}, 0.5f); }, position, {1, 2, 0}, {4, 6, 0}},
        {"MoveX", [](Transform* t) { return Tween::MoveX(t, 1, 0.5f); }, position, {1, 4, 0}, {4, 4, 0}},
        {"MoveY", [](Transform* t) { return Tween::MoveY(t, 1, 0.5f); }, position, {3, 1, 0}, {3, 5, 0}},
        {"LocalMove", [](Transform* t) { return Tween::LocalMove(t, {1, 2, 0}, 0.5f); }, local, {1, 2, 0}, {4, 6, 0}},
        {"LocalMoveX", [](Transform* t) { return Tween::LocalMoveX(t, 1, 0.5f); }, local, {1, 4, 0}, {4, 4, 0}},
        {"LocalMoveY", [](Transform* t) { return Tween::LocalMoveY(t, 1, 0.5f); }, local, {3, 1, 0}, {3, 5, 0}},
        {"Scale", [](Transform* t) { return Tween::Scale(t, 2.f, 0.5f); }, scale, {2, 2, 2}, {3, 3, 3}},
        {"ScaleVec", [](Transform* t) { return Tween::Scale(t, Vec3(1, 2, 0), 0.5f); }, scale, {1, 2, 0}, {2, 3, 1}},
        {"Rotate", [](Transform* t) { return Tween::Rotate(t, -360, 0.5f); }, rotation, {-360, 0, 0}, {-350, 0, 0}},
        {"Jump", [](Transform* t) { return Tween::Jump(t, {1, 2, 0}, 3, 2, 0.5f); }, position, {1, 2, 0}, {4, 6, 0}},
    };
    for (const Case& c : cases) {
        for (const bool relative : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (relative ? " relative" : ""));
            Transform* t = NewTransform(c.name, {3, 4, 0});
            t->SetLocalRotation(10);
            // Applied before the first frame, so the tween has not yet settled its end value.
            c.make(t).SetRelative(relative);
            Frames(30);
            ExpectNear(c.read(t), relative ? c.relative : c.absolute);
        }
    }
}

TEST_F(TweenShapes, RelativeEndIsTakenFromTheValueWhenTheDelayEnds) {
    float v = 1;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 2.f, 0.1f).SetRelative().SetDelay(0.1f);
    Frames(3);
    // Changed after 3 of the 6 delay frames. The start is read when the delay is over, giving 10 +
    // 2 = 12; a start read at creation would have given 3.
    v = 10;
    Frames(20);
    EXPECT_EQ(v, 12.f);
}

TEST_F(TweenShapes, AccessorTweensOfEveryType) {
    int hp = 0;
    std::vector<int> seen;
    // The setter logs each value written, so that the check below can show the integer never steps
    // back; repeats are allowed.
    Tween::To([&] { return hp; }, [&](int x) { hp = x; seen.push_back(x); }, 10, 0.5f);
    Vec3 p{};
    Tween::To([&] { return p; }, [&](Vec3 x) { p = x; }, Vec3(1, 2, 3), 0.5f);
    Color c(1, 0, 0, 1), faded(0.2f, 0.4f, 0.6f, 0);
    Tween::To([&] { return c; }, [&](Color x) { c = x; }, Color(0, 1, 0, 0.5f), 0.5f);
    // Fade moves only the alpha, from 0 to 0.7, and must leave the other three channels as they
    // were.
    Tween::Fade([&] { return faded; }, [&](Color x) { faded = x; }, 0.7f, 0.5f);
    float eased = 0;
    // Twice as long as the others, so after 30 frames it is halfway and shows the default ease,
    // while the rest have arrived.
    Tween::To([&] { return eased; }, [&](float x) { eased = x; }, 1.f, 1.f);
    Frames(30);
    EXPECT_NEAR(eased, Evaluate(kDefaultEase, 0.5f), 1e-4);
    EXPECT_EQ(hp, 10);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(p, Vec3(1, 2, 3));
    EXPECT_EQ(c, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(faded, Color(0.2f, 0.4f, 0.6f, 0.7f));
}

TEST_F(TweenShapes, IncrementalRotationKeepsTurning) {
    Transform* t = NewTransform();
    Tween::LocalRotate(t, -360, 1).SetRelative().SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
    Frames(90);
    // 90 frames are one and a half turns of -360, and the angle is not wrapped.
    EXPECT_NEAR(t->localRotation(), -540.f, 1e-2);
}

TEST_F(TweenShapes, JumpHopsOverTheWay) {
    struct Case {
        int jumps;
        int frames;  // of a 1 s jump
        Vec3 at;
        float elapsed;
    };
    // The way is 4 long and the hops 2 high. With one jump, half the time is the top of the arc,
    // at (2, 2). With two, a quarter is the top of the first hop, at (1, 2), and half is the
    // landing between hops, at (2, 0).
    for (const Case c : {Case{1, 30, {2, 2, 0}, 0.5f}, Case{2, 15, {1, 2, 0}, 0.25f}, Case{2, 30, {2, 0, 0}, 0.5f},
                         Case{2, 60, {4, 0, 0}, 1.f}}) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps, frame " << c.frames);
        Transform* t = NewTransform();
        TweenHandle h = Tween::Jump(t, {4, 0, 0}, 2, c.jumps, 1);
        Frames(c.frames);
        ExpectNear(t->position(), c.at, 1e-3f);
        // The jump that has run its full second is over, so its handle has no progress left to
        // check.
        if (c.elapsed < 1) {
            EXPECT_NEAR(h.ElapsedPercentage(), c.elapsed, 1e-4);
        }
        Tween::KillAll();
    }
}

TEST_F(TweenShapes, PunchSwingsOutAndSettlesBack) {
    struct Case {
        int vibrato;
        float elasticity;
        bool swingsBack;  // goes below the start
    };
    // Without vibrato the scale goes out and returns once. With it, elasticity 1 lets the scale
    // swing below its start, and elasticity 0 keeps it on the side of the punch.
    for (const Case c : {Case{0, 1, false}, Case{10, 1, true}, Case{10, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
        Transform* t = NewTransform();
        Tween::PunchScale(t, {0.5f, 0.5f, 0}, 1, c.vibrato, c.elasticity).SetEase(Ease::Linear);
        float lo = 1, hi = 1;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            lo = std::min(lo, t->localScale().x);
            hi = std::max(hi, t->localScale().x);
        }
        // The peak is the start 1 plus the punch 0.5. With vibrato the swings are quicker and a
        // frame may miss the very top, so the tolerance is wider.
        EXPECT_NEAR(hi, 1.5f, c.vibrato == 0 ? 1e-3f : 0.05f);
        EXPECT_EQ(lo < 1 - 1e-3f, c.swingsBack);
        // Compared exactly: the punch must leave no drift behind.
        EXPECT_EQ(t->localScale(), Vec3(1, 1, 1));
    }
    Transform* r = NewTransform();
    r->SetLocalRotation(30);
    Tween::PunchRotation(r, 20, 0.5f);
    Frames(30);
    EXPECT_EQ(r->localRotation(), 30.f);
}

TEST_F(TweenShapes, ShakeStaysWithinStrengthEndsAtStartAndFollowsTheSeed) {
    auto run = [&](uint64_t seed) {
        // The same seed must give the same path, so the state is set just before the shake is
        // created.
        Random::InitState(seed);
        Transform* t = NewTransform("S", {3, 4, 0});
        Tween::ShakePosition(t, 1, 0.5f, 20, 90);
        std::vector<Vec3> path;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            path.push_back(t->localPosition());
            // The strength of 0.5 bounds each axis separately around the start (3, 4).
            EXPECT_LE(std::fabs(path.back().x - 3), 0.5f + 1e-4f);
            EXPECT_LE(std::fabs(path.back().y - 4), 0.5f + 1e-4f);
        }
        EXPECT_EQ(path.back(), Vec3(3, 4, 0));
        return path;
    };
    const auto a = run(42), b = run(42), c = run(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The shake must really be away from its start in the eleventh frame, since standing still
    // would also satisfy the bounds.
    EXPECT_GT(std::fabs(a[10].x - 3) + std::fabs(a[10].y - 4), 0.f);

    Transform* r = NewTransform();
    Tween::ShakeRotation(r, 0.5f, 15, 20, 90);
    Frames(30);
    EXPECT_EQ(r->localRotation(), 0.f);
}

}  // namespace
