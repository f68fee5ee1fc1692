#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "support/MotorScene.hpp"
#include "support/TestMap.hpp"

namespace {
constexpr float kGap = 0.02f;

TestMap OpenGround() { return FlatGround(-50, 80); }

void Settle(MotorScene& s) { SettleOnGround(s, 120, 2); }

// Every dash curve covers the dash distance, ends still, and never passes through a thin wall.
TEST(MotorDash, EveryEasingCurveCoversTheDistanceWithoutTunnelling) {
    for (int id = 0; id < kEasingFunctionCount; ++id) {
        SCOPED_TRACE("curve " + std::to_string(id));
        {
            MotorScene s(OpenGround().Json());
            Settle(s);
            s.motor().dashEasingFunction = static_cast<EasingFunctionId>(id);
            const float x0 = s.pos().x;
            int ends = 0;
            s.motor().onDashEnd.Add([&] { ++ends; });
            s.motor().Dash();
            ASSERT_TRUE(s.Until([&] { return ends == 1; }, 60));
            EXPECT_NEAR(s.pos().x - x0, 3.f, 2e-3f);
            EXPECT_NEAR(s.feet(), kGap, 1e-3f);
        }
        {
            TestMap m = OpenGround();
            m.Rect("Terrain", 1.5f, 0, 1.55f, 5);  // a wall 0.05 thick, closer than one dash step
            MotorScene s(m.Json());
            Settle(s);
            s.motor().dashEasingFunction = static_cast<EasingFunctionId>(id);
            s.motor().Dash();
            s.Frames(30);
            EXPECT_LE(s.pos().x + 0.45f, 1.5f + 1e-4f);
        }
    }
}

TEST(MotorDash, OutQuadStartsAtTwiceTheMeanSpeedEndsStillAndFloatsAfterwards) {
    TestMap m;
    m.Rect("Terrain", -50, -30, 80, -25);
    m.Spawn(0, 0);
    MotorScene s(m.Json());
    ASSERT_TRUE(s.error().empty());
    s.Frames(1);
    s.motor().Dash();
    float first = 0;
    ASSERT_TRUE(s.Until([&] {
        if (s.state() == MotorState::Dashing && first == 0) first = s.motor().velocity().x;
        return s.state() == MotorState::Dashing;
    }, 5));
    EXPECT_NEAR(first, 30.f * 0.9f, 0.5f);  // the speed at the first step's end of the falling line
    const float y = s.pos().y;
    ASSERT_TRUE(s.Until([&] { return s.state() != MotorState::Dashing; }, 30));
    EXPECT_EQ(s.pos().y, y);  // no gravity in the dash
    EXPECT_NEAR(s.motor().velocity().x, 0.f, 1e-3f);
    // No gravity for endDashNoGravityDuration (5 steps): still level for a few frames.
    s.Frames(4);
    EXPECT_EQ(s.pos().y, y);
    s.Frames(12);
    EXPECT_LT(s.pos().y, y);
}

TEST(MotorDash, DoubleTapDashesAndCooldownRefusesAnImmediateSecond) {
    MotorScene s(OpenGround().Json());
    Settle(s);
    int dashes = 0;
    s.motor().onDash.Add([&] { ++dashes; });
    s.Script("0 press right\n1 release right\n4 press right\n5 release right\n30 press right\n31 release right\n"
             "34 press right\n35 release right\n");
    s.Frames(40);
    EXPECT_EQ(dashes, 1);  // the second double tap came within the 0.76 s cooldown
    s.Frames(30);
    s.Script("0 press right\n1 release right\n4 press right\n5 release right\n");
    s.Frames(10);
    EXPECT_EQ(dashes, 2);
}

TEST(MotorAttack, ComboAdvancesWithinTheWindowAndRestartsAfterIt) {
    MotorScene s(OpenGround().Json());
    Settle(s);
    std::vector<int> combos;
    s.motor().onNormalAttack.Add([&] { combos.push_back(s.motor().currentCombo()); });
    for (int blow = 0; blow < 4; ++blow) {
        s.motor().NormalAttack();
        ASSERT_TRUE(s.Until([&] { return s.state() == MotorState::NormalAttack; }, 5));
        ASSERT_TRUE(s.Until([&] { return s.state() != MotorState::NormalAttack; }, 60));
        ASSERT_TRUE(s.Until([&] { return s.motor().canNormalAttack(); }, 60));
    }
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 3, 1}));
    s.Frames(60);  // longer than the combo window
    s.motor().NormalAttack();
    s.Frames(3);
    EXPECT_EQ(s.motor().currentCombo(), 1);
    EXPECT_EQ(PlatformerAnimation2D::Instance()->attackAnimIndex, 1);
    EXPECT_GE(PlayerController2D::Instance()->normalAttackWindows, 5);
}

