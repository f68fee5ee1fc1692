/*
 * Puts a hero and a flying bird into a scene and checks how the bird notices, shoots, roams,
 * retreats, dodges and dies as time is stepped. Each test places the hero before it spawns the
 * bird, then advances frames or seconds and compares state names, positions and HP. Fireballs,
 * bursts and coins live in the shared ObjectPool, so the tests look them up there by name and
 * judge a ball's flight by whether it is active.
 */
#include <gtest/gtest.h>

#include "enemies/demonbird/DemonBirdBullet.hpp"
#include "enemies/demonbird/DemonBirdController.hpp"
#include "engine/skeleton/AnimationState.hpp"
#include "support/OrdinaryEnemyScene.hpp"

namespace {

using DemonBirdScene = OrdinaryEnemyScene;

// Spent balls stay in the pool switched off, so being listed does not mean being in flight. A
// destroyed entry tests false and is skipped before it is read; null means no ball is flying.
GameObject* ActiveFireball() {
    for (const Ref<GameObject>& g : ObjectPool::Instance()->objects["FX_FireBall_Bird"])
        if (g && g->activeSelf()) return g.Get();
    return nullptr;
}

TEST_F(DemonBirdScene, NoticesShootsAtHalfSpeedThenRoamsItsBox) {
    PlaceHero({-20, 0});
    auto* bird = Spawn<DemonBirdController>("DemonBird", {0, 4});
    auto seen = Watch(bird, 2.5f);
    EXPECT_TRUE(InOrder(seen, {"Idle", "Moving"})) << Join(seen);
    PlaceHero({-5, 0});
    seen = Watch(bird, 0.1f, {});
    ASSERT_EQ(seen.back(), "Attack");
    EXPECT_EQ(Anim(bird), "Attack");
    EXPECT_FLOAT_EQ(bird->animState()->timeScale, 0.5f);
    // The shot comes partway through the attack, not at its start: nothing is active after 0.1 s,
    // but a ball is out 0.2 s later.
    EXPECT_EQ(ActiveFireball(), nullptr);
    Seconds(0.2f);
    GameObject* ball = ActiveFireball();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->GetComponent<DemonBirdBullet>()->enabled());
    Seconds(0.55f);
    EXPECT_EQ(bird->StateName(), "Idle");
    // The slowdown must end with the attack, or the animations after it would also play at half
    // speed.
    EXPECT_FLOAT_EQ(bird->animState()->timeScale, 1.f);
    // It roams inside its box.
    for (int i = 0; i < 60 * 6; ++i) {
        // Checking all 360 frames catches a brief excursion that a check at the end would miss.
        game.Frames(1);
        const Vec3 p = bird->transform()->position();
        ASSERT_GE(p.x, bird->boundLeft - 2.1f);
        ASSERT_LE(p.x, bird->boundRight + 2.1f);
    }
}

