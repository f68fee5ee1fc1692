#include <array>

#include "bosses/TaurusFight.hpp"
#include "enemies/boss/BossSpecialSeed.hpp"
#include "enemies/taurus/TaurusEarthSplit.hpp"
#include "enemies/taurus/TaurusFireball.hpp"
#include "enemies/taurus/TaurusSpike.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/CameraRig.hpp"
#include "ui/WinPopup.hpp"
#include "world/ArenaCamera.hpp"
#include "world/Coin.hpp"

namespace {

using P = TaurusSpecialAttackPseudo;
constexpr std::array<P, 5> kOrder{P::Charge, P::Fireball, P::Smash, P::Spike, P::Jump};

BossSpecialSeed<P> Seed(const std::array<int32_t, 5>& weights) {
    BossSpecialSeed<P> seed;
    for (P p : kOrder) seed.Add(p);
    for (size_t i = 0; i < kOrder.size(); ++i) seed.SetWeight(kOrder[i], weights[i]);
    return seed;
}

TEST(TaurusChooser, DrawsWithoutReplacementRefillsAndFallsBack) {
    const std::array<int32_t, 5> full{40, 50, 70, 51, 0};
    struct Row {
        std::array<int32_t, 5> before;
        float unit;  // the uniform draw, times the total
        P chosen;
        std::array<int32_t, 5> after;
    };
    const Row rows[] = {
        {full, 0.f, P::Charge, {0, 50, 70, 51, 0}},
        {full, 39.5f / 211, P::Charge, {0, 50, 70, 51, 0}},
        {full, 40.5f / 211, P::Fireball, {40, 0, 70, 51, 0}},
        {full, 120.f / 211, P::Smash, {40, 50, 0, 51, 0}},
        {full, 160.5f / 211, P::Spike, {40, 50, 70, 0, 0}},
        {full, 1.f, P::Smash, full},                           // the walk ends without a choice
        {{40, 0, 0, 0, 0}, 1.f, P::Smash, {40, 0, 0, 0, 0}},   // the same with one weight left
        {{0, 0, 70, 0, 0}, 0.99f, P::Smash, {0, 0, 0, 0, 0}},
        {{0, 50, 0, 51, 0}, 0.f, P::Fireball, {0, 0, 0, 51, 0}},
        {{0, 0, 0, 0, 0}, 0.5f, P::Smash, {40, 50, 0, 51, 0}},  // all spent: refilled first
    };
    for (const Row& r : rows) {
        BossSpecialSeed<P> seed = Seed(r.before);
        EXPECT_EQ(seed.Choose(r.unit, P::Smash), r.chosen) << r.unit;
        for (size_t i = 0; i < kOrder.size(); ++i) EXPECT_EQ(seed.Weight(kOrder[i]), r.after[i]) << r.unit << " " << i;
    }
}

TEST(TaurusChooser, EveryCycleUsesEachAttackOnceAndNeverJumps) {
    Random::InitState(3);
    BossSpecialSeed<P> seed = Seed({40, 50, 70, 51, 0});
    for (int cycle = 0; cycle < 25; ++cycle) {
        std::array<int, 5> used{};
        for (int i = 0; i < 4; ++i) {
            const P p = seed.Choose(Random::value(), P::Smash);
            for (size_t k = 0; k < kOrder.size(); ++k) used[k] += kOrder[k] == p;
        }
        EXPECT_EQ(used, (std::array<int, 5>{1, 1, 1, 1, 0})) << cycle;
    }
}

// ---- the fight starts only on its trigger ---------------------------------------------------

class Level6Fight : public TaurusFight {
public:
    std::string scene() const override { return "Level6"; }
    bool WaitsForLanding() const override { return false; }
};

TEST_F(Level6Fight, TheBossWaitsOutOfSightUntilTheHeroEntersItsZone) {
    GameObject* gate = nullptr;
    Seconds(2);
    TaurusController* b = boss();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->currentState, TaurusState::None);
    EXPECT_GT(bossAt().y, 6.f);
    CameraRig* rig = CameraRig::Instance();
    EXPECT_EQ(rig->cameraTargets().size(), 1u);
    EXPECT_EQ(GameObject::Find("ArenaGate"), gate);  // closed only when the fight starts