TEST(MotorAttack, AnAttackInTheAirHangsWithOneStepOfGravity) {
    MotorScene s(OpenGround().Json());
    Settle(s);
    s.Tap("jump");
    s.Frames(25);
    s.motor().NormalAttack();
    ASSERT_TRUE(s.Until([&] { return s.state() == MotorState::NormalAttack; }, 5));
    const float y0 = s.pos().y;
    s.Frames(9);  // 6 fixed steps
    // The velocity is zeroed before every move, so only the one step of gravity after it shows.
    EXPECT_EQ(s.pos().y, y0);
    EXPECT_EQ(s.motor().velocity().x, 0.f);
    EXPECT_NEAR(s.motor().velocity().y, -9.81f * 4.f * 0.02f, 1e-4f);
    // Another blow while the air blow's animation runs is refused.
    s.Until([&] { return s.state() != MotorState::NormalAttack; }, 60);
    s.Until([&] { return s.motor().canNormalAttack(); }, 60);
    if (s.motor().IsInAir()) {
        int blows = 0;
        s.motor().onNormalAttack.Add([&] { ++blows; });
        s.motor().NormalAttack();
        s.Frames(3);
        EXPECT_EQ(blows, 0);
    }
}

TEST(MotorAttack, SpecialNeedsThirtyEnergyAndShieldsForSevenTenths) {
    MotorScene s(OpenGround().Json());
    Settle(s);
    auto* hp = s.hero()->GetComponent<PlayerHPController>();
    hp->energySpeed = 0;
    hp->currentEnergy = 29;
    s.Tap("skill");
    s.Frames(3);
    EXPECT_NE(s.state(), MotorState::SpecialAttack);
    EXPECT_EQ(hp->currentEnergy, 29.f);
    hp->currentEnergy = 30;
    s.Tap("skill");
    s.Frames(2);
    EXPECT_EQ(s.state(), MotorState::SpecialAttack);
    EXPECT_EQ(hp->currentEnergy, 0.f);
    EXPECT_TRUE(hp->isImmortal);
    const int hpBefore = hp->currentHP;
    hp->OnSwordDamage(10);
    EXPECT_EQ(hp->currentHP, hpBefore);
    s.Frames(36);  // 0.6 s since
    EXPECT_TRUE(hp->isImmortal);
    s.Frames(8);
    EXPECT_FALSE(hp->isImmortal);
    EXPECT_EQ(PlayerController2D::Instance()->specialAttackWindows, 1);
}

// Each special attack keeps its own delayed strike: a second one started before the first has
// struck still strikes 0.7 s after its own start.
TEST(MotorAttack, TwoSpecialsInQuickSuccessionOpenTwoHitWindows) {
    MotorScene s(OpenGround().Json());
    Settle(s);
    auto* hp = s.hero()->GetComponent<PlayerHPController>();
    hp->energySpeed = 0;
    hp->currentEnergy = 60;
    s.motor().specialAttackDuration = 0.2f;  // the motor's own default: state and cooldown 0.2 s each
    const PlayerController2D* pc = PlayerController2D::Instance();
    s.Tap("skill");
    s.Frames(24);  // 0.42 s after the first press: its state and cooldown are over
    s.Tap("skill");
    std::vector<int> strikes;  // frames (from the first press) at which a hit window opened
    for (int i = 26; i < 120; ++i) {
        const int before = pc->specialAttackWindows;
        s.Frames(1);
        if (pc->specialAttackWindows > before) strikes.push_back(i);
    }
    EXPECT_EQ(hp->currentEnergy, 0.f);
    ASSERT_EQ(strikes.size(), 2u);
    EXPECT_NEAR(strikes[0], 42, 2);  // 0.7 s
    EXPECT_NEAR(strikes[1] - strikes[0], 25, 2);
}

TEST(MotorAttack, ThrowCostsTenAndLaunchesTheWayTheHeroFacedAtTheStart) {
    MotorScene s(OpenGround().Json());
    Settle(s);
    auto* hp = s.hero()->GetComponent<PlayerHPController>();
    hp->energySpeed = 0;
    hp->currentEnergy = 15;
    s.Press("left");
    s.Frames(2);
    s.Release("left");
    s.Tap("fire");
    s.Frames(40);
    EXPECT_EQ(hp->currentEnergy, 5.f);
    EXPECT_EQ(PlayerController2D::Instance()->throwsSpawned, 1);
    EXPECT_FALSE(PlayerController2D::Instance()->lastThrowRight);
    s.Frames(60);
    s.Tap("fire");  // 5 energy: nothing
    s.Frames(40);
    EXPECT_EQ(PlayerController2D::Instance()->throwsSpawned, 1);
}
}  // namespace
