#include <gtest/gtest.h>

#include "player/PlatformerMotor2D.hpp"
#include "support/EnemyScene.hpp"

namespace {
// The real weapons: the blade's colliders, the special's slam and the thrown star reach an enemy
// standing in front of the hero.
using HeroCombat = EnemyScene;

TEST_F(HeroCombat, BladeSlamAndStarReachAnEnemyInFront) {
    struct Case {
        const char* button;
        float enemyX;
        float seconds;
    };
    for (const Case c : {Case{"attack", 1.3f, 0.3f}, Case{"skill", 2.f, 1.f}, Case{"fire", 6.f, 1.f}}) {
        SCOPED_TRACE(c.button);
        auto* enemy = Enemy({c.enemyX, kFloorY + 1.f}, 1000);
        Seconds(0.2f);
        const float before = enemy->currentHP;
        hp()->currentEnergy = 200;
        game.Tap(c.button);
        Seconds(c.seconds);
        EXPECT_LT(enemy->currentHP, before);
        Destroy(enemy->gameObject());
        Seconds(1.5f);
    }
}
}  // namespace
