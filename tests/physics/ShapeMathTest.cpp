/*
 * Checks the geometry routines beneath the physics queries on bare shapes, with no engine, scene
 * or frames. Convex shapes are built directly and passed to the sweep, penetration and ray
 * functions, which return whether they hit and write fraction, normal and an inside flag through
 * reference arguments. The last test feeds outlines to PolygonCollider2D::Decompose and checks the
 * pieces by corner count, convexity and total area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"

namespace {
struct SweepCase {
    const char* name;
    Vec2 start, delta;  // of a unit box, against a 2x2 box at the origin
    bool hit;
    // Share of delta travelled at first touch; like the normal, it is compared only when a hit is
    // expected.
    float fraction;
    Vec2 normal;
};

TEST(ShapeMath, BoxSweepsGiveTheExactTouchingFractionAndFaceNormal) {
    // The half sizes are 0.5 and 1, so the boxes touch when their centres are 1.5 apart on an
    // axis. From the left, the centre goes from -3 to -1.5, which is 1.5 of 4 = 0.375; from above,
    // 3.5 of 8 = 0.4375. "Moving away" starts exactly at that distance, and touching while leaving
    // is no hit.
    const SweepCase cases[] = {
        {"from the left", {-3, 0}, {4, 0}, true, 0.375f, {-1, 0}},
        {"from above", {0, 5}, {0, -8}, true, 0.4375f, {0, 1}},
        {"diagonal onto the top", {-0.5f, 3}, {1, -4}, true, 0.375f, {0, 1}},
        {"passing beside", {-3, 2}, {6, 0}, false, 0, {}},
        {"stopping short", {-3, 0}, {1, 0}, false, 0, {}},
        {"moving away", {-1.5f, 0}, {-2, 0}, false, 0, {}},
        {"thin and fast (no tunnelling)", {-50, 0}, {100, 0}, true, 0.485f, {-1, 0}},
    };
    const ConvexShape2D fixed = ConvexShape2D::Box({0, 0}, {2, 2});
    for (const SweepCase& c : cases) {
        const ConvexShape2D moving = ConvexShape2D::Box(c.start, {1, 1});
        float f = -1;
        Vec2 n, p;
        bool inside = false;
        const bool hit = Physics2D::SweepConvex(moving, c.delta, fixed, f, n, p, inside);
        EXPECT_EQ(hit, c.hit) << c.name;
        if (!hit || !c.hit) continue;
        EXPECT_NEAR(f, c.fraction, 1e-5f) << c.name;
        EXPECT_NEAR(n.x, c.normal.x, 1e-6f) << c.name;
        EXPECT_NEAR(n.y, c.normal.y, 1e-6f) << c.name;
        EXPECT_FALSE(inside) << c.name;
    }
}

TEST(ShapeMath, SweepStartingInsideReportsThePushOutNormal) {
    const ConvexShape2D fixed = ConvexShape2D::Box({0, 0}, {2, 2});
    const ConvexShape2D moving = ConvexShape2D::Box({0, 1.2f}, {1, 1});  // sunk 0.3 into the top
    float f;
    Vec2 n, p;
    bool inside = false;
    ASSERT_TRUE(Physics2D::SweepConvex(moving, {0, -1}, fixed, f, n, p, inside));
    EXPECT_TRUE(inside);
    EXPECT_EQ(f, 0.f);
    EXPECT_NEAR(n.y, 1.f, 1e-6f);
    float depth;
    // Penetration overwrites the normal from the sweep, so the check after it tests this second
    // result. The moving box comes first, and the normal is the direction that pushes it out.
    ASSERT_TRUE(Physics2D::Penetration(moving, fixed, n, depth));
    EXPECT_NEAR(depth, 0.3f, 1e-5f);
    EXPECT_NEAR(n.y, 1.f, 1e-6f);
}

TEST(ShapeMath, SlopeContactNormalAndRays) {
    // A 45-degree wedge rising to the right.
    ConvexShape2D wedge;
    wedge.count = 3;
    wedge.vertices[0] = {0, 0};
    wedge.vertices[1] = {4, 0};
    wedge.vertices[2] = {4, 4};
    // Called once the count and the corners, listed anticlockwise, are in place and before the
    // shape is queried.
    wedge.Finish();
    float f;
    Vec2 n;
    bool inside;
    ASSERT_TRUE(Physics2D::RayConvex({1, 5}, {0, -10}, wedge, f, n, inside));
    EXPECT_NEAR(f, 0.4f, 1e-5f);  // meets the surface at y = 1
    EXPECT_NEAR(n.x, -0.70710678f, 1e-5f);
    EXPECT_NEAR(n.y, 0.70710678f, 1e-5f);
    // At x = 3 the slope is at y = 3, so a start at y = 1 lies within the wedge and is reported as
    // a hit with the inside flag set. The last ray runs down x = 5, past the right edge at 4.
    ASSERT_TRUE(Physics2D::RayConvex({3, 1}, {0, -10}, wedge, f, n, inside));
    EXPECT_TRUE(inside);
    EXPECT_FALSE(Physics2D::RayConvex({5, 5}, {0, -1}, wedge, f, n, inside));
}

TEST(ShapeMath, PolygonsSplitIntoConvexPiecesOrAreRefused) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        bool ok;
        // An upper bound, so a split into fewer pieces passes too.
        size_t maxPieces;
    };
    const Case cases[] = {
        {"convex (clockwise)", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 1},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, true, 2},
        {"slope with a step", {{0, 0}, {6, 0}, {6, 2}, {4, 2}, {2, 1}, {0, 1}}, true, 3},
        {"convex with 12 corners", {}, true, 2},
        {"self-crossing", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false, 0},
        {"a line", {{0, 0}, {1, 1}, {2, 2}}, false, 0},
        {"two points", {{0, 0}, {1, 1}}, false, 0},
    };
    for (Case c : cases) {
        // An empty outline stands for the 12-cornered case, filled in here with points 30 degrees
        // apart on the unit circle. This is why the loop takes its case by value.
        if (c.outline.empty())
            for (int i = 0; i < 12; ++i)
                c.outline.push_back({std::cos(float(i) * Mathf::PI / 6.f), std::sin(float(i) * Mathf::PI / 6.f)});
        std::vector<std::vector<Vec2>> pieces;
        ASSERT_EQ(PolygonCollider2D::Decompose(c.outline, pieces), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        float area = 0, outlineArea = 0;
        for (const auto& p : pieces) {
            EXPECT_LE(p.size(), size_t(ConvexShape2D::kMaxVertices)) << c.name;
            ConvexShape2D s;
            s.count = int(p.size());
            for (size_t i = 0; i < p.size(); ++i) s.vertices[i] = p[i];
            for (size_t i = 0; i < p.size(); ++i) {
                const Vec2 a = p[i], b = p[(i + 1) % p.size()], d = p[(i + 2) % p.size()];
                // Each corner must turn left or go straight on, so pieces have to come out
                // anticlockwise even when the outline was clockwise; the small tolerance absorbs
                // rounding.
                EXPECT_GE(Vec2::Cross(b - a, d - b), -1e-6f) << c.name << ": a piece is not convex";
                area += Vec2::Cross(a, b) * 0.5f;
            }
        }
        for (size_t i = 0; i < c.outline.size(); ++i)
            outlineArea += Vec2::Cross(c.outline[i], c.outline[(i + 1) % c.outline.size()]) * 0.5f;
        // A lost or doubled piece would change the sum: the L shape must give 3 + 2 = 5. The
        // outline's own area is negative when it runs clockwise, hence the absolute value.
        EXPECT_NEAR(area, std::fabs(outlineArea), 1e-4f) << c.name;
    }
}
}  // namespace
