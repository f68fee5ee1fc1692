/*
 * Checks the behaviour that enemies share through Monster: weapon hits and their damage, death,
 * floating numbers, the hit flash, contact damage, level scaling, sleeping at a distance and coin
 * drops. CountingMonster supplies a plain enemy that counts its callbacks, while Chum pots stand
 * in where a skeleton is needed. Damage arrives either through a real collider moved onto the
 * enemy or by calling DamageMonster directly, which needs no contact. Labels and coins are read
 * back from ObjectPool, and setting the time scale to 0 shows which delays run in real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "enemies/ChumController.hpp"
#include "enemies/FloatingDamageController.hpp"
#include "enemies/FloatingDamageLabels.hpp"
#include "enemies/MonsterTrigger.hpp"
#include "enemies/TrapBuilder.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "player/CombatWeight.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "support/EnemyScene.hpp"

namespace {

// An ordinary enemy as the enemy kinds build on the base: set up at start, counting its events.
class CountingMonster : public Monster {
public:
    int hits = 0, deaths = 0;
    // The callbacks are in place only once Start has run, so the tests step a frame after making
    // an enemy and before hurting it.
    void Start() override {
        InitMonster();
        OnMonsterHit = [this] { ++hits; };
        OnMonsterDead = [this] { ++deaths; };
    }
};

using MonsterScene = EnemyScene;

// Slides a weapon collider onto the enemy and off again; returns the HP it took.
float Strike(EnemyScene& s, CountingMonster* m, const std::string& tag) {
    const float before = m->currentHP;
    // The weapon begins 30 units above the enemy and gets a frame there, so that the later move is
    // a fresh contact. Two frames let the physics report it, and one more clears the destroyed
    // weapon away.
    GameObject* weapon = EnemyScene::Toucher(tag, m->transform()->position().xy() + Vec2{0, 30});
    s.game.Frames(1);
    weapon->GetComponent<Rigidbody2D>()->SetPosition(m->transform()->position().xy());
    s.game.Frames(2);
    Destroy(weapon);
    s.game.Frames(1);
    return before - m->currentHP;
}

struct TagCase {
    const char* tag;
    // The hero's normal attack value, passed to ArmHero, and the combo step written to
    // attackAnimIndex before the blow.
    int normal, animIndex;
    int lo, hi;  // damage range, both inclusive
};

TEST_F(MonsterScene, EachWeaponTagDealsItsAttackKindsDamage) {
    const TagCase cases[] = {
        {"WeaponCollision", 10, 1, 8, 11},
        {"WeaponLastCollision", 10, 1, 8, 11},
        {"WeaponLastCollision", 15, 3, 20, 23},  // 22.5 rounds to the even 22
        {"WeaponThrow", 10, 1, 17, 22},
        {"SpecialCollision", 10, 1, 45, 54},
        {"Untagged", 10, 1, 0, 0},
        {"PlayerCharacter", 10, 1, 0, 0},
    };
    game.Frames(15);  // hit windows count from the start of the game clock
    for (const TagCase& c : cases) {
        // The critical chance is 0 here, since a doubled hit would leave the expected range.
        ArmHero(c.normal, 50, 20, 0);
        PlatformerAnimation2D::Instance()->attackAnimIndex = c.animIndex;
        std::set<int> seen;
        for (int i = 0; i < 12; ++i) {
            // A new enemy for each blow: the hit window belongs to the enemy, and with only a few
            // frames between blows a reused one would ignore most of them.
            auto* m = Enemy<CountingMonster>({5, 3});
            game.Frames(1);
            // The hero's animation resets the combo step while he idles: set it in the blow's frame.
            PlatformerAnimation2D::Instance()->attackAnimIndex = c.animIndex;
            seen.insert(int(Strike(*this, m, c.tag)));
            Destroy(m->gameObject());
        }
        // The set is sorted, so its first and last elements are the smallest and largest damage of
        // the twelve blows, and checking these two covers the rest.
        EXPECT_GE(*seen.begin(), c.lo) << c.tag << " " << c.normal;
        EXPECT_LE(*seen.rbegin(), c.hi) << c.tag << " " << c.normal;
    }
}

TEST_F(MonsterScene, OneHitWindowHurtsOnceAndAnyColliderOpensIt) {
    auto* m = Enemy<CountingMonster>({5, 3});
    // Twenty frames are a third of a second, past the 0.2 s window that counts from the start of
    // the clock.
    game.Frames(20);
    const Vec2 at = m->transform()->position().xy();
    GameObject* a = Toucher("WeaponCollision", at + Vec2{0, 20});
    GameObject* b = Toucher("WeaponCollision", at + Vec2{0, 20});
    GameObject* junk = Toucher("Untagged", at + Vec2{0, 20});
    game.Frames(1);

    a->GetComponent<Rigidbody2D>()->SetPosition(at);
    game.Frames(2);
    b->GetComponent<Rigidbody2D>()->SetPosition(at);  // within 0.2 s of the first
    game.Frames(2);
    EXPECT_EQ(m->hits, 1);

    // Both blades leave, and 15 frames (0.25 s) let the window run out, so the next contact is
    // judged afresh.
    a->GetComponent<Rigidbody2D>()->SetPosition(at + Vec2{0, 20});
    b->GetComponent<Rigidbody2D>()->SetPosition(at + Vec2{0, 20});
    game.Frames(15);
    junk->GetComponent<Rigidbody2D>()->SetPosition(at);  // no damage, but a new window
    game.Frames(2);
    // The blade arrives two frames after the untagged collider, inside the window that one opened,
    // so the count stays at one.
    a->GetComponent<Rigidbody2D>()->SetPosition(at);
    game.Frames(2);
    EXPECT_EQ(m->hits, 1);

    // A thrown weapon inside the window is not consumed; outside it is.
    GameObject* star = Toucher("WeaponThrow", at + Vec2{0, 20});
    game.Frames(1);
    a->GetComponent<Rigidbody2D>()->SetPosition(at + Vec2{0, 20});
    game.Frames(15);
    // Contact counts on entering, so the untagged collider has to leave and come back to open
    // another window. The star follows one frame later and falls inside it.
    junk->GetComponent<Rigidbody2D>()->SetPosition(at + Vec2{0, 20});
    game.Frames(2);
    junk->GetComponent<Rigidbody2D>()->SetPosition(at);
    game.Frames(1);
    star->GetComponent<Rigidbody2D>()->SetPosition(at);
    game.Frames(2);
    EXPECT_TRUE(star->activeSelf());
    EXPECT_EQ(m->hits, 1);
    star->GetComponent<Rigidbody2D>()->SetPosition(at + Vec2{0, 20});
    // The untagged collider still rests on the enemy during this wait. Staying in contact opens no
    // new window, so the star now strikes and is switched off.
    game.Frames(15);
    star->GetComponent<Rigidbody2D>()->SetPosition(at);
    game.Frames(2);
    EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(m->hits, 2);
}

TEST_F(MonsterScene, CriticalHitDoublesShowsTheCritLabelAndScores) {
    GameManager::Instance()->isEndlessMode = true;
    ArmHero(10, 50, 20, 100);
    auto* m = Enemy<CountingMonster>({5, 3}, 100);
    game.Frames(1);
    // A critical chance of 100 makes 13 into 26: the HP goes from 100 to 74, and the score and the
    // label both show the doubled figure.
    m->DamageMonster(13, nullptr);
    EXPECT_FLOAT_EQ(m->currentHP, 74);
    EXPECT_EQ(GameManager::Instance()->currentScore, 26);
    auto& pool = ObjectPool::Instance()->objects;
    ASSERT_EQ(pool["FloatingDamageCrit"].size(), 1u);
    EXPECT_EQ(FloatingDamageLabels::GetText(pool["FloatingDamageCrit"][0].Get()), "26");
    EXPECT_TRUE(pool["FloatingDamage"].empty());

    // Without criticals the same 13 leaves 74 - 13 = 61 HP and brings the score to 26 + 13 = 39,
    // the value that must still stand after the hit outside endless mode.
    ArmHero(10, 50, 20, 0);
    m->DamageMonster(13, nullptr);
    EXPECT_FLOAT_EQ(m->currentHP, 61);
    ASSERT_EQ(pool["FloatingDamage"].size(), 1u);
    EXPECT_EQ(FloatingDamageLabels::GetText(pool["FloatingDamage"][0].Get()), "13");
    // Outside endless mode the score stays.
    GameManager::Instance()->isEndlessMode = false;
    m->DamageMonster(5, nullptr);
    EXPECT_EQ(GameManager::Instance()->currentScore, 39);
}

TEST_F(MonsterScene, FloatingLabelsGoBackToThePoolAfterTheirMotion) {
    auto* m = Enemy<CountingMonster>({5, 3});
    game.Frames(1);
    m->DamageMonster(7, nullptr);
    GameObject* label = ObjectPool::Instance()->objects["FloatingDamage"][0].Get();
    ASSERT_TRUE(label->activeSelf());
    // Over the enemy on screen.
    const Vec3 screen = Camera::main()->WorldToScreenPoint(m->transform()->position());
    EXPECT_NEAR(label->transform()->localPosition().x, screen.x, 1e-3);
    EXPECT_NEAR(label->transform()->localPosition().y, screen.y, 1e-3);
    EXPECT_EQ(label->transform()->parent()->gameObject()->name(), "FloatTextCanvas");
    Time::SetTimeScale(0);  // the labels run in real time
    // The rise and fall times turned into frames at 60 a second, with two spare frames for
    // rounding and for the return to the pool.
    game.Frames(int((FloatingDamageController::kRiseSeconds + FloatingDamageController::kFallSeconds) * 60) + 2);
    EXPECT_FALSE(label->activeSelf());
    // An idle label no longer hangs under the canvas. The next hit must take this same object and
    // undo its faded alpha, not add a second one.
    EXPECT_EQ(label->transform()->parent(), nullptr);
    EXPECT_NEAR(FloatingDamageLabels::GetAlpha(label), 0.f, 1e-4);
    m->DamageMonster(7, nullptr);  // reused, at full alpha again
    EXPECT_EQ(ObjectPool::Instance()->objects["FloatingDamage"].size(), 1u);
    EXPECT_FLOAT_EQ(FloatingDamageLabels::GetAlpha(label), 1.f);
}

TEST_F(MonsterScene, DamageEqualToTheRemainingHpKillsOnceAndTheDeadIgnoreHits) {
    auto* m = Enemy<CountingMonster>({5, 3}, 30);
    game.Frames(1);
    // 30 - 29 leaves exactly 1 HP, so the next hit of 1 tests the boundary. The killing blow
    // raises the death callback and not the hit callback, which is why hits stays at one.
    m->DamageMonster(29, nullptr);
    EXPECT_EQ(m->hits, 1);
    EXPECT_EQ(m->deaths, 0);
    m->DamageMonster(1, nullptr);
    EXPECT_EQ(m->deaths, 1);
    EXPECT_EQ(m->currentHP, 0);
    m->DamageMonster(10, nullptr);
    m->KillMonster();
    EXPECT_EQ(m->deaths, 1);
    EXPECT_EQ(m->hits, 1);
    // A dead enemy counts as inactive however near the hero is.
    EXPECT_FALSE(m->IsInActiveDistance());
}

TEST_F(MonsterScene, AnOrdinaryKillStopsTheSkeletonTwoRealSecondsLaterACriticalOneDoesNot) {
    for (int crit : {0, 100}) {
        ArmHero(10, 50, 20, crit);
        GameObject* pot = TrapBuilder::Chum({4, 0}, 10);
        game.Frames(1);
        auto* anim = pot->GetComponent<SkeletonAnimation>();
        pot->GetComponent<Monster>()->DamageMonster(50, nullptr);
        pot->SetActive(true);  // the pot hides itself; watch its skeleton anyway
        // With game time stopped, the skeleton can only be switched off by a timer that runs in
        // real time.
        Time::SetTimeScale(0);
        // 119 frames are just under two seconds and 121 just over, so the switch has to happen
        // between the two checks.
        game.Frames(119);
        EXPECT_TRUE(anim->enabled());
        game.Frames(2);
        EXPECT_EQ(anim->enabled(), crit == 100) << crit;
        Time::SetTimeScale(1);
        Destroy(pot);
    }
}

TEST_F(MonsterScene, HitFlashTintsRedThenRestoresAndTheHitEffectLastsOneRealSecond) {
    GameObject* pot = TrapBuilder::Chum({4, 0}, 100);
    game.Frames(1);
    Skeleton* sk = pot->GetComponent<SkeletonAnimation>()->skeleton();
    // An unusual tint, so that a flash which ended in plain white and not in the former colour
    // would be noticed.
    sk->color = Color(0.9f, 0.8f, 0.7f, 1);
    GameObject* blade = Toucher("WeaponCollision", {4, 1.7f});
    pot->GetComponent<Monster>()->DamageMonster(5, blade->GetComponent<Collider2D>());
    GameObject* fx = GameObject::Find("FX_ZorvanAttack(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->position().xy(), Vec2(4, 1.7f));  // the enemy's x, the blade's y
    // The flash is at its reddest around the sixth frame and has faded out by the fourteenth.
    game.Frames(6);
    EXPECT_FLOAT_EQ(sk->color.g, Monster::kFlashChannel);
    EXPECT_FLOAT_EQ(sk->color.b, Monster::kFlashChannel);
    game.Frames(8);
    EXPECT_EQ(sk->color, Color(0.9f, 0.8f, 0.7f, 1));
    // The reference turns false once the effect is destroyed, whereas the raw pointer would be
    // left dangling.
    Ref<GameObject> fxRef = fx;
    Time::SetTimeScale(0);
    game.Frames(44);  // 58 frames since the hit
    EXPECT_TRUE(fxRef);
    game.Frames(3);
    EXPECT_FALSE(fxRef);
}

TEST_F(MonsterScene, ContactDamageOncePerIntervalScaledByLevelNeverFromComponents) {
    UserData::Instance()->currentLevel = 5;  // contact damage 15 before the hero's spread
    CombatWeight::enabled = false;  // he stays in contact: no push-back out of reach
    struct Restore {
        ~Restore() { CombatWeight::enabled = false; }
    } restore;
    // Placed at the hero's body height, with HP to spare, so that contact alone decides the
    // outcome.
    auto* m = Enemy<CountingMonster>({10, 1.3f}, 1000);
    auto* decor = Enemy<CountingMonster>({-10, 1.3f}, 1000, "Decor");
    decor->gameObject()->SetTag("Components");
    Seconds(1.5f);
    const int start = hp()->currentHP;
    PlaceHero({10, 0});
    Seconds(2.5f);  // entry, +1 s, +2 s
    const int taken = start - hp()->currentHP;
    // Three hits of 15, each moved by the hero's spread to between 12 and 17.
    EXPECT_GE(taken, 3 * 12);
    EXPECT_LE(taken, 3 * 17);
    const int later = hp()->currentHP;
    PlaceHero({-10, 0});
    // Three seconds inside the enemy tagged "Components" would cost several hits if that tag did
    // not exempt it.
    Seconds(3);
    EXPECT_EQ(hp()->currentHP, later);
    (void)m;
}

TEST_F(MonsterScene, LevelScalingOfHpAndOfAttacks) {
    UserData::Instance()->currentLevel = 5;
    auto* m = Enemy<CountingMonster>({5, 3}, 100);
    game.Frames(1);
    // Level 5 adds half: 100 HP becomes 150. The current HP is raised along with the maximum, so
    // the enemy starts full.
    m->UpdateHpForLevel();
    EXPECT_FLOAT_EQ(m->maxHP, 150);
    EXPECT_FLOAT_EQ(m->currentHP, 150);
    const int before = hp()->currentHP;
    m->DamagePlayer(10);  // 15 at level 5, then the hero's own spread of 3
    EXPECT_GE(before - hp()->currentHP, 12);
    EXPECT_LE(before - hp()->currentHP, 17);
}

struct DistanceCase {
    Vec2 offset;
    bool active;
};

TEST_F(MonsterScene, ActivityCheckAt25UnitsOnEitherAxisAlsoSleepsTheSkeleton) {
    // The limit holds for each axis by itself and includes 25: {25, 25} is active although it is
    // about 35 units away in a straight line. The last row also shows that the skeleton wakes
    // again after sleeping.
    const DistanceCase cases[] = {
        {{25, 25}, true}, {{-25, -25}, true}, {{25.05f, 0}, false}, {{0, -25.05f}, false}, {{3, 3}, true},
    };
    GameObject* pot = TrapBuilder::Chum({0, 0});
    game.Frames(1);
    auto* m = pot->GetComponent<Monster>();
    auto* anim = pot->GetComponent<SkeletonAnimation>();
    const Vec3 heroAt = hero()->transform()->position();
    for (const DistanceCase& c : cases) {
        pot->transform()->SetPosition(heroAt + Vec3(c.offset));
        // No frame passes between the move and the checks, so it is this call itself that switches
        // the skeleton on or off.
        EXPECT_EQ(m->IsInActiveDistance(), c.active) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(anim->enabled(), c.active);
    }
}

TEST_F(MonsterScene, DroppedCoinsLandOnTheGroundOrHalfAUnitUpWithNoGround) {
    // Where the coin comes to rest and how long it takes. The 8 unit fall takes 0.8 s, a tenth of
    // a second per unit, but no drop is quicker than 0.5 s, as the enemy at y 0.6 shows.
    struct Case {
        Vec2 at;
        float landY, seconds;
    };
    // Floor top at 0: 8 units below an enemy at y 8 (0.8 s); nothing below x = 60.
    const Case cases[] = {{{5, 8}, 0.5f, 0.8f}, {{60, 8}, 8.5f, 0.5f}, {{5, 0.6f}, 0.5f, 0.5f}};
    // With the mask set on the enemy, and with none set (the level's ground by default).
    for (const bool ownMask : {true, false})
    for (const Case& c : cases) {
        auto* m = Enemy<CountingMonster>(c.at);
        // When this is left out, the coin must still find the floor, so the results have to be the
        // same in both rounds.
        if (ownMask) m->terrainMask = Layers::Mask(Layers::Terrain);
        game.Frames(1);
        m->CreateCoin(CoinType::Golden, 1, 3);
        auto& coins = ObjectPool::Instance()->objects["CoinGolden"];
        GameObject* coin = coins.back().Get();
        game.Frames(int(c.seconds * 60) + 1);
        const Vec3 p = coin->transform()->position();
        EXPECT_NEAR(p.y, c.landY, 1e-3) << c.at.x << "," << c.at.y << (ownMask ? "" : ", no mask set");
        // Coins scatter sideways by up to one unit to either side of the enemy.
        EXPECT_LE(std::fabs(p.x - c.at.x), 1.f + 1e-4f);
        // Switched off so that it does not linger as a live coin in the next case, which reads the
        // last entry of the same list.
        coin->SetActive(false);
        Destroy(m->gameObject());
    }
}

TEST_F(MonsterScene, CommonDropRuleAndTheKindsTemplates) {
    int red = 0, diamond = 0, own = 0;
    for (int i = 0; i < 2000; ++i) {
        switch (Monster::RollCoinType(CoinType::Golden)) {
        case CoinType::BigDiamond: ++red; break;
        case CoinType::Diamond: ++diamond; break;
        case CoinType::Golden: ++own; break;
        default: ADD_FAILURE() << "silver from a golden enemy";
        }
    }
    // 2 % red diamonds, 5 % diamonds, the rest the enemy's own kind (seeded draws).
    EXPECT_NEAR(red / 2000.0, 0.02, 0.012);
    // For 2000 draws the tolerances allow 16 to 64 red diamonds around the expected 40, and 60 to
    // 140 diamonds around 100.
    EXPECT_NEAR(diamond / 2000.0, 0.05, 0.02);
    EXPECT_EQ(red + diamond + own, 2000);

    auto* m = Enemy<CountingMonster>({5, 3});
    game.Frames(1);
    const std::pair<CoinType, const char*> kinds[] = {{CoinType::Silver, "CoinSilver"},
                                                      {CoinType::Golden, "CoinGolden"},
                                                      {CoinType::Diamond, "Diamond"},
                                                      {CoinType::BigDiamond, "RedDiamond"}};
    for (auto [type, name] : kinds) {
        m->CreateCoin(type, 1, 3);
        // Exactly one coin in the pool of that name proves that the type picked the right
        // template.
        ASSERT_EQ(ObjectPool::Instance()->objects[name].size(), 1u) << name;
    }
    m->CreateCoin(CoinType(9), 1, 3);  // not a kind: nothing
    // Four coins from four valid types: a fifth anywhere would mean the invalid type had produced
    // something.
    size_t total = 0;
    for (auto& [name, list] : ObjectPool::Instance()->objects) total += list.size();
    EXPECT_EQ(total, 4u);
}

TEST_F(MonsterScene, MonsterTriggerReleasesItsEnemiesForTheHeroOnlyAndOnce) {
    GameObject* zone = Toucher("Zone", {12, 1.3f}, {2, 3});
    auto* trigger = zone->AddComponent<MonsterTrigger>();
    auto* a = Enemy<CountingMonster>({15, 3});
    auto* b = Enemy<CountingMonster>({16, 3});
    // Handing the enemies over also switches them off, and they stay so until the trigger fires.
    trigger->SetMonsters({a->gameObject(), b->gameObject()});
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // Something other than the hero goes into the zone first and must leave the enemies asleep.
    GameObject* bolt = Toucher("Enemy", {12, 20});
    game.Frames(1);
    bolt->GetComponent<Rigidbody2D>()->SetPosition({12, 1.3f});
    game.Frames(3);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    PlaceHero({12, 0});
    game.Frames(3);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_TRUE(trigger->isDone);
    // Switched off by hand, so that a second release would show when the hero leaves the zone and
    // enters it again.
    a->gameObject()->SetActive(false);
    PlaceHero({0, 0});
    game.Frames(3);
    PlaceHero({12, 0});
    game.Frames(3);
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

}  // namespace
