/*
 * Plays a boss fight frame by frame through a scene harness, and checks the weighted draw of the
 * boss's special attacks on its own. The fixture loads the arena, and most tests then take one
 * path: Hold stops the boss's own decisions, PlaceHero sets the target, OnlySpecial forces one
 * attack, and Seconds or Until runs frames before state, HP and pooled objects are read. Timing is
 * part of what is checked, so many waits end just before or just after an expected event. The
 * boss, the hero and the object pool are shared by all steps of a test, so leftovers from one
 * attack can show up in the next reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/UserData.hpp"
#include "enemies/HeroLink.hpp"
#include "enemies/buddha/BuddhaController.hpp"
#include "enemies/buddha/BuddhaFireball.hpp"
#include "enemies/buddha/BuddhaPyroblast.hpp"
#include "enemies/buddha/BuddhaSmash.hpp"
#include "enemies/orc/OrcController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/tween/Tween.hpp"
#include "player/HeroBuilder.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/SceneHarness.hpp"
#include "ui/SeeThroughHud.hpp"
#include "ui/WinPopup.hpp"
#include "world/Coin.hpp"

namespace {

using P = BuddhaSpecialAttackPseudo;

// The draw walks the weights in order until unit times their sum is used up, then zeroes the
// chosen weight. With all four full the sum is 115, so 49.5 falls in Fireball's first 50, 50.5 in
// Pyroblast's next 30, 80.5 in Smash's 20 and 100.5 in Summon's 15. Spent entries take no room:
// with 20 and 15 left, a unit of 0.5 gives 17.5, still Smash, while 0.6 gives 21 and reaches
// Summon.
TEST(BuddhaChooser, DrawsWithoutReplacementRefillsAndFallsBack) {
    const std::array<P, 4> order{P::Fireball, P::Pyroblast, P::Smash, P::Summon};
    const std::array<int32_t, 4> full{50, 30, 20, 15};
    // Both arrays follow the sequence in `order`; `unit` is the random number, from 0 to 1, that
    // the draw would otherwise be given.
    struct Row {
        std::array<int32_t, 4> before;
        float unit;
        P chosen;
        std::array<int32_t, 4> after;
    };
    // A fallback choice spends nothing, so the weights come out as they went in. A refill happens
    // before the draw, so the entry drawn after it still ends at zero.
    const Row rows[] = {
        {full, 0.f, P::Fireball, {0, 30, 20, 15}},
        {full, 49.5f / 115, P::Fireball, {0, 30, 20, 15}},
        {full, 50.5f / 115, P::Pyroblast, {50, 0, 20, 15}},
        {full, 80.5f / 115, P::Smash, {50, 30, 0, 15}},
        {full, 100.5f / 115, P::Summon, {50, 30, 20, 0}},
        {full, 1.f, P::Fireball, full},                  // the walk ends without a choice: the fallback
        {{0, 0, 20, 15}, 0.5f, P::Smash, {0, 0, 0, 15}},
        {{0, 0, 20, 15}, 0.6f, P::Summon, {0, 0, 20, 0}},
        {{0, 0, 0, 0}, 0.f, P::Fireball, {0, 30, 20, 15}},  // all spent: refilled first
    };
    for (const Row& r : rows) {
        // A new controller for each row keeps one row's spent weights out of the next.
        BuddhaController boss;
        for (size_t i = 0; i < order.size(); ++i) boss.specialSeed.SetWeight(order[i], r.before[i]);
        EXPECT_EQ(boss.specialSeed.Choose(r.unit, P::Fireball), r.chosen) << r.unit;
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(boss.specialSeed.Weight(order[i]), r.after[i]) << r.unit << " " << i;
    }
}

// The Buddha's arena through "BossShowcase": the hero spawns in the boss zone, so the fight is on
// from the first frame.
class BuddhaFight : public ::testing::Test {
public:
    // World height of the arena floor, on which PlaceHero stands the hero.
    static constexpr float kFloor = -5.7f;

    void SetUp() override {
        // Set before Load so that the scene comes up with this boss; TearDown removes it so it
        // does not leak into other tests of the process.
        setenv("ZORVAN_BOSS", "buddha", 1);
        ASSERT_TRUE(game.Load("BossShowcase"));
        game.Frames(2);
        HeroLink::standIn = {10, 50, 20, 0, 2.f};
        if (PlayerController2D* c = PlayerController2D::Instance()) c->critialPercent = 0;
        ASSERT_NE(boss(), nullptr);
        EXPECT_EQ(boss()->previousState, BuddhaState::Idle);
        // The countdown to the first special is drawn at random, so both outcomes are accepted.
        EXPECT_TRUE(boss()->nextBossSpecial == 4 || boss()->nextBossSpecial == 5) << boss()->nextBossSpecial;
    }
    void TearDown() override { unsetenv("ZORVAN_BOSS"); }

    // Looked up afresh on each call, so after a scene change it gives null and not a stale
    // pointer. Tests that outlive the boss's active time keep their own pointer.
    BuddhaController* boss() const { return GameObject::FindObjectOfType<BuddhaController>(); }
    GameObject* hero() const { return GameObject::FindWithTag(Constants::PlayerTag); }
    PlayerHPController* hp() const { return hero()->GetComponent<PlayerHPController>(); }
    Vec2 bossAt() const { return boss()->transform()->position().xy(); }
    void PlaceHero(float x) {
        // The body's position is its centre, hence half the collider height on top of the floor.
        hero()->GetComponent<Rigidbody2D>()->SetPosition({x, kFloor + HeroBuilder::kColliderSize.y * 0.5f});
    }
    // Idle with no decision pending; its body does not hurt on touch.
    void Hold() {
        // The huge interval silences contact damage, and killing both tweens removes the pending
        // decision and the drift. Setting the two states equal leaves no state change to react to.
        // A running `special` is not stopped here.
        BuddhaController* b = boss();
        b->doesDameInterval = 1e9f;
        b->nextMove.Kill();
        b->moving.Kill();
        b->currentState = b->previousState = BuddhaState::Idle;
    }
    // Every weight but one is zero, so whatever random number comes up lands on `attack`. The
    // enumerator's own value serves as its full weight. The draw spends it, so a second special
    // without another call here would start from a refill.
    void OnlySpecial(P attack) {
        for (P p : {P::Fireball, P::Pyroblast, P::Smash, P::Summon}) boss()->specialSeed.SetWeight(p, 0);
        boss()->specialSeed.SetWeight(attack, int32_t(attack));
        boss()->ChangeState(BuddhaState::SpecialAttack);
    }
    // Rounds to whole frames at 60 per second: 1.7 s is 102 frames.
    void Seconds(float seconds) { game.Frames(int(seconds * 60.f + 0.5f)); }
    // The condition is tested before each frame and once more after the last, so it may succeed
    // without any frame being run. Three seconds allow up to 180 frames.
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            game.Frames(1);
        }
        return done();
    }
    // The expected damage at the current level, before the random spread of the hero's HP
    // controller; compare with that spread as tolerance.
    static int Scaled(int32_t value) {
        return GameHelper::GetDamgeByLevel(float(value), UserData::Instance()->currentLevel);
    }
    // Pooled instances of `name`: {active, total}.
    static std::pair<int, int> Pooled(const char* name) {
        auto& objects = ObjectPool::Instance()->objects;
        auto it = objects.find(name);
        // A name that was not pooled yet counts as nothing, and looking it up with find does not
        // add it.
        if (it == objects.end()) return {0, 0};
        int active = 0;
        // Null entries count towards the total but not as active.
        for (auto& o : it->second) active += o && o->activeSelf();
        return {active, int(it->second.size())};
    }
    // Also counts an orc whose controller is still disabled, as it is while falling from the sky.
    int Orcs() const {
        std::vector<OrcController*> found;
        GameObject::FindObjectsOfType<OrcController>(found);
        return int(found.size());
    }

    SceneHarness game{11};
};

TEST_F(BuddhaFight, BlowsOnlyCostHPAndNeverStopTheDrift) {
    BuddhaController* b = boss();
    // This test skips Hold, because it needs the boss's own drift to begin.
    ASSERT_TRUE(Until([&] { return b->currentState == BuddhaState::Moving; }, 3.f));
    game.Frames(2);
    ASSERT_TRUE(b->moving.IsActive());
    const float before = b->currentHP;
    // One blow of 25 from each side, with a quarter of a second after each for a reaction to show.
    // The full 50 must be lost, so the side the hero stands on makes no difference.
    for (bool heroOnRight : {true, false}) {
        PlaceHero(bossAt().x + (heroOnRight ? 3.f : -3.f));
        b->DamageMonster(25, nullptr);
        game.Frames(15);
    }
    EXPECT_FLOAT_EQ(before - b->currentHP, 50.f);
    EXPECT_EQ(b->currentState, BuddhaState::Moving);
    EXPECT_TRUE(b->moving.IsActive());
    EXPECT_EQ(b->GetComponent<SkeletonAnimation>()->AnimationName(), "Idle");
}

// Floating up behind his HP bar and the coin counter, he is seen through them; once he has
// come down they are whole again.
TEST_F(BuddhaFight, HisBarAndTheCoinCounterAreSeenThroughWhileHeIsBehindThem) {
    Hold();
    GameObject* bar = GameObject::Find("BossHPBar");
    GameObject* coins = GameObject::Find("CoinGUI");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(coins, nullptr);
    const auto alpha = [](GameObject* go) { return go->GetComponent<CanvasGroup>()->alpha; };
    // Turns the piece's screen centre into a world point and puts the boss there. The body is
    // moved along with the transform so that the two agree.
    const auto placeBossUnder = [&](GameObject* piece) {
        const Vec2 at = Camera::main()->PixelToWorld(piece->GetComponent<RectTransform>()->screenCenter());
        boss()->transform()->SetPosition({at.x, at.y, 0});
        if (auto* body = boss()->GetComponent<Rigidbody2D>()) body->SetPosition(at);
    };
    game.Frames(2);
    ASSERT_NE(bar->GetComponent<SeeThroughHud>(), nullptr);
    EXPECT_FLOAT_EQ(alpha(bar), 1.f);
    for (GameObject* piece : {bar, coins}) {
        SCOPED_TRACE(piece->name());
        // Repeated each frame for half a second, which holds the boss in place while the alpha
        // reaches its see-through value.
        for (int i = 0; i < 30; ++i) {
            placeBossUnder(piece);
            game.Frames(1);
        }
        EXPECT_TRUE(piece->GetComponent<SeeThroughHud>()->covering());
        EXPECT_FLOAT_EQ(alpha(piece), SeeThroughHud::kSeeThroughAlpha);
    }
    // Down on the floor, away from the top of the screen.
    const Vec2 floor{Camera::main()->center().x, kFloor + 1.f};
    boss()->transform()->SetPosition({floor.x, floor.y, 0});
    if (auto* body = boss()->GetComponent<Rigidbody2D>()) body->SetPosition(floor);
    // Half a second for the alpha to return to 1.
    game.Frames(30);
    EXPECT_FLOAT_EQ(alpha(bar), 1.f);
    EXPECT_FLOAT_EQ(alpha(coins), 1.f);
}

// Each shot hurts the hero it reaches once, unscaled, and goes back to the pool without its
// flight component; the next volley reuses the same objects.
TEST_F(BuddhaFight, ShotsHurtOnceUnscaledAndGoBackToThePool) {
    struct Row {
        P attack;
        const char* pooled;
        int shots;
        int32_t damage;
        float firstShotAfter;  // s from the choice
    };
    const Row rows[] = {
        {P::Fireball, "FX_FireBall_Bird", 3, BuddhaFireball::kDamage, 1.8f},
        {P::Pyroblast, "BuddhaFireball", 1, BuddhaPyroblast::kDamage, 3.8f},
    };
    for (const Row& r : rows) {
        Hold();
        BuddhaController* b = boss();
        PlaceHero(0);
        game.Frames(2);
        OnlySpecial(r.attack);
        game.Frames(1);
        ASSERT_TRUE(b->special.IsActive());
        // Stops a tenth of a second early: the boss must already be at firing height on one side,
        // with no shot out yet.
        Seconds(r.firstShotAfter - 0.1f);
        EXPECT_EQ(Pooled(r.pooled).first, 0) << r.pooled;
        EXPECT_NEAR(bossAt().y, BuddhaController::kFiringHeight, 0.01f);
        const float side = bossAt().x;
        EXPECT_TRUE(std::fabs(side - b->boundLeft) < 0.01f || std::fabs(side - b->boundRight) < 0.01f) << side;
        int hits = 0;
        int last = hp()->currentHP;
        // Four seconds cover the whole volley and its flight. A shot that hurt on more than one
        // frame would raise the count above `shots`.
        for (int f = 0; f < 60 * 4; ++f) {
            game.Frames(1);
            if (hp()->currentHP < last) {
                EXPECT_NEAR(last - hp()->currentHP, r.damage, PlayerHPController::kDamageSpread) << r.pooled;
                ++hits;
                last = hp()->currentHP;
                // Healing after each hit keeps the hero alive and gives the next hit a known
                // starting point.
                hp()->RecoverHP();
                last = hp()->currentHP;
            }
        }
        EXPECT_EQ(hits, r.shots) << r.pooled;
        EXPECT_NE(b->currentState, BuddhaState::SpecialAttack);
        const auto [active, total] = Pooled(r.pooled);
        EXPECT_EQ(active, 0) << r.pooled;
        EXPECT_GE(total, 1) << r.pooled;
        // Reuse keeps the pool no larger than one volley: three objects at most for the fireballs,
        // one for the pyroblast.
        EXPECT_LE(total, r.shots) << r.pooled;
        // The flight component must be gone from idle objects, or a reused one would carry the
        // previous shot's behaviour.
        for (auto& o : ObjectPool::Instance()->objects[r.pooled]) {
            EXPECT_EQ(o->GetComponent<BuddhaFireball>(), nullptr);
            EXPECT_EQ(o->GetComponent<BuddhaPyroblast>(), nullptr);
        }
    }
}

TEST_F(BuddhaFight, EachFireballAimsWhereTheHeroIsWhenItLeaves) {
    hp()->isImmortal = true;
    Hold();
    PlaceHero(0);
    OnlySpecial(P::Fireball);
    // Just short of the first shot at 1.8 s, so the hero can be moved before each one leaves.
    Seconds(1.8f - 0.05f);
    const std::array<float, 3> heroX{-6.f, 0.f, 6.f};
    std::vector<Ref<GameObject>> shots;
    for (int k = 0; k < 3; ++k) {
        PlaceHero(heroX[k]);
        game.Frames(1);
        const Vec3 heroAt = hero()->transform()->position();
        // The count of active shots must pass k, which relies on the earlier shots still being in
        // flight.
        ASSERT_TRUE(Until([&] { return Pooled("FX_FireBall_Bird").first > k; }, 0.45f)) << k;
        GameObject* shot = nullptr;
        // The new shot is the active one not yet in `shots`; pool order says nothing about age.
        for (auto& o : ObjectPool::Instance()->objects["FX_FireBall_Bird"])
            if (o && o->activeSelf() && std::find(shots.begin(), shots.end(), o) == shots.end()) shot = o.Get();
        ASSERT_NE(shot, nullptr);
        shots.push_back(shot);
        const Vec3 from = shot->transform()->position();
        game.Frames(3);
        const Vec3 to = shot->transform()->position();
        const Vec2 flight{to.x - from.x, to.y - from.y}, aim{heroAt.x - from.x, heroAt.y - from.y};
        // The cross product is near zero when flight and aim are parallel; 0.05 times both lengths
        // allows about 3 degrees. The dot product below rules out flying directly away.
        EXPECT_NEAR(flight.x * aim.y - flight.y * aim.x, 0.f, 0.05f * flight.Length() * aim.Length()) << k;
        EXPECT_GT(flight.x * aim.x + flight.y * aim.y, 0.f) << k;
    }
}

TEST_F(BuddhaFight, TheSlamRisesFallsOnTheHeroHurtsOnceScaledAndRecovers) {
    Hold();
    BuddhaController* b = boss();
    PlaceHero(-4);
    OnlySpecial(P::Smash);
    // The slam by the clock: at the top after 2 s and over the hero just after, at the bottom
    // about a second later, idle again near 4 s. The hand effect outlasts the slam and is back in
    // its pool by about 5 s.
    Seconds(2.f);
    EXPECT_NEAR(bossAt().y, BuddhaController::kSmashTop, 0.05f);
    game.Frames(2);
    EXPECT_NEAR(bossAt().x, hero()->transform()->position().x, 0.05f);
    EXPECT_TRUE(b->smash()->canAttack);
    const int before = hp()->currentHP;
    Seconds(1.f);
    EXPECT_NEAR(bossAt().y, BuddhaController::kSmashBottom, 0.05f);
    const int after = hp()->currentHP;
    EXPECT_NEAR(before - after, Scaled(BuddhaSmash::kDamage), PlayerHPController::kDamageSpread);
    EXPECT_FALSE(b->smash()->canAttack);
    EXPECT_EQ(Pooled("FX_BanTayDapDat").first, 1);
    Seconds(1.05f);
    EXPECT_EQ(b->currentState, BuddhaState::Idle);
    // Unchanged since the landing, so the blow did not strike again while the boss recovered.
    EXPECT_EQ(hp()->currentHP, after);
    Seconds(1.f);
    EXPECT_EQ(Pooled("FX_BanTayDapDat").first, 0);
}

TEST_F(BuddhaFight, OneOrcAtATimeFallsFromTheSkyAndDiesWithTheBuddha) {
    hp()->isImmortal = true;
    Hold();
    BuddhaController* b = boss();
    PlaceHero(-10);
    OnlySpecial(P::Summon);
    // The boss is idle again long before the orc lands; the fall does not depend on the boss
    // staying in its special.
    game.Frames(2);
    EXPECT_EQ(b->currentState, BuddhaState::Idle);
    ASSERT_NE(b->animState()->GetCurrent(1), nullptr);
    EXPECT_EQ(b->animState()->GetCurrent(1)->animationName(), "Summon");  // the call plays over the idle
    ASSERT_EQ(Orcs(), 1);
    OrcController* orc = GameObject::FindObjectOfType<OrcController>();
    // The controller stays off during the fall, so the orc cannot act until it is down.
    EXPECT_FALSE(orc->enabled());
    EXPECT_NEAR(orc->transform()->position().x, (b->boundLeft + b->boundRight) / 2, 0.01f);
    Seconds(2.1f);
    EXPECT_TRUE(orc->enabled());
    EXPECT_NEAR(orc->transform()->position().y, kFloor, 0.1f);
    EXPECT_FLOAT_EQ(orc->GetComponent<Rigidbody2D>()->gravityScale(), BuddhaController::kOrcLandedGravity);

    // With the orc about, a second summon brings nothing.
    Hold();
    OnlySpecial(P::Summon);
    game.Frames(2);
    EXPECT_EQ(b->currentState, BuddhaState::Idle);
    EXPECT_EQ(Orcs(), 1);
    EXPECT_EQ(b->GetComponent<SkeletonAnimation>()->AnimationName(), "Idle");

    // One HP left and a blow of 10 make the death certain. The orc's two states being equal shows
    // that it has also entered its death, not just been told to.
    b->currentHP = 1;
    b->DamageMonster(10, nullptr);
    game.Frames(2);
    EXPECT_EQ(orc->currentState, OrcState::Dead);
    EXPECT_EQ(orc->previousState, OrcState::Dead);
    EXPECT_LE(orc->currentHP, 0.f);
}

TEST_F(BuddhaFight, AnOrcStillComingDownWakesDeadWhenTheBuddhaFalls) {
    hp()->isImmortal = true;
    Hold();
    BuddhaController* b = boss();
    PlaceHero(-10);
    OnlySpecial(P::Summon);
    Seconds(0.5f);
    OrcController* orc = GameObject::FindObjectOfType<OrcController>();
    ASSERT_NE(orc, nullptr);
    // The case under test: the orc has been summoned but has not woken, so its death has to wait
    // for its controller to be enabled.
    ASSERT_FALSE(orc->enabled());
    b->currentHP = 1;
    b->DamageMonster(10, nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(orc->enabled());
    EXPECT_EQ(orc->previousState, OrcState::Dead);
    EXPECT_LE(orc->currentHP, 0.f);
    Seconds(3.f);
    EXPECT_FALSE(orc->gameObject()->activeSelf());  // it fell and vanished
}

TEST_F(BuddhaFight, DeathEndsEveryCallDropsCoinsAndOpensTheWinPopupFiveSecondsLater) {
    hp()->isImmortal = true;
    Hold();
    BuddhaController* b = boss();
    PlaceHero(-4);
    OnlySpecial(P::Smash);
    Seconds(2.5f);  // mid fall, the slam live
    ASSERT_TRUE(b->smash()->canAttack);
    const float y = bossAt().y;
    b->currentHP = 5;
    b->DamageMonster(30, nullptr);
    // Checked before any frame is run, so the state must change inside DamageMonster itself.
    EXPECT_EQ(b->currentState, BuddhaState::Dead);
    game.Frames(1);
    EXPECT_FALSE(b->special.IsActive());
    EXPECT_FALSE(b->smash()->canAttack);
    EXPECT_EQ(b->GetComponent<SkeletonAnimation>()->AnimationName(), "Dead");
    Seconds(1);
    EXPECT_NEAR(bossAt().y, y, 0.05f);  // the fall ended with it
    int coins = 0;
    // All pools are searched by component, so the count does not depend on the coins' pool name.
    for (auto& [name, list] : ObjectPool::Instance()->objects)
        for (auto& o : list)
            if (o && o->activeSelf() && o->GetComponent<Coin>()) ++coins;
    EXPECT_GE(coins, 6);
    EXPECT_LE(coins, 9);
    EXPECT_EQ(Pooled("FX_BanTayDead").first, 1);
    Seconds(2.1f);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // About 4.7 s after the death the popup must still be missing; the next wait passes the five
    // second mark.
    Seconds(1.6f);
    EXPECT_EQ(GameObject::FindObjectOfType<WinPopup>(), nullptr);
    Seconds(0.4f);
    EXPECT_NE(GameObject::FindObjectOfType<WinPopup>(), nullptr);
    EXPECT_EQ(Pooled("FX_BanTayDead").first, 0);
    Seconds(10);
    // Zero means that no tween was left to end, neither on the controller nor on its transform.
    // The pointer still works because the boss was deactivated, not destroyed.
    EXPECT_EQ(Tween::Kill(b), 0);
    EXPECT_EQ(Tween::Kill(b->transform()), 0);
    EXPECT_EQ(b->currentState, BuddhaState::Dead);
}

TEST_F(BuddhaFight, LeavingTheSceneMidFightEndsTheBossesCalls) {
    hp()->isImmortal = true;
    Hold();
    OnlySpecial(P::Summon);
    Seconds(0.5f);
    ASSERT_TRUE(game.Load("Menu"));
    // Long enough for the delayed steps of the summon to come due after the scene that started
    // them is gone.
    Seconds(8);
    EXPECT_EQ(boss(), nullptr);
}

}  // namespace
