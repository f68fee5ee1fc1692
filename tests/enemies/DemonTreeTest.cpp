/*
 * Plays the tree enemy against a hero who is placed by hand, checking how it notices him, chooses
 * a volley, launches its balls and takes hits. Balls and their bursts come from the shared
 * ObjectPool, so the tests find them there by pool name and tell live ones by their active flag.
 * Each test steps the game clock itself and looks just before and just after a moment that
 * matters. Where single balls are measured, detectDistance is set to 0 so that the tree starts no
 * volley of its own.
 */
#include <gtest/gtest.h>

#include "enemies/demontree/DemonTreeBullet.hpp"
#include "enemies/demontree/DemonTreeController.hpp"
#include "support/OrdinaryEnemyScene.hpp"

namespace {

using DemonTreeScene = OrdinaryEnemyScene;

// A ball that has been taken back stays in the pool's list, switched off, so the list's size says
// nothing about balls in flight. Empty references are skipped before the active check.
std::vector<DemonTreeBullet*> ActiveBalls() {
    std::vector<DemonTreeBullet*> out;
    for (const Ref<GameObject>& g : ObjectPool::Instance()->objects["FX_PoisonBall"])
        if (g && g->activeSelf()) out.push_back(g->GetComponent<DemonTreeBullet>());
    return out;
}

TEST_F(DemonTreeScene, NoticesTheHeroThenAlternatesVolleysAndIdleWaits) {
    PlaceHero({-20, 0});
    auto* tree = Spawn<DemonTreeController>("DemonTree", {0, 0});
    auto seen = Watch(tree, 5.f);
    EXPECT_EQ(Join(seen), "Idle") << "nobody near";
    PlaceHero({-8, 0});
    seen = Watch(tree, 0.2f, {});
    EXPECT_EQ(seen.back(), "Attack");
    EXPECT_EQ(Anim(tree), "Attack");
    EXPECT_FALSE(tree->FacingRight());
    // Launched at two thirds of the attack, three balls 0.3 s apart, rolling towards the hero.
    Seconds(tree->GetCurrentAnimTime() * DemonTreeController::kLaunchAt - 0.2f);
    // The 0.2 s already watched and the wait just made add up to the launch moment counted from
    // before the tree noticed the hero, so the first ball is still due.
    EXPECT_TRUE(ActiveBalls().empty());
    // Launches at 0, 0.3 and 0.6 s after the launch moment all fit into 0.75 s.
    Seconds(0.75f);
    // A chance back at its start value means a falling volley was drawn, and the checks for
    // rolling balls do not apply to it.
    if (tree->chanceToSpecial != DemonTreeController::kSpecialStart) {
        auto balls = ActiveBalls();
        EXPECT_EQ(balls.size(), 3u);
        for (DemonTreeBullet* b : balls) {
            EXPECT_TRUE(b->isMoveHorizontal);
            EXPECT_FALSE(b->isRight);
        }
    }
    seen = Watch(tree, 10.f, {});
    EXPECT_TRUE(InOrder(seen, {"Idle", "Attack", "Idle", "Attack"})) << Join(seen);
}

TEST_F(DemonTreeScene, EveryRollingVolleyRaisesTheChanceOfTheFallingOneWhichResetsIt) {
    PlaceHero({-8, 0});
    auto* tree = Spawn<DemonTreeController>("DemonTree", {0, 0});
    game.Frames(2);
    int rollingInARow = 0, falling = 0;
    for (int volley = 0; volley < 12; ++volley) {
        // DoAttack changes the chance at once, so the old value has to be read first.
        const int chance = tree->chanceToSpecial;
        tree->DoAttack();
        if (tree->chanceToSpecial == DemonTreeController::kSpecialStart) {
            ++falling;
            rollingInARow = 0;
        } else {
            EXPECT_EQ(tree->chanceToSpecial, chance + DemonTreeController::kSpecialStep);
            ++rollingInARow;
        }
        EXPECT_LE(rollingInARow, 4) << "certain after four rolling volleys";
        // Stops the volley just begun, so that twelve of them do not run side by side.
        tree->attack.Kill();
    }
    // With at most four rolling volleys in a row, the fifth and the tenth of twelve fall at the
    // latest, which makes two the least possible.
    EXPECT_GE(falling, 2);
}

TEST_F(DemonTreeScene, RollingBallsBurstOnTheHeroForTenAtAnyLevelOnTerrainOrAfterThreeSeconds) {
    UserData::Instance()->currentLevel = 5;
    PlaceHero({-6, 0});
    Block({6, 0}, {7, 4});  // a wall on the tree's right
    auto* tree = Spawn<DemonTreeController>("DemonTree", {0, 0});
    tree->detectDistance = 0;  // launched by hand only
    game.Frames(2);
    const int before = hp()->currentHP;
    tree->Face(false);
    GameObject* toHero = tree->LaunchRollingBall();
    tree->Face(true);
    GameObject* toWall = tree->LaunchRollingBall();
    game.Frames(1);
    const float x0 = toHero->transform()->position().x;
    game.Frames(6);
    // Six frames at 60 a second are 0.1 s, hence one unit.
    EXPECT_NEAR(x0 - toHero->transform()->position().x, 1.f, 0.05f) << "10 units a second";
    // The hero and the wall are each about 6 units away, some 0.6 s of rolling, so one second is
    // enough for both.
    Seconds(1.f);
    EXPECT_FALSE(toHero->activeSelf());
    EXPECT_FALSE(toWall->activeSelf());
    const int taken = before - hp()->currentHP;
    // Ten with the hero's spread gives 7 to 12. Scaled for level 5 it would be 15, which gives 12
    // to 17.
    EXPECT_GE(taken, 7);
    EXPECT_LE(taken, 12);
    EXPECT_EQ(ActiveInPool("FX_PoisonBall_Explosion"), 2);
    Time::SetTimeScale(0);  // bursts go back in real time
    Seconds(1.05f);
    Time::SetTimeScale(1);
    EXPECT_EQ(ActiveInPool("FX_PoisonBall_Explosion"), 0);
    // One that meets nothing: up into the open, taken back after three seconds of game time.
    PlaceHero({-30, 0});
    tree->Face(false);
    GameObject* lost = tree->LaunchRollingBall();
    EXPECT_TRUE(lost == toHero || lost == toWall) << "reused from the pool";
    lost->transform()->SetPosition({0, 30});
    Seconds(2.9f);
    EXPECT_TRUE(lost->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(lost->activeSelf());
}

TEST_F(DemonTreeScene, AFallingBallAimsWhereTheHeroStandsWhenItStartsToFall) {
    PlaceHero({-6, 0});
    auto* tree = Spawn<DemonTreeController>("DemonTree", {0, 0});
    tree->detectDistance = 0;  // launched by hand only
    game.Frames(2);
    const int before = hp()->currentHP;
    GameObject* ball = tree->LaunchFallingBall();
    ASSERT_FALSE(ball->GetComponent<DemonTreeBullet>()->isMoveHorizontal);
    Seconds(0.5f);
    PlaceHero({-10, 0});
    // The hero moved at 0.5 s and the ball is looked at 1.05 s after its launch. An x of -10 and
    // not -6 shows that the aim was taken after he moved.
    Seconds(0.55f);
    EXPECT_NEAR(ball->transform()->position().x, -10.f, 1e-3f);
    EXPECT_GT(ball->transform()->position().y, 14.f) << "from high over him";
    Seconds(4.f);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_LT(hp()->currentHP, before);
}

TEST_F(DemonTreeScene, AHitBreaksOffTheAttackForHalfASecondAndDeathDropsACoin) {
    PlaceHero({-8, 0});
    auto* tree = Spawn<DemonTreeController>("DemonTree", {0, 0});
    Seconds(0.3f);
    ASSERT_EQ(tree->StateName(), "Attack");
    tree->DamageMonster(1, nullptr);
    EXPECT_EQ(tree->StateName(), "None");
    // 0.45 s and then 0.1 s more enclose the half second of stagger.
    Seconds(0.45f);
    EXPECT_EQ(tree->StateName(), "None");
    Seconds(0.1f);
    EXPECT_NE(tree->StateName(), "None");
    tree->DamageMonster(1000, nullptr);
    EXPECT_EQ(Anim(tree), "Dead");
    Seconds(2.1f);
    EXPECT_FALSE(tree->gameObject()->activeSelf());
    // The coin's kind is drawn at random, so all kinds are added up and only the sum is fixed.
    int coins = 0;
    for (const char* kind : {"CoinSilver", "CoinGolden", "Diamond", "RedDiamond"})
        coins += int(ObjectPool::Instance()->objects[kind].size());
    EXPECT_EQ(coins, 1);
}

}  // namespace
