/*
 * Tests an orc both as an arena fighter and as a creature that spawners and summons can create.
 * The fixture lets it settle on the floor; tests then hold it still, set the counters or weights
 * that steer its next decision, and run frames to see which state, animation, position and HP loss
 * follow. Unlike a level boss it dies without opening the win popup. Its three blows, for the
 * weapon, the leap and the charge, are each armed only for part of an attack, and the tests check
 * that they are disarmed afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/HeroLink.hpp"
#include "enemies/OrdinaryEnemies.hpp"
#include "enemies/orc/OrcController.hpp"
#include "enemies/orc/OrcWeapon.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/tween/Tween.hpp"
#include "player/HeroBuilder.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "scenes/BossShowcaseScene.hpp"
#include "support/SceneHarness.hpp"
#include "ui/WinPopup.hpp"
#include "world/Coin.hpp"

namespace {

using P = OrcSpecialAttackPseudo;

// Charge takes the first 40 of 110 and Smash the other 70: 39.5 is Charge, 40.5 is Smash. A unit
// of 1 passes both, so the fallback is returned and no weight is spent. With Charge at zero, half
// of the remaining 70 still lands on Smash.
TEST(OrcChooser, DrawsWithoutReplacementRefillsAndFallsBack) {
    struct Row {
        std::array<int32_t, 2> before;
        float unit;
        P chosen;
        std::array<int32_t, 2> after;
    };
    const Row rows[] = {
        {{40, 70}, 0.f, P::Charge, {0, 70}},
        {{40, 70}, 39.5f / 110, P::Charge, {0, 70}},
        {{40, 70}, 40.5f / 110, P::Smash, {40, 0}},
        {{40, 70}, 1.f, P::Smash, {40, 70}},  // walks past every entry: the fallback
        {{0, 70}, 0.5f, P::Smash, {0, 0}},
        {{0, 0}, 0.2f, P::Charge, {0, 70}},   // all spent: refilled first
    };
    for (const Row& r : rows) {
        OrcController orc;
        // The limits in the rows hold only while Charge is walked first, so the order is asserted
        // before anything is drawn.
        ASSERT_EQ(orc.specialSeed.entries().front().first, P::Charge);
        orc.specialSeed.SetWeight(P::Charge, r.before[0]);
        orc.specialSeed.SetWeight(P::Smash, r.before[1]);
        EXPECT_EQ(orc.specialSeed.Choose(r.unit, P::Smash), r.chosen) << r.unit;
        EXPECT_EQ(orc.specialSeed.Weight(P::Charge), r.after[0]) << r.unit;
        EXPECT_EQ(orc.specialSeed.Weight(P::Smash), r.after[1]) << r.unit;
    }
}

// The orc's arena of the "BossShowcase" scene: a closed floor whose top is at kFloor, the orc
// standing at kOrcX with its stretch around it, the hero spawning left of the stretch.
class OrcFight : public ::testing::Test {
public:
    static constexpr float kFloor = -5.7f;

    void SetUp() override {
        // Has to be set before Load, so that the scene brings up the orc.
        setenv(BossShowcaseScene::kEnvironment, "orc", 1);
        ASSERT_TRUE(game.Load("BossShowcase"));
        game.Frames(1);
        HeroLink::standIn = {10, 50, 20, 0, 2.f};
        if (PlayerController2D* c = PlayerController2D::Instance()) c->critialPercent = 0;
        ASSERT_NE(orc(), nullptr);
        hp()->isImmortal = false;
        // Half a second to settle, because several tests take the orc's height here as its ground
        // level.
        Seconds(0.5f);  // settled on the floor
    }
    void TearDown() override { unsetenv(BossShowcaseScene::kEnvironment); }

    OrcController* orc() const { return GameObject::FindObjectOfType<OrcController>(); }
    GameObject* hero() const { return GameObject::FindWithTag(Constants::PlayerTag); }
    PlayerHPController* hp() const { return hero()->GetComponent<PlayerHPController>(); }
    Vec2 orcAt() const { return orc()->transform()->position().xy(); }
    void PlaceHero(float x) {
        hero()->GetComponent<Rigidbody2D>()->SetPosition({x, kFloor + HeroBuilder::kColliderSize.y * 0.5f});
    }
    // Stands still, idle, nothing pending; touching its body does not hurt.
    void Hold() {
        // All four tweens are killed, so an attack or special under way ends too, wherever the orc
        // is. Its height and gravity are not restored; after a leap that has been cut short, the
        // caller must do that.
        OrcController* o = orc();
        o->doesDameInterval = 1e9f;
        for (TweenHandle* h : {&o->nextMove, &o->moving, &o->attack, &o->special}) h->Kill();
        o->currentState = o->previousState = OrcState::Idle;
    }
    // Sets the weights only. The caller starts the special with ChangeState, once the hero is in
    // place.
    void OnlySpecial(P attack) {
        orc()->specialSeed.SetWeight(P::Charge, attack == P::Charge ? 40 : 0);
        orc()->specialSeed.SetWeight(P::Smash, attack == P::Smash ? 70 : 0);
    }
    std::string Animation() const { return orc()->GetComponent<SkeletonAnimation>()->AnimationName(); }
    void Seconds(float seconds) { game.Frames(int(seconds * 60.f + 0.5f)); }
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            game.Frames(1);
        }
        return done();
    }
    // Positive when the hero has lost HP since `before` was read.
    int Lost(int before) const { return before - hp()->currentHP; }

    SceneHarness game{5};
};

TEST_F(OrcFight, ItPatrolsFromTheFirstFrameAndNoticesOnlyAHeroInsideItsStretch) {
    OrcController* o = orc();
    // Equal states that are not None mean the first state has already been entered.
    EXPECT_EQ(o->currentState, o->previousState);
    EXPECT_NE(o->currentState, OrcState::None);
    EXPECT_GE(o->nextBossSpecial, 1);  // first drawn as 2 or 3; a patrol step may have counted
    EXPECT_LE(o->nextBossSpecial, 3);
    // Close but left of the stretch: never noticed.
    PlaceHero(o->boundLeft - 0.5f);
    // The hero is within detection distance, so only standing outside the stretch can explain why
    // he goes unnoticed.
    ASSERT_LT(std::fabs(o->boundLeft - 0.5f - orcAt().x), o->detectDistance);
    Seconds(4);
    EXPECT_NE(o->currentState, OrcState::Attack);
    EXPECT_FALSE(o->wasDetected);
    // Inside it: noticed during the idle wait, and the approach starts.
    Hold();
    // A previous state that differs from the current one makes the orc enter Idle again, and with
    // it the wait in which it looks for the hero.
    o->previousState = OrcState::None;
    PlaceHero(orcAt().x - 5.f);
    ASSERT_TRUE(Until([&] { return o->currentState == OrcState::Attack; }, 1.5f));
    EXPECT_TRUE(o->wasDetected);
}

// Each wait counts down to a special, which an ordinary orc starts when the count runs out.
// Otherwise three moves in a row force an attack and three attacks force a move, with the moves
// checked first; below those limits chance decides. A stupid orc goes straight to these plain
// choices even when its count has run out.
TEST_F(OrcFight, TheIdleDecisionKeepsAStupidOrcToPlainMoves) {
    struct Row {
        bool stupid;
        float countdown;
        int32_t movingCount, attackCount;
        OrcState expected;  // None: Attack or Moving by the coin
    };
    const Row rows[] = {
        {false, 1, 0, 0, OrcState::SpecialAttack},
        {true, 1, 0, 0, OrcState::None},
        {true, 1, 3, 0, OrcState::Attack},
        {false, 3, 0, 3, OrcState::Moving},
        {false, 3, 3, 3, OrcState::Attack},  // the moving count is looked at first
    };
    for (const Row& r : rows) {
        OrcController* o = orc();
        Hold();
        o->isStupid = r.stupid;
        o->nextBossSpecial = r.countdown;
        o->movingCount = r.movingCount;
        o->attackCount = r.attackCount;
        // Already noticed, so the idle wait ends in a decision about the hero and not in a patrol
        // step.
        o->wasDetected = true;
        PlaceHero(orcAt().x - 6.f);
        o->previousState = OrcState::None;  // enter the idle wait again
        ASSERT_TRUE(Until([&] { return o->currentState != OrcState::Idle; }, 1.2f)) << r.stupid << r.countdown;
        if (r.expected == OrcState::None) {
            EXPECT_TRUE(o->currentState == OrcState::Attack || o->currentState == OrcState::Moving);
        } else {
            EXPECT_EQ(o->currentState, r.expected) << r.stupid << " " << r.countdown;
        }
        // Only a stupid orc is left with a used-up countdown: an ordinary one draws a new value
        // when it starts the special, and a count of 3 does not run out in one wait.
        EXPECT_EQ(o->nextBossSpecial <= 0, r.stupid && r.countdown <= 1) << "a stupid orc's countdown still runs";
        if (r.expected == OrcState::SpecialAttack) {
            EXPECT_GE(o->nextBossSpecial, 3);  // re-drawn as 3 or 4
            EXPECT_LE(o->nextBossSpecial, 4);
        }
        // One frame lets the chosen state begin, so that Hold has its tweens to kill.
        game.Frames(1);
        Hold();
        o->special.Kill();
        o->attack.Kill();
        // Put it back on the floor where it stood, whatever the move did.
        o->GetComponent<Rigidbody2D>()->SetGravityScale(OrcController::kLandedGravity);
        Seconds(0.3f);
    }
}

TEST_F(OrcFight, TheStrikeHurtsOnceAndAStupidOrcThenGoesBackToIdle) {
    OrcController* o = orc();
    Hold();
    o->isStupid = true;
    // A special is already due, so going back to Idle after the strike shows that a stupid orc
    // passes it over.
    o->nextBossSpecial = 1;
    PlaceHero(orcAt().x - 6.f);
    const int before = hp()->currentHP;
    o->wasDetected = true;
    o->ChangeState(OrcState::Attack);
    // Either strike animation may be picked, so both are accepted.
    ASSERT_TRUE(Until([&] { return Animation() == "Attack01" || Animation() == "Attack02"; }, 3.f));
    EXPECT_FALSE(o->FacingRight());
    ASSERT_TRUE(Until([&] { return o->currentState == OrcState::Idle; }, 2.f));
    o->doesDameInterval = 1e9f;
    EXPECT_FALSE(o->weapon()->canAttack);
    const int lost = Lost(before);
    EXPECT_GE(lost, 19);  // 20 scaled by level 1, and the hero's spread
    EXPECT_LE(lost, 24);
}

TEST_F(OrcFight, TheChargeRunsToTheBoundOnTheHerosSideAndHurtsOnce) {
    OrcController* o = orc();
    Hold();
    OnlySpecial(P::Charge);
    // One unit short of the right bound, so the charge has to pass through the hero to reach its
    // end.
    PlaceHero(o->boundRight - 1.f);
    const int before = hp()->currentHP;
    o->ChangeState(OrcState::SpecialAttack);
    game.Frames(2);
    EXPECT_EQ(o->lastSpecial(), P::Charge);
    EXPECT_TRUE(o->FacingRight());
    EXPECT_FALSE(o->chargeBlow()->canAttack);  // the war cry first
    Seconds(1.1f);
    EXPECT_EQ(Animation(), "SkillRun02");
    // A blow does not stop it.
    const float hpBefore = o->currentHP;
    o->DamageMonster(10, nullptr);
    EXPECT_FLOAT_EQ(o->currentHP, hpBefore - 10);
    EXPECT_EQ(o->currentState, OrcState::SpecialAttack);
    ASSERT_TRUE(Until([&] { return o->currentState == OrcState::Idle; }, 4.f));
    // Called on the first idle frame, before the orc can walk away from the bound where its
    // position is checked.
    Hold();
    EXPECT_NEAR(orcAt().x, o->boundRight, 0.05f);
    EXPECT_FALSE(o->chargeBlow()->canAttack);
    const int lost = Lost(before);
    // Two hits would cost at least 76, so this range also proves that there was only one.
    EXPECT_GE(lost, 38);  // 40 scaled, once
    EXPECT_LE(lost, 48);
}

TEST_F(OrcFight, TheLeapComesDownOnTheHeroOnceAndLandsWhereItRose) {
    OrcController* o = orc();
    Hold();
    OnlySpecial(P::Smash);
    const float ground = orcAt().y;
    PlaceHero(o->boundLeft + 1.f);
    const int before = hp()->currentHP;
    o->ChangeState(OrcState::SpecialAttack);
    // At 1.2 s the orc is high above the arena; half a second later it is coming down in line with
    // the hero.
    Seconds(1.2f);
    EXPECT_GT(orcAt().y, ground + 15.f);
    EXPECT_NEAR(o->orcShadow->position().y, ground, 1e-3f);  // held on the ground
    Seconds(0.5f);
    EXPECT_EQ(Animation(), "JumpAttack03");
    EXPECT_NEAR(orcAt().x, o->boundLeft + 1.f, 0.3f);
    // Depending on the frame, the blow is either still armed or has already landed.
    EXPECT_TRUE(o->smashBlow()->canAttack || Lost(before) > 0);
    ASSERT_TRUE(Until([&] { return o->currentState == OrcState::Idle; }, 2.5f));
    Hold();
    // Back at its starting height, even though the leap ended at another x.
    EXPECT_NEAR(orcAt().y, ground, 0.1f);
    EXPECT_FALSE(o->smashBlow()->canAttack);
    EXPECT_NE(GameObject::Find("FX_OrcSkillDown"), nullptr);
    const int lost = Lost(before);
    EXPECT_GE(lost, 38);
    EXPECT_LE(lost, 48);
    Seconds(1.2f);
    EXPECT_EQ(GameObject::Find("FX_OrcSkillDown"), nullptr);  // the burst removes itself
}

TEST_F(OrcFight, DeathMidLeapBringsItDownDropsCoinsAndVanishesWithoutEndingTheLevel) {
    hp()->isImmortal = true;
    OrcController* o = orc();
    Hold();
    OnlySpecial(P::Smash);
    const float ground = orcAt().y;
    PlaceHero(o->boundLeft + 1.f);
    o->ChangeState(OrcState::SpecialAttack);
    Seconds(1.5f);
    // The leap's blow must be live at this point, or the check that death disarms it would show
    // nothing.
    ASSERT_TRUE(o->smashBlow()->canAttack);
    o->currentHP = 5;
    o->DamageMonster(30, nullptr);
    EXPECT_EQ(o->currentState, OrcState::Dead);
    game.Frames(1);
    EXPECT_EQ(Animation(), "Dead");
    EXPECT_FALSE(o->special.IsActive());
    // A corpse hurts nobody.
    for (OrcBlow* b : {o->weapon(), o->smashBlow(), o->chargeBlow()}) EXPECT_FALSE(b->canAttack);
    EXPECT_FALSE(o->orcShadow->gameObject()->activeSelf());
    // Coins are counted soon after the death and by component, over all pools.
    Seconds(0.6f);
    int coins = 0;
    for (auto& [name, list] : ObjectPool::Instance()->objects)
        for (auto& item : list)
            if (item && item->activeSelf() && item->GetComponent<Coin>()) ++coins;
    EXPECT_GE(coins, 3);
    EXPECT_LE(coins, 5);
    // The corpse is down and still visible about 1.8 s after death, and gone at about 2.2 s.
    Seconds(1.2f);
    EXPECT_LT(orcAt().y, ground + 1.f);  // fell back to the floor
    EXPECT_TRUE(o->gameObject()->activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(o->gameObject()->activeSelf());
    // Well past the delay after which a level boss opens its popup.
    Seconds(10);
    EXPECT_EQ(GameObject::FindObjectOfType<WinPopup>(), nullptr);
    EXPECT_EQ(Tween::Kill(o), 0);
    EXPECT_EQ(o->currentState, OrcState::Dead);
}

TEST_F(OrcFight, ItsBarOverItsHeadFollowsItsHPAndGoesWithIt) {
    hp()->isImmortal = true;
    OrcController* o = orc();
    Hold();
    game.Frames(2);
    GameObject* bar = o->hpBarHolder.Get();
    ASSERT_NE(bar, nullptr);
    // Checked through the parents, since hiding the holder or anything above it would hide the bar
    // too.
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_GT(bar->transform()->position().y, orcAt().y + 3.5f);  // over its head
    const float full = o->hpBar->transform()->localScale().x;
    EXPECT_GT(full, 0.f);
    // A quarter of the HP is cut to a whole number, so the bar is compared with three quarters of
    // its width within one percent.
    o->DamageMonster(int32_t(o->maxHP / 4), nullptr);
    game.Frames(1);
    EXPECT_NEAR(o->hpBar->transform()->localScale().x, full * 0.75f, full * 0.01f);
    o->currentHP = 1;
    o->DamageMonster(10, nullptr);
    game.Frames(1);
    // The bar must be gone one frame after death, while the corpse is still lying there.
    EXPECT_FALSE(bar->activeInHierarchy());
}

TEST_F(OrcFight, OrcsAreCreatedByKindForSpawnersAndSummons) {
    const PrefabsManager* pm = PrefabsManager::Instance();
    ASSERT_NE(pm->GetPrefabs("Orc"), nullptr);
    // A second orc, three units left of the one in the arena, so `spawned` is used directly; a
    // search by type could find either.
    GameObject* spawned = OrdinaryEnemies::Spawn("Orc", {orcAt().x - 3.f, kFloor});
    ASSERT_NE(spawned, nullptr);
    auto* o = spawned->GetComponent<OrcController>();
    ASSERT_NE(o, nullptr);
    o->isStupid = true;
    // A few frames for the new orc to start: it must leave None by itself and have its three blows
    // and the smash effect ready.
    Seconds(0.2f);
    EXPECT_NE(o->currentState, OrcState::None);
    EXPECT_NE(o->weapon(), nullptr);
    EXPECT_NE(o->smashBlow(), nullptr);
    EXPECT_NE(o->chargeBlow(), nullptr);
    EXPECT_TRUE(o->smashFx.has_value());
}

}  // namespace
