/*
 * Follows the walking skeleton through rising, patrol, charge, strike, retreat, stagger and death.
 * The tests place the hero and platforms, step the clock and compare the state, the animation and
 * the position. The sword is a separate object with its own open and closed flag, so a strike is
 * checked both on the enemy and on the sword. Timing matters throughout: a skeleton spends about
 * its first second rising, and most tests wait for that or deliberately act during it.
 */
#include <gtest/gtest.h>

#include "enemies/skeleton/SkeletonController.hpp"
#include "support/OrdinaryEnemyScene.hpp"

namespace {

using SkeletonScene = OrdinaryEnemyScene;

TEST_F(SkeletonScene, RisesPatrolsThenChargesStrikesBacksOffAndStrikesAgain) {
    PlaceHero({-12, 0});  // near enough to keep it awake, off its stretch
    auto* s = Spawn<SkeletonController>("Skeleton", {0, 0});
    game.Frames(2);
    EXPECT_EQ(Anim(s), "Sumon");
    auto seen = Watch(s, 0.9f);
    // While it rises it has no state of its own yet, so nothing but "None" may show up.
    EXPECT_EQ(Join(seen), "None");
    seen = Watch(s, 3.5f, seen);
    EXPECT_TRUE(InOrder(seen, {"None", "Idle", "Moving"})) << Join(seen);
    EXPECT_EQ(seen.end()[-1] == "Attack", false) << "no hero on its stretch yet";

    const int hpBefore = hp()->currentHP;
    PlaceHero({-3, 0});
    // Recording goes on from the last state seen, so the earlier patrol does not count towards the
    // expected order.
    seen = Watch(s, 6.f, {seen.back()});
    EXPECT_TRUE(InOrder(seen, {"Attack", "Fleeing", "Attack", "Fleeing"})) << Join(seen);
    EXPECT_LT(hp()->currentHP, hpBefore) << "the sword reached him";
}

TEST_F(SkeletonScene, StrikeOpensTheSwordForOneHitAfterItsWindUp) {
    auto* s = Spawn<SkeletonController>("Skeleton", {3, 0});
    PlaceHero({1.5f, 0});
    Seconds(1.1f);
    SkeletonSword* sword = s->skeletonSword->GetComponent<SkeletonSword>();
    ASSERT_NE(sword, nullptr);
    // Within striking reach from its first charging frame.
    while (Anim(s) != "Attack" && Time::time() < 6) game.Frames(1);
    ASSERT_EQ(Anim(s), "Attack");
    EXPECT_FALSE(sword->canAttack);
    // The sword is still closed 0.25 s into the strike and closed again at 0.35 s. The lost HP
    // below proves that it opened in between and shut itself on contact.
    Seconds(0.25f);
    EXPECT_FALSE(sword->canAttack);
    const int before = hp()->currentHP;
    Seconds(0.1f);
    EXPECT_FALSE(sword->canAttack) << "closed by its one hit";
    const int taken = before - hp()->currentHP;
    EXPECT_GE(taken, 7);
    EXPECT_LE(taken, 12);
    EXPECT_FALSE(s->FacingRight()) << "it turned to the hero on its left";
}

// A skeleton stands at x -10 on each platform. The platform's left end and the wall decide how
// much ground and room lie behind it.
struct KnockCase {
    const char* what;
    float level;      // platform top
    float platformLeft;
    float wallRight;  // right face of a wall on its left; none when 0
    bool pushed;
};

TEST_F(SkeletonScene, HitStaggersAndPushesBackOnlyWithGroundAndRoomBehind) {
    // The hero stands to the right of each, so "behind" is to the left.
    const KnockCase cases[] = {
        {"wall close behind", 8, -20, -11.5f, false},
        {"room behind", 14, -20, -16, true},
        {"open air behind", 20, -20, 0, false},
        {"a drop behind", 26, -11, -17, false},
    };
    std::vector<SkeletonController*> skeletons;
    for (const KnockCase& c : cases) {
        Block({c.platformLeft, c.level - 1}, {-5, c.level});
        // The wall's right face leaves 1.5 units in the first case and 6 in the second. The third
        // has as much floor as the second but no wall and is expected to stay, and in the fourth
        // the floor ends after one unit.
        if (c.wallRight != 0) Block({c.wallRight - 1, c.level}, {c.wallRight, c.level + 2.5f});
        skeletons.push_back(Spawn<SkeletonController>("Skeleton", {-10, c.level}));
    }
    Seconds(0.5f);  // settled on their platforms, still rising
    for (size_t i = 0; i < skeletons.size(); ++i) {
        SkeletonController* s = skeletons[i];
        const float x = s->transform()->position().x;
        s->DamageMonster(1, nullptr);
        EXPECT_EQ(s->currentState, SkeletonState::None) << cases[i].what;
        EXPECT_EQ(Anim(s), "Hit") << cases[i].what;
        Seconds(0.35f);
        const float moved = x - s->transform()->position().x;
        // 0.3 units separates a real push from the small drift of settling.
        EXPECT_EQ(moved > 0.3f, cases[i].pushed) << cases[i].what << " moved " << moved;
        EXPECT_LT(moved, 3.f) << cases[i].what;
        // 0.45 s after the blow the stagger is over, and it goes for the hero whether it was
        // pushed or not.
        Seconds(0.1f);
        EXPECT_EQ(s->currentState, SkeletonState::Attack) << cases[i].what;
    }
}

TEST_F(SkeletonScene, NeverRunsOffALedgeWhileAttackingOrBackingOff) {
    Block({-3, 2}, {3, 3});
    auto* s = Spawn<SkeletonController>("Skeleton", {0, 3});
    PlaceHero({3.8f, 0});  // below the platform's edge, on its stretch
    float lowest = 10;
    for (int i = 0; i < 60 * 10; ++i) {
        game.Frames(1);
        // The height is sampled on every frame for ten seconds, so even a short slip off the edge
        // is caught. The platform's top is at 3.
        lowest = std::min(lowest, s->transform()->position().y);
    }
    EXPECT_GT(lowest, 2.8f);
    // Without this, a skeleton that never noticed the hero would pass just by staying where it
    // was.
    EXPECT_TRUE(s->wasDetected || s->currentState == SkeletonState::Attack);
}

TEST_F(SkeletonScene, DeathPlaysFallsBackDropsSilverOrGoldAndHidesAfterTwoSeconds) {
    std::vector<SkeletonController*> dead;
    // Forty of them, because each coin's kind is drawn at random and a single death would show
    // only one outcome.
    for (int i = 0; i < 40; ++i) dead.push_back(Spawn<SkeletonController>("Skeleton", {-20.f + float(i), 0}));
    Seconds(0.2f);
    for (SkeletonController* s : dead) s->DamageMonster(1000, nullptr);
    EXPECT_EQ(dead[0]->currentState, SkeletonState::Dead);
    EXPECT_EQ(Anim(dead[0]), "Dead");
    Seconds(1.9f);
    EXPECT_TRUE(dead[0]->gameObject()->activeSelf());
    Seconds(0.2f);
    for (SkeletonController* s : dead) EXPECT_FALSE(s->gameObject()->activeSelf());
    auto& pool = ObjectPool::Instance()->objects;
    const size_t silver = pool["CoinSilver"].size(), golden = pool["CoinGolden"].size();
    // One coin for each death, whichever kind it is.
    EXPECT_EQ(silver + golden, dead.size());
    EXPECT_GE(golden, 1u);
    EXPECT_LE(golden, 10u);
    EXPECT_TRUE(pool["Diamond"].empty() && pool["RedDiamond"].empty());
    for (const auto& coin : pool["CoinSilver"]) {
        EXPECT_GT(coin->transform()->position().y, 0.f);
        EXPECT_LT(coin->transform()->position().y, 1.f) << "lands on the floor";
    }
}

}  // namespace

namespace {

TEST_F(SkeletonScene, AHitDuringAStrikeLeavesOneBehaviourRunningAndTheDeadStayPut) {
    auto* s = Spawn<SkeletonController>("Skeleton", {3, 0});
    PlaceHero({-0.5f, 0});
    ArmHero(1, 1, 1, 0);
    for (int round = 0; round < 6; ++round) {
        while (Anim(s) != "Attack" && Time::time() < 30) game.Frames(1);
        // Early in the wind-up, before the sword has opened.
        Seconds(0.1f);
        s->DamageMonster(1, nullptr);  // mid-strike: its sword timing runs on
        Seconds(1.2f);
    }
    s->DamageMonster(1000, nullptr);
    Seconds(2.5f);  // the fall's slide is over
    const float x = s->transform()->position().x;
    Seconds(2.5f);
    // A behaviour left running by one of the six interrupted strikes would go on moving the body,
    // so its position must hold for another 2.5 s.
    EXPECT_NEAR(s->transform()->position().x, x, 0.02f);
    EXPECT_EQ(s->currentState, SkeletonState::Dead);
}

}  // namespace
