#include <gtest/gtest.h>

#include "enemies/ChumController.hpp"
#include "enemies/DuaHau.hpp"
#include "enemies/TrapBuilder.hpp"
#include "enemies/TrapChongController.hpp"
#include "enemies/TrapFireballController.hpp"
#include "enemies/TrapPoisonController.hpp"
#include "enemies/TrapSpikeController.hpp"
#include "enemies/WaterDamage.hpp"
#include "engine/core/Time.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "support/EnemyScene.hpp"

namespace {

using TrapScene = EnemyScene;

TEST_F(TrapScene, SpikeContactsCountOnlyWhenTheIntervalIsStrictlyExceeded) {
    GameObject* spikes = TrapBuilder::SpikeTrap({6, 0});
    Seconds(0.7f);  // a game clock between 0.5 and 1 keeps the differences exact
    auto* trap = spikes->GetComponent<TrapSpikeController>();
    const float now = float(Time::time());
    struct Case {
        float ago;
        bool hurts;
    };
    for (Case c : {Case{0.5f, false}, Case{0.51f, true}, Case{0.3f, false}}) {
        trap->lastTimeDoesDamage = now - c.ago;
        const int before = hp()->currentHP;
        trap->OnTriggerEnter2D(heroCollider());
        EXPECT_EQ(hp()->currentHP < before, c.hurts) << c.ago;
    }
}

TEST_F(TrapScene, SpikesHurtWithTheLevelsCommonDamageAndPlayTheirStrike) {
    UserData::Instance()->currentLevel = 3;  // 13, then the hero's spread of 3
    GameObject* spikes = TrapBuilder::SpikeTrap({6, 0});
    Seconds(1);
    const int before = hp()->currentHP;
    PlaceHero({6, 0});
    game.Frames(3);
    EXPECT_GE(before - hp()->currentHP, 10);
    EXPECT_LE(before - hp()->currentHP, 15);
    auto* anim = spikes->GetComponent<SkeletonAnimation>();
    EXPECT_EQ(anim->AnimationName(), "Attack");
    Seconds(1);
    EXPECT_EQ(anim->AnimationName(), "Idle");
    // Standing on them does not hurt again; stepping off and back on after the interval does.
    const int after = hp()->currentHP;
    Seconds(1);
    EXPECT_EQ(hp()->currentHP, after);
    PlaceHero({0, 0});
    game.Frames(2);
    PlaceHero({6, 0});
    game.Frames(2);
    EXPECT_LT(hp()->currentHP, after);
    // Enemies walk over them unharmed.
    auto* enemy = Enemy({6, 0.7f}, 50);
    game.Frames(3);
    EXPECT_GT(enemy->currentHP, 0);
}

TEST_F(TrapScene, PitAndWaterThrowTheHeroOutHurtHimAndKillEnemies) {
    for (int kind = 0; kind < 2; ++kind) {
        // Raised onto the test floor, so that the hero reaches the zone standing.
        GameObject* trap = kind == 0 ? TrapBuilder::SpikePit(8, 1, 2, 1, 20) : TrapBuilder::Water({6, 0}, {10, 1}, 20);
        Seconds(1);
        const int before = hp()->currentHP;
        PlaceHero({8, 0});
        game.Frames(2);
        EXPECT_GE(before - hp()->currentHP, 17) << kind;  // 20 at level 1 (22), spread 3
        EXPECT_LE(before - hp()->currentHP, 24) << kind;
        const float y0 = hero()->transform()->position().y;
        game.Frames(10);
        EXPECT_GT(hero()->transform()->position().y, y0 + 0.3f) << "thrown upward " << kind;

        // The hero's own hurt shows a number; the drowned enemy's death does not add one.
        const size_t numbers = ObjectPool::Instance()->objects["FloatingDamage"].size();
        auto* enemy = Enemy({8, 0.5f}, 50);
        game.Frames(2);
        EXPECT_EQ(enemy->currentHP, 0) << kind;
        EXPECT_EQ(ObjectPool::Instance()->objects["FloatingDamage"].size(), numbers) << "no number";

        // Game over: no more bouncing or hurting.
        PlaceHero({0, 0});
        Seconds(1);
        GameManager::Instance()->isGameOver = true;
        const int hpOver = hp()->currentHP;
        PlaceHero({8, 0});
        game.Frames(3);
        EXPECT_EQ(hp()->currentHP, hpOver) << kind;
        GameManager::Instance()->isGameOver = false;
        PlaceHero({0, 0});
        Destroy(trap);
        game.Frames(30);
    }
}

TEST_F(TrapScene, WaterColliderAndPitAnimationsSleepBeyond30Units) {
    GameObject* water = TrapBuilder::Water({4, -1}, {6, 0});
    GameObject* pit = TrapBuilder::SpikePit(-5, 0, 4, 1);
    game.Frames(2);
    auto* col = water->GetComponent<Collider2D>();
    std::vector<SkeletonAnimation*> spikes;
    pit->GetComponentsInChildren<SkeletonAnimation>(spikes);
    ASSERT_EQ(spikes.size(), 2u);
    EXPECT_TRUE(col->enabled());
    EXPECT_TRUE(spikes[0]->enabled());
    PlaceHero({40, 0});
    game.Frames(2);
    EXPECT_FALSE(col->enabled());
    EXPECT_FALSE(spikes[1]->enabled());
    PlaceHero({25, 0});  // exactly 30 from the pit
    game.Frames(2);
    EXPECT_TRUE(col->enabled());
    EXPECT_TRUE(spikes[1]->enabled());
}

TEST_F(TrapScene, FireballFliesThroughEnemiesAndBurstsOnTerrainOrTheHero) {
    Floor(-40, 40, 12);  // a ceiling 12 above the floor
    GameObject* launcher = TrapBuilder::FireballLauncher({10, 0}, 0, 2);
    launcher->transform()->SetPosition({10, 0.6f});  // its side shots fly clear of the floor
    Enemy({10, 5}, 50);
    game.Frames(1);
    auto& balls = ObjectPool::Instance()->objects["FX_FireBall_Hoa"];
    Seconds(2.1f);
    EXPECT_TRUE(balls.empty());  // the wind-up comes first
    Seconds(0.2f);
    ASSERT_EQ(balls.size(), 1u);
    GameObject* ball = balls[0].Get();
    // Launched a unit above the launcher 2.2 s after waking; 4 units per second, past the enemy.
    EXPECT_NEAR(ball->transform()->position().y - 0.6f, 1.4f, 0.15f);
    Seconds(1);
    EXPECT_NEAR(ball->transform()->position().y - 0.6f, 5.4f, 0.15f);
    Seconds(2);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(ball->GetComponent<TrapFireballBullet>(), nullptr);
    ASSERT_EQ(ObjectPool::Instance()->objects["FX_FireBall_Explosion"].size(), 1u);
    // A launcher turned towards the hero hurts him.
    launcher->transform()->SetRotation(90);  // shoots to -x
    const int before = hp()->currentHP;
    Seconds(4);  // the next shot, then 9 units of flight
    EXPECT_LT(hp()->currentHP, before);
    EXPECT_LE(balls.size(), 2u);
}

TEST_F(TrapScene, ABallThatMeetsNothingIsTakenBackFarOutOfSight) {
    TrapBuilder::FireballLauncher({10, 0}, 0, 2);
    auto& balls = ObjectPool::Instance()->objects["FX_FireBall_Hoa"];
    Seconds(2.3f);
    ASSERT_EQ(balls.size(), 1u);
    GameObject* ball = balls[0].Get();
    Seconds(TrapFireballBullet::kMaxFlight / 4.f - 0.5f);
    EXPECT_TRUE(ball->activeSelf());
    Seconds(1);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_LE(balls.size(), 6u);
}

TEST_F(TrapScene, LaunchersStopWhenTheHeroLeavesAndWaitAFullIntervalOnWaking) {
    GameObject* launcher = TrapBuilder::FireballLauncher({10, 0}, 180, 2);
    auto& balls = ObjectPool::Instance()->objects["FX_FireBall_Hoa"];
    Seconds(1);
    PlaceHero({60, 0});
    Seconds(3);
    EXPECT_TRUE(balls.empty());
    EXPECT_FALSE(launcher->GetComponent<TrapFireballController>()->isStarted);
    PlaceHero({0, 0});
    Seconds(2.1f);
    EXPECT_TRUE(balls.empty());
    Seconds(0.3f);
    EXPECT_EQ(balls.size(), 1u);
}

// A paused game (time scale 0) holds the launch cycles: no shots are loaded while the pause popup
// is open, and play goes on from where it stopped.
TEST_F(TrapScene, LaunchersAndVentsWaitWhileTheGameIsPaused) {
    TrapBuilder::FireballLauncher({10, 0}, 0, 2);
    GameObject* vent = TrapBuilder::PoisonVent({-6, 0}, 2, 2, 2);
    auto* gas = vent->GetComponent<TrapPoisonController>();
    auto& balls = ObjectPool::Instance()->objects["FX_FireBall_Hoa"];
    game.Frames(1);
    Seconds(1);
    Time::SetTimeScale(0);
    Seconds(10);
    EXPECT_TRUE(balls.empty());
    EXPECT_FALSE(gas->gasOut());
    Time::SetTimeScale(1);
    Seconds(1.0f);  // 2.0 s of play since waking: still winding up
    EXPECT_TRUE(balls.empty());
    EXPECT_FALSE(gas->gasOut());
    Seconds(0.45f);  // 2.45 s: one shot out, the gas out
    EXPECT_EQ(balls.size(), 1u);
    EXPECT_TRUE(gas->gasOut());
}

TEST_F(TrapScene, LaunchersWithoutTheirPayloadNeverFire) {
    GameObject* launcher = TrapBuilder::FireballLauncher({10, 0}, 0, 0.5f);
    GameObject* vent = TrapBuilder::PoisonVent({5, 0}, 0.5f, 1, 2);
    game.Frames(1);
    launcher->GetComponent<TrapFireballController>()->bulletPref.reset();
    auto* gas = vent->GetComponent<TrapPoisonController>();
    GameObject* column = gas->poisonCollision.Get();
    gas->poisonCollision.Reset();
    Seconds(3);
    EXPECT_TRUE(ObjectPool::Instance()->objects["FX_FireBall_Hoa"].empty());
    EXPECT_FALSE(column->activeSelf());
}

TEST_F(TrapScene, GasVentCycle) {
    PlaceHero({-20, 0});
    GameObject* vent = TrapBuilder::PoisonVent({0, 0}, 2, 2, 2);
    auto* trap = vent->GetComponent<TrapPoisonController>();
    game.Frames(1);  // wakes and arms here
    // Gas out from 2.3 s to 4.3 s after waking, then again from 6.6 s to 8.6 s.
    struct Sample {
        float at;
        bool out;
    };
    const Sample samples[] = {{2.2f, false}, {2.4f, true}, {4.2f, true}, {4.4f, false},
                              {6.5f, false}, {6.7f, true}, {8.5f, true}, {8.7f, false}};
    float t = 0;
    for (const Sample& s : samples) {
        Seconds(s.at - t);
        t = s.at;
        EXPECT_EQ(trap->gasOut(), s.out) << s.at;
    }
}

TEST_F(TrapScene, GasHurtsEveryHalfSecondWhileTheHeroStandsInIt) {
    GameObject* vent = TrapBuilder::PoisonVent({6, 0}, 0.5f, 3, 3);
    (void)vent;
    Seconds(1);  // gas out at 0.8 s
    const int before = hp()->currentHP;
    PlaceHero({6, 0});
    Seconds(1.9f);  // hits at entry, +0.5, +1.0, +1.5
    const int taken = before - hp()->currentHP;
    EXPECT_GE(taken, 4 * 8);
    EXPECT_LE(taken, 4 * 13);
}

TEST_F(TrapScene, ChumFlinchesThenBurstsWithoutCoins) {
    GameObject* pot = TrapBuilder::Chum({5, 0}, 30);
    game.Frames(20);
    auto* chum = pot->GetComponent<ChumController>();
    auto* anim = pot->GetComponent<SkeletonAnimation>();
    chum->DamageMonster(10, nullptr);
    game.Frames(2);
    EXPECT_EQ(anim->AnimationName(), "Hit");
    game.Frames(13);
    EXPECT_EQ(anim->AnimationName(), "Idle");
    chum->DamageMonster(100, nullptr);
    EXPECT_FALSE(pot->activeSelf());
    EXPECT_TRUE(chum->isCreateCoin);
    auto& pool = ObjectPool::Instance()->objects;
    ASSERT_EQ(pool["FX_LoBatQuai_Explosion"].size(), 1u);
    GameObject* ex = pool["FX_LoBatQuai_Explosion"][0].Get();
    for (const char* coin : {"CoinSilver", "CoinGolden", "Diamond", "RedDiamond"}) EXPECT_TRUE(pool[coin].empty());
    Time::SetTimeScale(0);
    game.Frames(121);
    EXPECT_FALSE(ex->activeSelf());
}

TEST_F(TrapScene, DuaHauToggles) {
    GameObject* go = GameObject::Create("DuaHau");
    auto* toggle = go->AddComponent<DuaHau>();
    GameObject* ruot = GameObject::Create("ruotdua");
    GameObject* star = GameObject::Create("star11");
    star->SetActive(false);
    toggle->ruotdua = ruot;
    toggle->star11 = star;
    game.Frames(1);
    EXPECT_FALSE(ruot->activeSelf());
    toggle->TuTao();
    EXPECT_TRUE(star->activeSelf());
    toggle->TuTao();
    EXPECT_FALSE(star->activeSelf());
}

}  // namespace