    PlaceHero(-9.5f);
    Seconds(0.2f);
    EXPECT_NE(GameObject::Find("ArenaGate"), nullptr);
    EXPECT_EQ(rig->cameraTargets()[0].targetOffset, Vec2(0, 2));
    Seconds(1.1f);
    EXPECT_EQ(b->currentState, TaurusState::Idle);
    EXPECT_FLOAT_EQ(bossAt().y, TaurusController::kFloorY);
    ASSERT_EQ(rig->cameraTargets().size(), 2u);
    EXPECT_EQ(rig->cameraTargets()[1].target.Get(), b->transform());
    EXPECT_FLOAT_EQ(rig->cameraTargets()[1].targetInfluenceH, 0.5f);
    EXPECT_FLOAT_EQ(rig->cameraTargets()[1].targetInfluenceV, 0.6f);
    EXPECT_EQ(rig->cameraTargets()[1].targetOffset, Vec2(0, 2));
    // The movement box is measured from where it landed.
    EXPECT_FLOAT_EQ(b->boundLeft, bossAt().x - b->distanceLeft);
    EXPECT_FLOAT_EQ(b->boundRight, bossAt().x + b->distanceRight);
    // The arena is framed: at 16:9 the view spans it from wall to wall.
    Seconds(1);
    const float camX = rig->transform()->position().x;
    EXPECT_NEAR(camX, 0.15f, 0.05f);
}

// ---- damage intake ----------------------------------------------------------------------------

TEST_F(TaurusFight, BlowsToTheFaceAreBlockedAtHalfDamageBlowsInTheBackInterrupt) {
    struct Case {
        TaurusState state;
        bool facesRight;
        float heroDx;  // hero x - boss x
        float loss;
        TaurusState after;
        const char* animation;
    };
    const Case cases[] = {
        {TaurusState::Idle, false, -2, 10, TaurusState::Defense, "Defend2"},
        {TaurusState::Idle, true, 2, 10, TaurusState::Defense, "Defend2"},
        {TaurusState::Moving, false, -2, 10, TaurusState::Defense, "Defend2"},
        {TaurusState::Idle, false, 2, 21, TaurusState::Idle, "Hit"},
        {TaurusState::Idle, true, -2, 21, TaurusState::Idle, "Hit"},
        {TaurusState::Idle, false, 0, 21, TaurusState::Idle, "Hit"},  // level with it: not in front
        {TaurusState::Attack, false, -2, 10, TaurusState::Attack, nullptr},
        {TaurusState::SpecialAttack, true, -2, 21, TaurusState::SpecialAttack, nullptr},
    };
    hp()->isImmortal = true;
    for (const Case& c : cases) {
        Hold();
        TaurusController* b = boss();
        b->currentState = b->previousState = c.state;
        b->currentHP = 1000;
        b->Face(c.facesRight);
        PlaceHero(bossAt().x + c.heroDx);
        game.Frames(1);
        b->DamageMonster(21, nullptr);
        EXPECT_FLOAT_EQ(1000 - b->currentHP, c.loss) << int(c.state) << c.facesRight << c.heroDx;
        EXPECT_EQ(b->currentState, c.after) << int(c.state) << c.facesRight << c.heroDx;
        game.Frames(1);
        if (c.animation) {
            EXPECT_EQ(Animation(), c.animation) << int(c.state) << c.facesRight << c.heroDx;
        }
        Tween::Kill(b);
    }
}

TEST_F(TaurusFight, ABlockLeadsToACounterAttackOrToTheSpecialWhenItsCountdownRunsOut) {
    hp()->isImmortal = true;
    for (float countdown : {3.f, 1.f}) {
        Hold();
        TaurusController* b = boss();
        b->nextBossSpecial = countdown;
        b->Face(false);
        PlaceHero(bossAt().x - 4);
        game.Frames(1);
        b->DamageMonster(20, nullptr);
        game.Frames(1);
        EXPECT_FLOAT_EQ(b->nextBossSpecial, countdown - 1);
        Seconds(0.52f);
        if (countdown > 1) {
            EXPECT_EQ(b->currentState, TaurusState::Attack);
        } else {
            EXPECT_EQ(b->currentState, TaurusState::SpecialAttack);
            EXPECT_GE(b->nextBossSpecial, 4);
            EXPECT_LE(b->nextBossSpecial, 7);
        }
        Tween::Kill(b);
    }
}

