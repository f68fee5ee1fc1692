/*
 * Puts a troll enemy through simulated frames and checks it from outside: the states it passes
 * through, the animation it plays, the hero's health and the pooled spear. The scene tests share
 * one pattern: place the hero, spawn the troll, let frames run, then read the results. Distances
 * decide what the troll does, so the hero is moved between runs to force a given one. The launch
 * velocity is checked apart, as plain arithmetic with no scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics2D.hpp"
#include "enemies/troll/TrollController.hpp"
#include "enemies/troll/TrollSpearThrow.hpp"
#include "support/OrdinaryEnemyScene.hpp"

namespace {

using TrollScene = OrdinaryEnemyScene;

TEST_F(TrollScene, NoticesStabsBacksOffToItsEdgeAndAttacksAgain) {
    PlaceHero({-12, 0});
    auto* t = Spawn<TrollController>("Troll", {0, 0});
    auto seen = Watch(t, 3.f);
    EXPECT_TRUE(InOrder(seen, {"Idle", "Moving"})) << Join(seen);
    const int before = hp()->currentHP;
    // The troll has walked by now, so the offset is taken from its current position. 1.5 to its
    // right is inside stabbing range, and it makes the later retreat a move to the left while
    // facing right.
    PlaceHero({t->transform()->position().x + 1.5f, 0});
    // Passing seen.back() hands the second watch the state on which the first one ended.
    seen = Watch(t, 8.f, {seen.back()});
    EXPECT_TRUE(InOrder(seen, {"Attack", "Fleeing", "Attack", "Fleeing"})) << Join(seen);
    EXPECT_LT(hp()->currentHP, before);
    // It backs off facing him, out to the edge of its stretch, and waits there.
    EXPECT_TRUE(t->FacingRight());
    EXPECT_LE(t->transform()->position().x, t->boundLeft + 0.2f);
}

struct ReachCase {
    float distance;
    const char* anim;  // what it plays
    const char* state;
};

TEST_F(TrollScene, StabsWithinFiveThrowsUpToItsDetectDistanceAndIdlesBeyond) {
    // The pairs bracket both limits: 4.9 stabs while exactly 5.0 already throws, and 10.9 still
    // throws while 11.2 falls back to idle.
    const ReachCase cases[] = {{4.9f, "AttackStab", "Attack"}, {5.0f, "AttackThrow", "Attack"},
                               {10.9f, "AttackThrow", "Attack"}, {11.2f, "Idle", "Idle"}};
    for (const ReachCase& c : cases) {
        auto* t = Spawn<TrollController>("Troll", {0, 0});
        PlaceHero({-20, 0});
        Seconds(0.5f);
        const Vec2 me = t->transform()->position().xy();
        const float dy = HeroBuilder::kColliderSize.y * 0.5f - me.y;
        // The distance is a straight line between centres, so the height gap has to come out of
        // the horizontal offset. With a gap of 3, a distance of 5 needs an offset of 4. The
        // distance must be at least the gap, or the root is not a number.
        PlaceHero({me.x + std::sqrt(c.distance * c.distance - dy * dy), 0});
        ASSERT_NEAR(t->HeroDistance(), c.distance, 1e-3f);
        // Setting the state directly skips the approach, so the two frames that follow show only
        // what the attack picks at this distance.
        t->currentState = TrollState::Attack;
        game.Frames(2);
        EXPECT_EQ(Anim(t), c.anim) << c.distance;
        EXPECT_EQ(t->StateName(), c.state) << c.distance;
        Destroy(t->gameObject());
        game.Frames(1);
    }
}

struct LaunchCase {
    Vec2 from, to;
    float speed;
};

TEST(TrollSpearThrowMath, FortyFiveDegreesWithTheSpeedThatReachesTheTarget) {
    const float g = 9.81f;
    // The factor under the root is the horizontal distance plus half the rise: 10 + 4/2 = 12 in
    // the second case, 8 - 2/2 = 7 in the third. The 3 is the last argument passed to
    // LaunchVelocity.
    const LaunchCase cases[] = {
        {{0, 3}, {10, 3}, std::sqrt(10 * g * 3)},
        {{0, 0}, {10, 4}, std::sqrt(12 * g * 3)},
        {{5, 0}, {-3, -2}, std::sqrt(7 * g * 3)},
    };
    for (const LaunchCase& c : cases) {
        const Vec2 v = TrollSpearThrow::LaunchVelocity(c.from, c.to, g, 3);
        EXPECT_NEAR(v.Length(), c.speed, 1e-3f);
        // Equal components with y positive mean 45 degrees upwards, whichever side the target is
        // on.
        EXPECT_NEAR(std::fabs(v.x), v.y, 1e-3f);
        EXPECT_EQ(v.x > 0, c.to.x > c.from.x);
    }
    EXPECT_EQ(TrollSpearThrow::LaunchVelocity({0, 0}, {0, 5}, g, 3), Vec2(0, 0)) << "straight up: it just drops";
}

TEST_F(TrollScene, AThrownSpearArcsOntoTheHeroHurtsHimByLevelAndGoesBackToThePool) {
    UserData::Instance()->currentLevel = 5;
    auto* t = Spawn<TrollController>("Troll", {0, 0});
    // The hero's centre at the spear's height, 8 units away.
    Block({6, 0}, {10, 1.7f});
    PlaceHero({8, 1.7f});
    game.Frames(2);
    const int before = hp()->currentHP;
    GameObject* spear = t->ThrowSpear();
    ASSERT_NE(spear, nullptr);
    EXPECT_FLOAT_EQ(spear->transform()->rotation(), -135.f);
    float peak = 0;
    // Ends when the spear is switched off, or after 120 frames so that a spear that stays out
    // fails the test instead of hanging it.
    for (int i = 0; i < 120 && spear->activeSelf(); ++i) {
        game.Frames(1);
        peak = std::max(peak, spear->transform()->position().y);
    }
    EXPECT_FALSE(spear->activeSelf()) << "back in the pool";
    EXPECT_GT(peak, 4.5f) << "an arc, not a line";
    const int taken = before - hp()->currentHP;
    EXPECT_GE(taken, 12);
    EXPECT_LE(taken, 17);
    // A miss is taken back after three seconds; the next throw reuses it.
    ASSERT_EQ(t->ThrowSpear(), spear);
    PlaceHero({30, 0});  // out of its way
    Seconds(2.9f);
    EXPECT_TRUE(spear->activeSelf());
    // The two waits bracket the limit: still out after 2.9 s, gone by 3.1 s.
    Seconds(0.2f);
    EXPECT_FALSE(spear->activeSelf());
    // Two throws leave one pooled object, which shows that the second created nothing new.
    EXPECT_EQ(ObjectPool::Instance()->objects["TrollSpearThrow"].size(), 1u);
}

TEST_F(TrollScene, AHitFlinchesWithoutBreakingItsStateAndDeathDropsACoin) {
    PlaceHero({-12, 0});
    auto* t = Spawn<TrollController>("Troll", {0, 0});
    Seconds(0.5f);
    const std::string state = t->StateName();
    t->DamageMonster(1, nullptr);
    EXPECT_EQ(Anim(t), "Hit");
    EXPECT_EQ(t->StateName(), state);
    t->DamageMonster(1000, nullptr);
    EXPECT_EQ(t->StateName(), "None");
    EXPECT_EQ(Anim(t), "Dead");
    Seconds(2.1f);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    // The drop may be any of four kinds, so the pools are summed and only the total is fixed.
    int coins = 0;
    for (const char* kind : {"CoinSilver", "CoinGolden", "Diamond", "RedDiamond"})
        coins += int(ObjectPool::Instance()->objects[kind].size());
    EXPECT_EQ(coins, 1);
}

}  // namespace
