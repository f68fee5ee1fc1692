/*
 * Runs another boss through the same kind of harness, covering its draw of specials, its guard
 * against blows from the front, the hand and skull attacks, summoning and death. SetUp lets the
 * fade-in finish, so each fixture test begins with a visible, idle boss. From there a test usually
 * calls Hold, places the hero relative to the boss and starts one state, then runs frames until an
 * HP change or a set time. Where the hero stands and which way the boss faces matter, since
 * together they decide whether a blow is halved and blocked.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/UserData.hpp"
#include "enemies/HeroLink.hpp"
#include "enemies/necro/NecroController.hpp"
#include "enemies/necro/NecroHand.hpp"
#include "enemies/necro/NecroSkull.hpp"
#include "enemies/skeleton/SkeletonController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/tween/Tween.hpp"
#include "player/HeroBuilder.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "support/SceneHarness.hpp"
#include "ui/WinPopup.hpp"
#include "world/Coin.hpp"

namespace {

using P = NecroSpecialAttackPseudo;

// The full weights add up to 139, so the limits lie at 60 and 100: 59.5 is still Skull, 60.5 is
// StealBlood and 100.5 is Summon. Drawing the last weight leaves all of them at zero, because the
// refill waits for the next draw.
TEST(NecroChooser, DrawsWithoutReplacementRefillsAndFallsBack) {
    const std::array<P, 3> order{P::Skull, P::StealBlood, P::Summon};
    const std::array<int32_t, 3> full{60, 40, 39};
    struct Row {
        std::array<int32_t, 3> before;
        float unit;
        P chosen;
        std::array<int32_t, 3> after;
    };
    const Row rows[] = {
        {full, 0.f, P::Skull, {0, 40, 39}},
        {full, 59.5f / 139, P::Skull, {0, 40, 39}},
        {full, 60.5f / 139, P::StealBlood, {60, 0, 39}},
        {full, 100.5f / 139, P::Summon, {60, 40, 0}},
        {full, 1.f, P::Skull, full},                  // the walk ends without a choice: the fallback
        {{0, 0, 39}, 0.5f, P::Summon, {0, 0, 0}},
        {{0, 0, 0}, 0.f, P::Skull, {0, 40, 39}},      // all spent: refilled first
    };
    for (const Row& r : rows) {
        BossSpecialSeed<P> seed;
        for (size_t i = 0; i < order.size(); ++i) {
            // Entries are added in the order in which the draw walks them. Add is given no weight,
            // yet the refill row gets back 40 and 39, so the full weights come from the entries
            // and not from SetWeight.
            seed.Add(order[i]);
            seed.SetWeight(order[i], r.before[i]);
        }
        EXPECT_EQ(seed.Choose(r.unit, P::Skull), r.chosen) << r.unit;
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(seed.Weight(order[i]), r.after[i]) << r.unit << " " << i;
    }
}

// The Necro's arena through "BossShowcase": the hero spawns in the boss zone, the fight starts
// at once and SetUp waits for the fade-in.
class NecroFight : public ::testing::Test {
public:
    static constexpr float kFloor = -5.7f;

    void SetUp() override {
        setenv("ZORVAN_BOSS", "necro", 1);
        ASSERT_TRUE(game.Load("BossShowcase"));
        game.Frames(2);
        HeroLink::standIn = {10, 50, 20, 0, 2.f};
        if (PlayerController2D* c = PlayerController2D::Instance()) c->critialPercent = 0;
        ASSERT_NE(boss(), nullptr);
        // Two frames in, the boss is still fading and has no state; the fight tests would be too
        // early here.
        EXPECT_EQ(boss()->currentState, NecroState::None);
        EXPECT_LT(boss()->skeleton()->color.a, 0.1f);
        // Runs past the fade. The check for Idle is an assertion because every test depends on it.
        Seconds(2.1f);
        ASSERT_EQ(boss()->currentState, NecroState::Idle);
        EXPECT_FLOAT_EQ(boss()->skeleton()->color.a, 1.f);
    }
    void TearDown() override { unsetenv("ZORVAN_BOSS"); }

    NecroController* boss() const { return GameObject::FindObjectOfType<NecroController>(); }
    GameObject* hero() const { return GameObject::FindWithTag(Constants::PlayerTag); }
    PlayerHPController* hp() const { return hero()->GetComponent<PlayerHPController>(); }
    Vec2 bossAt() const { return boss()->transform()->position().xy(); }
    void PlaceHero(float x) {
        hero()->GetComponent<Rigidbody2D>()->SetPosition({x, kFloor + HeroBuilder::kColliderSize.y * 0.5f});
    }
    // Idle with no decision pending; its body does not hurt on touch.
    void Hold() {
        // Ends the pending decision, the drift and contact damage, and makes both states Idle so
        // that no state change is seen. `special` is left alone, so a test that needs it over has
        // to wait or check.
        NecroController* b = boss();
        b->doesDameInterval = 1e9f;
        b->nextMove.Kill();
        b->moving.Kill();
        b->currentState = b->previousState = NecroState::Idle;
    }
    // With the other weights at zero the draw can only land on `attack`, whatever the random
    // number. ChangeState then starts the special, so Hold and PlaceHero belong before this call.
    void OnlySpecial(P attack) {
        for (P p : {P::Skull, P::StealBlood, P::Summon}) boss()->specialSeed.SetWeight(p, 0);
        boss()->specialSeed.SetWeight(attack, int32_t(attack));
        boss()->ChangeState(NecroState::SpecialAttack);
    }
    void Seconds(float seconds) { game.Frames(int(seconds * 60.f + 0.5f)); }
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            game.Frames(1);
        }
        return done();
    }
    // A blow of `value` as the level makes it, before the hero's own spread.
    static int Scaled(int32_t value) {
        return GameHelper::GetDamgeByLevel(float(value), UserData::Instance()->currentLevel);
    }
    // Counts skeletons of the whole scene, which is why the tests compare with a count taken
    // beforehand.
    int Skeletons() const {
        std::vector<SkeletonController*> found;
        GameObject::FindObjectsOfType<SkeletonController>(found);
        return int(found.size());
    }

    SceneHarness game{11};
};

// A blow from the front costs half, rounded down: 31 takes 15. From Idle or Moving it also brings
// up the guard, while a boss in Grab is halved but keeps its state. From behind, 20 takes the full
// 20 and changes nothing else.
TEST_F(NecroFight, FrontBlowsAreHalvedAndBlockedOnlyWhenNotBusy) {
    hp()->isImmortal = true;
    struct Row {
        NecroState state;
        bool heroInFront;
        int32_t blow, lost;
        NecroState after;
    };
    const Row rows[] = {
        {NecroState::Idle, true, 31, 15, NecroState::Defense},
        {NecroState::Moving, true, 20, 10, NecroState::Defense},
        {NecroState::Grab, true, 20, 10, NecroState::Grab},
        {NecroState::Idle, false, 20, 20, NecroState::Idle},
    };
    for (const Row& r : rows) {
        // Each row starts from a held Idle, since the previous one may have left the boss in
        // Defense.
        Hold();
        NecroController* b = boss();
        // Both states are set together so that the boss counts as being in the state already and
        // does not run its start.
        b->currentState = b->previousState = r.state;
        PlaceHero(bossAt().x - 3);
        b->Face(!r.heroInFront);  // it faces left when the hero in front of it is on its left
        const float before = b->currentHP;
        b->DamageMonster(r.blow, nullptr);
        EXPECT_FLOAT_EQ(before - b->currentHP, float(r.lost)) << int(r.state) << r.heroInFront;
        EXPECT_EQ(b->currentState, r.after) << int(r.state) << r.heroInFront;
        Seconds(0.1f);
    }
}

TEST_F(NecroFight, TheSwoopStrikesWithTheHandOnceAndReturns) {
    Hold();
    NecroController* b = boss();
    const Vec2 from = bossAt();
    // Six units away, so the boss has to travel, and the return to its starting point means
    // something.
    PlaceHero(from.x - 6);
    game.Frames(2);
    b->ChangeState(NecroState::Attack);
    const int before = hp()->currentHP;
    ASSERT_TRUE(Until([&] { return hp()->currentHP < before; }, 2.f));
    EXPECT_NEAR(before - hp()->currentHP, Scaled(40), PlayerHPController::kDamageSpread);
    // Disarmed by its first hit, the hand cannot strike again on the way back.
    EXPECT_FALSE(b->hand()->canAttack);
    ASSERT_TRUE(Until([&] { return b->currentState == NecroState::Idle; }, 3.f));
    EXPECT_NEAR(bossAt().x, from.x, 0.05f);
    EXPECT_NEAR(bossAt().y, b->startY, 0.05f);
}

TEST_F(NecroFight, TheSkullHomesInHurtsOnceAndEndsTheSpecial) {
    Hold();
    NecroController* b = boss();
    PlaceHero(bossAt().x - 6);
    OnlySpecial(P::Skull);
    const int before = hp()->currentHP;
    // The limit is generous because the skull has to find its way to the hero; the wait ends on
    // the frame of the hit.
    ASSERT_TRUE(Until([&] { return hp()->currentHP < before; }, 9.f));
    const int lost = before - hp()->currentHP;
    EXPECT_NEAR(lost, Scaled(40), PlayerHPController::kDamageSpread);
    game.Frames(2);
    EXPECT_EQ(b->currentState, NecroState::Idle);
    EXPECT_FALSE(b->special.IsActive());
    // The skull object itself stays; only its flight component is taken off, so it can be used
    // again.
    EXPECT_EQ(b->skull->GetComponent<NecroSkull>(), nullptr);
    EXPECT_FALSE(b->flyingSkullFx->activeSelf());
}

TEST_F(NecroFight, ACaughtDrainHurtsOnceAndHealsPastFullHP) {
    Hold();
    NecroController* b = boss();
    PlaceHero(bossAt().x - 3);
    // Starting from full HP makes healing beyond the maximum visible.
    b->currentHP = b->maxHP;
    OnlySpecial(P::StealBlood);
    game.Frames(2);
    ASSERT_EQ(b->currentState, NecroState::Grab);
    // The first attempt closes its hand on the hero.
    ASSERT_TRUE(Until([&] { return b->hand()->canGrab; }, 2.f));
    b->isPlayerGrabed = true;
    const int before = hp()->currentHP;
    ASSERT_TRUE(Until([&] { return hp()->currentHP < before; }, 2.f));
    const int lost = before - hp()->currentHP;
    EXPECT_NEAR(lost, Scaled(30), PlayerHPController::kDamageSpread);
    // The boss gains a plain 30, while the hero loses 30 as scaled by level and spread. There is
    // no cap at maxHP.
    EXPECT_FLOAT_EQ(b->currentHP, b->maxHP + 30);
    EXPECT_FALSE(b->special.IsActive());  // no further attempts
    EXPECT_TRUE(b->bloodInFx->activeSelf());
    Seconds(1.1f);
    EXPECT_EQ(b->currentState, NecroState::Idle);
    EXPECT_FALSE(b->isPlayerGrabed);
    // Stops the next decision, so that no new attack changes the hero's HP during the following
    // second.
    Hold();
    Seconds(1.f);
    EXPECT_FALSE(b->bloodInFx->activeSelf());
    EXPECT_EQ(hp()->currentHP, before - lost);
    EXPECT_FLOAT_EQ(b->hpBar->transform()->localScale().x, b->hpBarStartScale.x);  // the bar stays full
}

TEST_F(NecroFight, ThreeMissedDrainsEndInIdleWithoutHarm) {
    hp()->isImmortal = true;
    Hold();
    NecroController* b = boss();
    PlaceHero(bossAt().x - 3);
    b->necroHand = Ref<Transform>();  // no hand: nothing can be caught
    OnlySpecial(P::StealBlood);
    // The attempts together take about 6 s: still grabbing at 5.9 s, idle by 6.2 s.
    Seconds(5.9f);
    EXPECT_EQ(b->currentState, NecroState::Grab);
    Seconds(0.3f);
    EXPECT_EQ(b->currentState, NecroState::Idle);
}

TEST_F(NecroFight, SummonRaisesThreeSkeletonsThatFallWithIt) {
    hp()->isImmortal = true;
    Hold();
    NecroController* b = boss();
    PlaceHero(bossAt().x - 8);
    const float x = bossAt().x;
    OnlySpecial(P::Summon);
    const int before = Skeletons();
    game.Frames(1);
    const std::array<float, 3> riseAt{1.1f, 1.4f, 1.7f};
    // Time since the special was chosen, starting with the one frame already run. Each pass stops
    // 0.05 s before a rise and looks again 0.05 s after it: for the first, at 1.05 s and 1.15 s.
    float t = 1.f / 60;
    for (int k = 0; k < 3; ++k) {
        Seconds(riseAt[k] - 0.05f - t);
        EXPECT_EQ(Skeletons(), before + k) << k;
        Seconds(0.1f);
        EXPECT_EQ(Skeletons(), before + k + 1) << k;
        t = riseAt[k] + 0.05f;
    }
    std::vector<SkeletonController*> found;
    GameObject::FindObjectsOfType<SkeletonController>(found);
    for (SkeletonController* s : found) {
        // Measured from where the boss stood when it chose the summon; the range reaches one unit
        // further to the left than to the right.
        EXPECT_GE(s->transform()->position().x, x - 5.5f);
        EXPECT_LE(s->transform()->position().x, x + 4.5f);
    }
    EXPECT_EQ(b->LivingSummons(), 3);
    b->currentHP = 1;
    // The hero is on the left, so facing right turns the boss's back to him and the blow is not
    // guarded.
    b->Face(true);
    b->DamageMonster(10, nullptr);
    Seconds(0.1f);
    // A tenth of a second after the boss's death its summons are no longer found in the scene.
    EXPECT_EQ(Skeletons(), before);
}

TEST_F(NecroFight, DeathEndsEveryCallDropsCoinsAndOpensTheWinPopupFiveSecondsLater) {
    hp()->isImmortal = true;
    Hold();
    NecroController* b = boss();
    PlaceHero(bossAt().x - 4);
    OnlySpecial(P::StealBlood);
    Seconds(0.3f);  // mid fade: it must not stay invisible
    b->currentHP = 5;
    b->Face(true);
    b->DamageMonster(30, nullptr);
    EXPECT_EQ(b->currentState, NecroState::Dead);
    game.Frames(1);
    EXPECT_FALSE(b->special.IsActive());
    EXPECT_FALSE(b->hand()->canGrab);
    EXPECT_FALSE(b->hand()->canAttack);
    EXPECT_EQ(b->GetComponent<SkeletonAnimation>()->AnimationName(), "Dead");
    // Death has to restore full opacity by the next frame, whatever point the fade had reached.
    EXPECT_FLOAT_EQ(b->skeleton()->color.a, 1.f);
    Seconds(1);
    int coins = 0;
    for (auto& [name, list] : ObjectPool::Instance()->objects)
        for (auto& o : list)
            if (o && o->activeSelf() && o->GetComponent<Coin>()) ++coins;
    EXPECT_GE(coins, 5);
    EXPECT_LE(coins, 9);
    // This brings the time since death to about 4.8 s, and the next wait to about 5.2 s, on either
    // side of the popup's five seconds.
    Seconds(3.8f);
    EXPECT_EQ(GameObject::FindObjectOfType<WinPopup>(), nullptr);
    Seconds(0.4f);
    EXPECT_NE(GameObject::FindObjectOfType<WinPopup>(), nullptr);
    Seconds(10);
    // After ten more seconds nothing may still be scheduled on the boss, and its state must not
    // have moved on from Dead.
    EXPECT_EQ(Tween::Kill(b), 0);
    EXPECT_EQ(b->currentState, NecroState::Dead);
}

TEST_F(NecroFight, ASummonCutShortByDeathLeavesNoGlowBehind) {
    hp()->isImmortal = true;
    Hold();
    NecroController* b = boss();
    PlaceHero(bossAt().x - 8);
    OnlySpecial(P::Summon);
    // Before the first skeleton, due at about 1.1 s, so the summon's effects are cut off in the
    // middle.
    Seconds(0.5f);
    b->currentHP = 1;
    b->Face(true);
    b->DamageMonster(10, nullptr);
    Seconds(3.1f);
    for (const char* fx : {"FX_AttackMagic3", "FX_SkeletonAppear"})
        for (auto& o : ObjectPool::Instance()->objects[fx]) EXPECT_FALSE(o && o->activeSelf()) << fx;
}

TEST_F(NecroFight, LeavingTheSceneMidFightEndsTheBossesCalls) {
    hp()->isImmortal = true;
    Hold();
    OnlySpecial(P::Summon);
    Seconds(0.5f);
    ASSERT_TRUE(game.Load("Menu"));
    // Runs well past the times at which the rest of the summon would have happened.
    Seconds(8);
    EXPECT_EQ(boss(), nullptr);
}

}  // namespace