TEST_F(TaurusFight, AnIdleDecisionTurnsIntoTheSpecialWhenTheCountdownRunsOut) {
    hp()->isImmortal = true;
    for (float countdown : {2.f, 1.f}) {
        Hold();
        TaurusController* b = boss();
        PlaceHero(bossAt().x - 6);  // out of reach of a grab
        b->nextBossSpecial = countdown;
        b->previousState = TaurusState::None;  // enter Idle afresh: its wait starts
        b->currentState = TaurusState::Idle;
        ASSERT_TRUE(Until([&] { return b->currentState != TaurusState::Idle; }, 1.1f));
        if (countdown > 1) {
            EXPECT_NE(b->currentState, TaurusState::SpecialAttack);
            EXPECT_FLOAT_EQ(b->nextBossSpecial, countdown - 1);
        } else {
            EXPECT_EQ(b->currentState, TaurusState::SpecialAttack);
            EXPECT_TRUE(b->nextBossSpecial == 3 || b->nextBossSpecial == 4) << b->nextBossSpecial;
        }
        Tween::Kill(b);
    }
}

// ---- grab and throw ------------------------------------------------------------------------

TEST_F(TaurusFight, TheGrabHoldsTheHeroAtTheHandThenThrowsAndHurtsHim) {
    Hold();
    TaurusController* b = boss();
    b->Face(false);
    PlaceHero(bossAt().x - 2.2f);
    game.Frames(2);
    ASSERT_TRUE(b->GrabCheck());
    b->ChangeState(TaurusState::Grab);
    ASSERT_TRUE(Until([&] { return b->isPlayerGrabed; }, 3.f));
    EXPECT_TRUE(b->hand()->canGrab);
    const int before = hp()->currentHP;
    for (int i = 0; i < 10; ++i) {
        game.Frames(1);
        if (!b->isPlayerGrabed || Animation() != "Throw2") continue;
        const Vec2 hand = b->taurusHand->position().xy();
        EXPECT_NEAR(heroAt().x, hand.x, 0.35f);
        EXPECT_NEAR(heroAt().y, hand.y, 0.35f);
    }
    ASSERT_TRUE(Until([&] { return !b->isPlayerGrabed; }, 4.f));
    EXPECT_EQ(b->currentState, TaurusState::Idle);
    Hold();
    Seconds(0.15f);  // the end of his flight
    // Thrown across to the far bound (the boss stands right of the arena's middle) with 40 HP
    // less, give or take the hero's own spread.
    const int lost = before - hp()->currentHP;
    EXPECT_GE(lost, 37);
    EXPECT_LE(lost, 42);
    EXPECT_NEAR(heroAt().x, b->boundLeft, 0.3f);
    // The hand stays open for later grabs.
    EXPECT_TRUE(b->hand()->canGrab);
}

TEST_F(TaurusFight, AnEmptyHandedGrabRecoversToIdle) {
    Hold();
    TaurusController* b = boss();
    b->Face(false);
    PlaceHero(bossAt().x + 5);  // behind it, out of reach
    b->ChangeState(TaurusState::Grab);
    game.Frames(2);
    EXPECT_EQ(Animation(), "Throw1");
    ASSERT_TRUE(Until([&] { return Animation() == "Throw3"; }, 3.f));
    EXPECT_FALSE(b->isPlayerGrabed);
    ASSERT_TRUE(Until([&] { return b->currentState == TaurusState::Idle; }, 2.f));
}

// ---- specials: their projectiles hurt and go away ---------------------------------------------

TEST_F(TaurusFight, FireballsFallOnWhereTheHeroStoodAndHurtHim) {
    Hold();
    OnlySpecial(P::Fireball);
    TaurusController* b = boss();
    PlaceHero(-6);
    const int before = hp()->currentHP;
    b->ChangeState(TaurusState::SpecialAttack);
    game.Frames(2);
    EXPECT_EQ(Count<TaurusFireball>(), 1);
    EXPECT_TRUE(b->weaponFireballFx->activeSelf());
    ASSERT_TRUE(Until([&] { return b->currentState == TaurusState::Idle; }, 5.5f));
    Hold();
    Seconds(3.5f);
    EXPECT_EQ(Count<TaurusFireball>(), 0);
    EXPECT_FALSE(b->weaponFireballFx->activeSelf());
    const int lost = before - hp()->currentHP;
    EXPECT_GE(lost, 5 * 17);  // five fireballs, each 20 give or take the hero's spread
    EXPECT_LE(lost, 5 * 22);
}

TEST_F(TaurusFight, AFireballThatMissesExplodesFromThePoolAndGoesBack) {
    Hold();
    OnlySpecial(P::Fireball);
    TaurusController* b = boss();
    PlaceHero(-6);
    b->ChangeState(TaurusState::SpecialAttack);
    game.Frames(2);
    Tween::Kill(b);  // one fireball only
    PlaceHero(-1);   // out of its way
    hp()->isImmortal = true;
    ASSERT_TRUE(Until([&] { return Count<TaurusFireball>() == 0; }, 3.5f));
    auto& pooled = ObjectPool::Instance()->objects["FX_FireBall_Explosion"];
    ASSERT_EQ(pooled.size(), 1u);
    EXPECT_TRUE(pooled[0]->activeSelf());
    EXPECT_NEAR(pooled[0]->transform()->position().x, -6, 0.01f);
    Seconds(1.1f);
    EXPECT_FALSE(pooled[0]->activeSelf());
}

