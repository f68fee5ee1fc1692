/*
 * Puts one enemy of each ordinary kind out of the hero's reach, lets time pass and checks that
 * they neither animate, move, collide nor shoot. The hero then comes closer, and the same enemies
 * must be awake and able to be struck again. Both halves use the same objects, so waking is tested
 * after a real sleep.
 */
#include <gtest/gtest.h>

#include "support/OrdinaryEnemyScene.hpp"

namespace {

using SleepScene = OrdinaryEnemyScene;

TEST_F(SleepScene, BeyondTheActivityDistanceEveryKindSleepsAndWakesWhenTheHeroComes) {
    const char* kinds[] = {"Skeleton", "Troll", "DemonTree", "DemonBird"};
    // The enemies stand at x 0 to 6, which is 30 to 36 units away and past the 25 unit limit.
    PlaceHero({-30, 0});
    std::vector<OrdinaryMonster*> enemies;
    for (int i = 0; i < 4; ++i) {
        enemies.push_back(Spawn<OrdinaryMonster>(kinds[i], {float(i) * 2.f, kinds[i] == std::string("DemonBird") ? 3.f : 0.f}));
        enemies.back()->distanceLeft = enemies.back()->distanceRight = 1;
        enemies.back()->detectDistance = 100;  // would notice him at once if awake
    }
    Seconds(4);
    for (size_t i = 0; i < enemies.size(); ++i) {
        OrdinaryMonster* m = enemies[i];
        EXPECT_FALSE(m->skeletonAnimation->enabled()) << kinds[i];
        EXPECT_FALSE(m->GetComponent<Collider2D>()->registered()) << kinds[i] << ": out of the physics world";
        EXPECT_NE(m->StateName(), "Attack") << kinds[i];
        EXPECT_NEAR(m->transform()->position().x, float(i) * 2.f, 0.05f) << kinds[i];
    }
    for (const char* pool : {"FX_PoisonBall", "FX_FireBall_Bird", "TrollSpearThrow"})
        EXPECT_EQ(ActiveInPool(pool), 0) << pool;
    // The farthest enemy is now 21 units away, so all of them are within the limit.
    PlaceHero({-15, 0});
    Seconds(2);
    for (size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_TRUE(enemies[i]->skeletonAnimation->enabled()) << kinds[i];
        EXPECT_TRUE(enemies[i]->IsAwake()) << kinds[i];
        EXPECT_TRUE(enemies[i]->GetComponent<Collider2D>()->registered()) << kinds[i] << ": can be struck again";
    }
}

}  // namespace