TEST_F(DemonBirdScene, FireballsFlyStraightHurtByLevelAndGoBackToThePoolWithoutTheirFlight) {
    UserData::Instance()->currentLevel = 5;
    PlaceHero({-6, 0});
    auto* bird = Spawn<DemonBirdController>("DemonBird", {0, 4});
    bird->detectDistance = 0;  // shoots by hand only
    game.Frames(2);
    bird->Face(false);
    const int before = hp()->currentHP;
    GameObject* ball = bird->Shoot();
    ASSERT_NE(ball, nullptr);
    auto* flight = ball->GetComponent<DemonBirdBullet>();
    const Vec2 dir = flight->dir;
    EXPECT_NEAR(dir.Length(), 1.f, 1e-4f);
    const Vec2 start = ball->transform()->position().xy();
    // Facing left at (0, 4), the bird fires from 0.8 to its left and 0.8 above.
    EXPECT_EQ(start, Vec2(-0.8f, 4.8f));
    // Fifteen frames at 60 a second are 0.25 s, and 8 * 0.25 gives the 2 units expected below.
    game.Frames(15);
    const Vec2 flown = ball->transform()->position().xy() - start;
    EXPECT_NEAR(flown.Length(), 2.f, 0.05f) << "8 units a second";
    // The cross product with the unit direction is the sideways distance from the line of fire, so
    // it stays near 0 without drift.
    EXPECT_NEAR(flown.x * dir.y - flown.y * dir.x, 0.f, 1e-3f) << "in a straight line";
    Seconds(1.f);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_FALSE(flight->enabled()) << "other shooters use the same fireball";
    const int taken = before - hp()->currentHP;
    EXPECT_GE(taken, 12);
    EXPECT_LE(taken, 17);
    // Into terrain: a burst; into the open sky: taken back far out of sight.
    PlaceHero({-10, 0});
    Block({-4, 3}, {-3, 4.5f});
    // Getting the same object back shows that the pool reuses the spent ball and that it can fly
    // again after being disabled.
    EXPECT_EQ(bird->Shoot(), ball);
    Seconds(1.f);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(ActiveInPool("FX_FireBall_Explosion"), 1);
    PlaceHero({10, 30});
    bird->Face(true);
    bird->Shoot();
    // With the hero moved away after the shot, the ball has nothing to hit and only its own limit
    // ends the flight, between 4.9 and 5.2 s.
    PlaceHero({-30, 0});
    Seconds(4.9f);
    EXPECT_TRUE(ball->activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(ball->activeSelf());
}

TEST_F(DemonBirdScene, AHeroWhoClosesInMakesANoticedBirdBackAwayThenAttack) {
    PlaceHero({-7, 0});
    auto* bird = Spawn<DemonBirdController>("DemonBird", {0, 4});
    auto seen = Watch(bird, 1.f);
    // The retreat below is that of a bird that has already noticed the hero, so the test stops
    // here if it has not.
    ASSERT_TRUE(bird->wasDetected);
    PlaceHero({-1, 0});
    seen = Watch(bird, 4.f, {seen.back()});
    EXPECT_TRUE(InOrder(seen, {"Idle", "Fleeing", "Attack"})) << Join(seen);
}

struct DodgeCase {
    const char* what;
    float wallGap;  // from the bird to a wall on its right, 0 for none
    bool dodges;
};

TEST_F(DemonBirdScene, DodgesSidewaysWhenStruckOnlyWithAWallFarEnoughBehind) {
    const DodgeCase cases[] = {{"open air", 0, false}, {"wall close", 1.5f, false}, {"wall far", 4, true}};
    float y = 4;
    for (const DodgeCase& c : cases) {
        PlaceHero({-20, 0});
        auto* bird = Spawn<DemonBirdController>("DemonBird", {0, y});
        if (c.wallGap > 0) Block({c.wallGap, y - 0.3f}, {c.wallGap + 1, y + 0.3f});
        Seconds(0.2f);
        const float x = bird->transform()->position().x;
        // Read before the blow, because a bird that does not dodge must keep the state it was in.
        const std::string state = bird->StateName();
        bird->DamageMonster(1, nullptr);
        Seconds(0.55f);
        const float moved = bird->transform()->position().x - x;
        if (c.dodges) {
            EXPECT_NEAR(moved, 2.f, 0.05f) << c.what;
            EXPECT_EQ(bird->StateName(), "Attack") << c.what;
        } else {
            EXPECT_NEAR(moved, 0.f, 0.05f) << c.what;
            EXPECT_EQ(bird->StateName(), state) << c.what;
        }
        // Only the bird is removed. The next row starts 3 units higher, clear of the old wall,
        // which reaches just 0.3 above and below its row.
        Destroy(bird->gameObject());
        y += 3;
    }
}

TEST_F(DemonBirdScene, DeathDropsTheBodyAndACoinThatLandsOnTheFloor) {
    PlaceHero({-20, 0});
    auto* bird = Spawn<DemonBirdController>("DemonBird", {0, 5});
    Seconds(0.2f);
    bird->DamageMonster(1000, nullptr);
    EXPECT_EQ(Anim(bird), "Dead");
    Seconds(1.5f);
    EXPECT_LT(bird->transform()->position().y, 1.f) << "the body fell";
    Seconds(0.6f);
    EXPECT_FALSE(bird->gameObject()->activeSelf());
    GameObject* coin = nullptr;
    // The kind of coin is not assumed, so all four pools are searched.
    for (const char* kind : {"CoinSilver", "CoinGolden", "Diamond", "RedDiamond"})
        for (const auto& g : ObjectPool::Instance()->objects[kind]) coin = g.Get();
    ASSERT_NE(coin, nullptr);
    EXPECT_NEAR(coin->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