TEST_F(TaurusFight, TheSmashSplitsTheEarthWhichHurtsOnce) {
    Hold();
    OnlySpecial(P::Smash);
    TaurusController* b = boss();
    const float x = bossAt().x - TaurusController::kSplitAhead;
    PlaceHero(x);
    const int before = hp()->currentHP;
    b->ChangeState(TaurusState::SpecialAttack);
    ASSERT_TRUE(Until([&] { return Count<TaurusEarthSplit>() == 1; }, 3.f));
    auto* split = GameObject::FindObjectOfType<TaurusEarthSplit>();
    EXPECT_NEAR(split->transform()->position().x, x, 1e-3f);
    EXPECT_NEAR(split->transform()->position().y, bossAt().y - TaurusController::kSplitBelow, 1e-3f);
    game.Frames(3);
    const int lost = before - hp()->currentHP;
    EXPECT_GE(lost, 37);
    EXPECT_LE(lost, 42);
    ASSERT_TRUE(Until([&] { return b->currentState == TaurusState::Idle; }, 1.f));
    Hold();
    EXPECT_FALSE(b->weapon()->canAttack);
    // The split outlasts the strike; leaving it and coming back does not hurt again.
    ASSERT_EQ(Count<TaurusEarthSplit>(), 1);
    PlaceHero(x - 3);
    game.Frames(2);
    PlaceHero(x);
    game.Frames(2);
    EXPECT_EQ(before - hp()->currentHP, lost);
    ASSERT_TRUE(Until([&] { return Count<TaurusEarthSplit>() == 0; }, 1.5f));
}

TEST_F(TaurusFight, ThreeSpikesRiseAndFlyAtTheHero) {
    Hold();
    OnlySpecial(P::Spike);
    TaurusController* b = boss();
    PlaceHero(bossAt().x - 6);
    const int before = hp()->currentHP;
    b->ChangeState(TaurusState::SpecialAttack);
    game.Frames(2);
    EXPECT_EQ(Count<TaurusSpike>(), 1);
    // Before launch a spike does nothing, even on the hero.
    auto* first = GameObject::FindObjectOfType<TaurusSpike>();
    first->OnTriggerEnter2D(hero()->GetComponent<Collider2D>());
    EXPECT_EQ(hp()->currentHP, before);
    Seconds(2.2f);
    EXPECT_EQ(Count<TaurusSpike>(), 3);
    ASSERT_TRUE(Until([&] { return b->currentState == TaurusState::Idle; }, 4.f));
    Hold();
    ASSERT_TRUE(Until([&] { return Count<TaurusSpike>() == 0; }, 6.f));
    const int lost = before - hp()->currentHP;
    EXPECT_GE(lost, 3 * 17);
    EXPECT_LE(lost, 3 * 22);
}

TEST_F(TaurusFight, TheChargeLeapsToOneSideAndSlashesAcrossOnce) {
    Hold();
    OnlySpecial(P::Charge);
    TaurusController* b = boss();
    const float left = b->boundLeft, right = b->boundRight;
    PlaceHero(0);
    const int before = hp()->currentHP;
    b->ChangeState(TaurusState::SpecialAttack);
    // Left of the threshold (half the negated left bound) it leaps to the right bound, turns and
    // runs to the left one.
    ASSERT_LE(bossAt().x, (0 - left) * 0.5f);
    ASSERT_TRUE(Until([&] { return Animation() == "Skill Slice1"; }, 4.f));
    EXPECT_NEAR(bossAt().x, right, 1e-3f);
    EXPECT_FALSE(b->FacingRight());
    ASSERT_TRUE(Until([&] { return b->currentState == TaurusState::Idle; }, 5.f));
    Hold();
    EXPECT_NEAR(bossAt().x, left, 1e-3f);
    EXPECT_FALSE(b->weapon()->canAttack);
    const int lost = before - hp()->currentHP;
    EXPECT_GE(lost, 19);  // once: 20 scaled to 22 by level 1, and the hero's spread
    EXPECT_LE(lost, 24);
}

// ---- death -----------------------------------------------------------------------------------

TEST_F(TaurusFight, DeathEndsEveryTimerDropsCoinsAndOpensTheWinPopupFiveSecondsLater) {
    hp()->isImmortal = true;
    Hold();
    OnlySpecial(P::Fireball);
    TaurusController* b = boss();
    PlaceHero(-6);
    b->ChangeState(TaurusState::SpecialAttack);
    game.Frames(2);
    ASSERT_TRUE(b->special.IsActive());
    b->currentHP = 5;
    b->Face(true);  // the hero is behind it: full damage
    b->DamageMonster(30, nullptr);
    EXPECT_EQ(b->currentState, TaurusState::Dead);
    const int fireballs = Count<TaurusFireball>();
    game.Frames(1);
    EXPECT_FALSE(b->special.IsActive());
    EXPECT_FALSE(b->weaponFireballFx->activeSelf());
    EXPECT_FALSE(b->weapon()->canAttack);
    EXPECT_EQ(Animation(), "Dead");
    Seconds(1);
    int coins = 0;
    for (auto& [name, list] : ObjectPool::Instance()->objects)
        for (auto& o : list)
            if (o && o->activeSelf() && o->GetComponent<Coin>()) ++coins;
    EXPECT_GE(coins, 6);
    EXPECT_LE(coins, 9);
    EXPECT_LE(Count<TaurusFireball>(), fireballs);  // no new fireballs
    Seconds(3.8f);
    EXPECT_EQ(GameObject::FindObjectOfType<WinPopup>(), nullptr);
    Seconds(0.4f);
    EXPECT_NE(GameObject::FindObjectOfType<WinPopup>(), nullptr);
    // Ten seconds on: nothing of the boss runs any more, it lies dead.
    Seconds(10);
    EXPECT_EQ(Tween::Kill(b), 0);
    EXPECT_EQ(b->currentState, TaurusState::Dead);
    EXPECT_EQ(Animation(), "Dead");
}

TEST_F(TaurusFight, LeavingTheSceneMidFightEndsTheBossesTimers) {
    hp()->isImmortal = true;
    Hold();
    OnlySpecial(P::Spike);
    boss()->ChangeState(TaurusState::SpecialAttack);
    Seconds(1.5f);
    ASSERT_TRUE(game.Load("Menu"));
    Seconds(8);  // under the sanitizers a call left running on the boss would be caught here
    EXPECT_EQ(boss(), nullptr);
}

}  // namespace

namespace {
TEST(ArenaFraming, TheCameraCentreStaysWhereTheViewCoversTheArena) {
    struct Row {
        float left, right, view;
        Vec2 range;
    };
    const Row rows[] = {
        {-10.5f, 10.8f, 22.2f, {0.15f, 0.15f}},   // 16:9: wider than the arena, held in its middle
        {-10.5f, 10.8f, 16.67f, {-2.165f, 2.465f}},  // 4:3: follows between the walls
        {-10.5f, 10.8f, 21.3f, {0.15f, 0.15f}},   // exactly as wide
    };
    for (const Row& r : rows) {
        const Vec2 got = ArenaCamera::CentreRange(r.left, r.right, r.view);
        EXPECT_NEAR(got.x, r.range.x, 1e-4f) << r.view;
        EXPECT_NEAR(got.y, r.range.y, 1e-4f) << r.view;
    }
}

// A window narrower than 16:9 sees an arena as wide as 16:9 does (or the whole arena, if that is
// narrower): the camera draws back instead of losing the boss at the arena's edge. 16:9 and wider
// keep the usual half height.
TEST(ArenaFraming, NarrowWindowsDrawBackToSeeTheArenaAsWideAs16By9Does) {
    struct Row {
        float aspect, arena, size;
    };
    const Row rows[] = {
        {16.f / 9.f, 32.7f, 6.25f},             // 16:9
        {1680.f / 720.f, 32.7f, 6.25f},         // 21:9
        {4.f / 3.f, 32.7f, 6.25f * 4.f / 3.f},  // 4:3 over a wide arena: a 16:9 view's width
        {4.f / 3.f, 21.3f, 21.3f / (2.f * 4.f / 3.f)},  // 4:3 over a narrower one: all of it
        {4.f / 3.f, 12.f, 6.25f},               // an arena that fits anyway
        {5.f / 4.f, 32.7f, 6.25f * 16.f / 9.f / (5.f / 4.f)},
    };
    for (const Row& r : rows) EXPECT_NEAR(ArenaCamera::FramedSize(r.aspect, r.arena), r.size, 1e-4f) << r.aspect << " " << r.arena;
}
}  // namespace
