/*
 * Plays the hero in a full level through his buttons and checks movement, combat, energy, health,
 * pause, potions, the thrown star and the effects around him. Start selects a skin, loads the
 * level and lets him settle; the tests then press virtual buttons, call a handler or set a value
 * directly, step frames, and read the state of his components. Waits are counted in frames at 60 a
 * second, and many are chosen to end just after a timed window closes. Skin, upgrade levels and
 * similar stored values must be set before the load, because the hero takes his amounts from them
 * as the level comes up.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/ObjectPool.hpp"
#include "core/UserData.hpp"
#include "engine/backend/EventHub.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "player/InputManager.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "player/Potion.hpp"
#include "player/ZorvanShadowController.hpp"
#include "scenes/StoryLevelScene.hpp"
#include "services/SoundManager.hpp"
#include "support/SceneHarness.hpp"
#include "ui/Popup.hpp"

namespace {
// The Playground map as a full level (HUD, popups, touch controls), no enemies about.
class Hero : public ::testing::Test {
protected:
    void SetUp() override {
        h.engine().scenes().Register("HeroTest", [](Scene&) {
            std::string error;
            ASSERT_TRUE(StoryLevelScene::Build(ZORVAN_ASSET_DIR "/levels/Playground.tmj", error)) << error;
        });
    }
    // (Re)loads the level with `skin` selected.
    void Start(int skin = 0) {
        // The count of open popups is static, so one left open by an earlier load would otherwise
        // be counted in this one.
        Popup::currentStep = 0;
        UserData::Instance()->selectedCharacter = skin;
        ASSERT_TRUE(h.Load("HeroTest"));
        h.Frames(60);  // settle on the ground
        hero = GameObject::FindWithTag(Constants::PlayerTag);
        ASSERT_NE(hero, nullptr);
    }
    // These getters look the component up on each call, so they stay right after another Start has
    // replaced the hero.
    PlatformerMotor2D& motor() { return *hero->GetComponent<PlatformerMotor2D>(); }
    PlayerController2D& pc() { return *hero->GetComponent<PlayerController2D>(); }
    PlayerHPController& hp() { return *hero->GetComponent<PlayerHPController>(); }
    PlatformerAnimation2D& anim() { return *hero->GetComponent<PlatformerAnimation2D>(); }
    GameManager& gm() { return *GameManager::Instance(); }
    // Clears the frame's input first, so that it cannot wipe the back press, then runs exactly one
    // engine frame to deliver it. Callers need no extra frame to see the press handled.
    void Back() {
        VirtualButtons::ClearFrame();
        VirtualButtons::Back();
        h.engine().Frame(SceneHarness::kFrame);
    }
    SceneHarness h;
    GameObject* hero = nullptr;
};

TEST_F(Hero, ReleaseWhilePausedStillStopsHimAndPressesWhilePausedOrOverAreDropped) {
    Start();
    VirtualButtons::Press("left");
    h.Frames(2);
    EXPECT_EQ(motor().normalizedXMovement, -1);
    // The flag is set by hand, without a popup, so time keeps running and only the handling of
    // input while paused is tested.
    gm().isGamePause = true;
    // If this release were dropped like a press, he would go on walking left after the pause.
    VirtualButtons::Release("left");
    h.Frames(1);
    gm().isGamePause = false;
    h.Frames(10);
    EXPECT_EQ(motor().normalizedXMovement, 0);

    for (bool over : {false, true}) {
        (over ? gm().isGameOver : gm().isGamePause) = true;
        for (const char* b : {"attack", "skill", "fire", "jump", "right"}) h.Tap(b);
        h.Frames(5);
        EXPECT_EQ(motor().motorState(), MotorState::OnGround) << (over ? "over" : "paused");
        EXPECT_EQ(motor().normalizedXMovement, 0);
        // No blow has opened a collider window, which also rules out an attack that started and
        // was over before the check.
        EXPECT_EQ(pc().normalAttackWindows, 0);
        // Cleared before the next case, so that each flag is tested alone.
        gm().isGameOver = gm().isGamePause = false;
    }
}

TEST_F(Hero, LiftingEveryFingerStopsHimWhenTheReleaseIsLost) {
    Start();
    // The handler is called directly, so no virtual button is held, and the next frame finds no
    // finger down and stops him.
    InputManager::Instance()->OnButtonRight();  // a touch press whose release never arrives
    EXPECT_EQ(motor().normalizedXMovement, 1);
    h.Frames(1);
    EXPECT_EQ(motor().normalizedXMovement, 0);
    VirtualButtons::Press("right");  // a held key counts as a finger
    h.Frames(10);
    EXPECT_EQ(motor().normalizedXMovement, 1);
}

TEST_F(Hero, BackKeyOpensOnePausePopup) {
    Start();
    Back();
    h.Frames(30);
    EXPECT_EQ(Popup::currentStep, 1);
    // A second back goes to the open popup (it closes itself), never to a second pause popup.
    Back();
    // Checked before every frame, as a second popup that opened and closed between two checks
    // further apart would be missed.
    for (int f = 0; f < 30; ++f) {
        EXPECT_LE(Popup::currentStep, 1);
        h.Frames(1);
    }
}

// However the pause popup is left, the game counts as paused exactly while time stands still:
// once the hero moves again, his buttons work and he can be hurt.
TEST_F(Hero, PauseEndsWhenTimeRunsAgain) {
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "resume button");
        Start();
        Back();
        h.Frames(30);
        ASSERT_TRUE(gm().isGamePause);
        if (byBackKey) {
            // Both ways out get one frame before the checks: Back plays its own, the click needs
            // one here.
            Back();
        } else {
            VirtualButtons::Click("PauseResumeButton");
            h.Frames(1);
        }
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_FALSE(gm().isGamePause);
        h.Hold("right", 20);
        EXPECT_GT(motor().velocity().x, 0.f);
        // A second more of play shows that the pause does not come back by itself.
        h.Frames(60);
        EXPECT_FALSE(gm().isGamePause);
        EXPECT_EQ(Popup::currentStep, 0);
    }
}

TEST_F(Hero, FireButtonOnlyForLaterSkinsAndDamageFromTheSkin) {
    struct Case {
        int skin;
        bool fireShown;
        int normal, special, throwing, crit;
    };
    // The first skin has no throw, so its button is hidden and its throw damage is 0; the later
    // one raises every amount.
    for (const Case c : {Case{0, false, 10, 50, 0, 15}, Case{2, true, 15, 55, 22, 18}}) {
        SCOPED_TRACE(c.skin);
        Start(c.skin);
        GameObject* fire = InputManager::Instance()->throwBtn.Get();
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->activeSelf(), c.fireShown);
        EXPECT_EQ(pc().GetPlayerNormalDamage(), c.normal);
        EXPECT_EQ(pc().GetPlayerSpecialDamage(), c.special);
        EXPECT_EQ(pc().GetPlayerThrowDamage(), c.throwing);
        EXPECT_EQ(pc().critialPercent, c.crit);
        SkeletonAnimation* sk = anim().skeletonAnimation.Get();
        ASSERT_TRUE(sk && sk->valid());
        EXPECT_EQ(sk->AnimationName(), "Idle");
    }
}

// The K key and "press fire" reach the fire button's handlers: where the skin hides the button
// they do nothing at all, as no finger could press it.
TEST_F(Hero, TheFireKeyDoesOnlyWhatTheFireButtonCan) {
    for (const auto& [skin, throws] : {std::pair{0, false}, std::pair{2, true}}) {
        SCOPED_TRACE(skin);
        Start(skin);
        // Without this, energy would refill during the wait and the exact comparison below would
        // fail.
        hp().energySpeed = 0;
        const float energy = hp().currentEnergy;
        h.Tap("fire");
        // The star leaves the hand half a second into the throw, so a full second is enough for it
        // to be counted.
        h.Frames(60);
        EXPECT_EQ(pc().throwsSpawned, throws ? 1 : 0);
        EXPECT_EQ(hp().currentEnergy, throws ? energy - PlayerHPController::kThrowEnergy : energy);
    }
}

TEST_F(Hero, ComboBlowsOpenTheirOwnCollidersAndPlayTheirAnimations) {
    Start();
    GameObject* weapon = pc().weaponCollision.Get();
    GameObject* last = pc().weaponLastCollision.Get();
    ASSERT_TRUE(weapon && last);
    const char* expected[] = {"NormalAttack01", "NormalAttack02", "NormalAttack03"};
    // Blows 1 and 2 use the common collider and blow 3 its own; at each blow one is open and the
    // other shut.
    for (int blow = 1; blow <= 3; ++blow) {
        SCOPED_TRACE(blow);
        h.Tap("attack");
        h.Frames(2);
        EXPECT_EQ(anim().attackAnimIndex, blow);
        EXPECT_EQ(anim().CurrentAnimation(), expected[blow - 1]);
        EXPECT_EQ(weapon->activeSelf(), blow < 3);
        EXPECT_EQ(last->activeSelf(), blow == 3);
        // With the 2 frames above, 24 frames or 0.4 s pass, twice the window, yet soon enough for
        // the next tap to continue the combo rather than start it again.
        h.Frames(blow < 3 ? 22 : 2);  // the window closes after 0.2 s; the next blow may start
        if (blow < 3) {
            EXPECT_FALSE(weapon->activeSelf());
        }
    }
}

TEST_F(Hero, SpecialNeedsThirtyEnergy) {
    Start();
    hp().currentEnergy = 29.9f;
    h.Tap("skill");
    h.Frames(2);
    EXPECT_NE(motor().motorState(), MotorState::SpecialAttack);
    // A refused special must cost nothing; the check is not for equality because energy may refill
    // meanwhile.
    EXPECT_GE(hp().currentEnergy, 29.9f);
    hp().currentEnergy = 30;
    h.Tap("skill");
    h.Frames(1);
    EXPECT_EQ(motor().motorState(), MotorState::SpecialAttack);
    // The whole 30 is spent; the small allowance is for what refills within the frame.
    EXPECT_LT(hp().currentEnergy, 1.f);
    EXPECT_TRUE(hp().isImmortal);
}

TEST_F(Hero, AmountsComeFromTheStoredUpgradeLevelsAndEnergyStopsAtItsCapacity) {
    // Stored before Start, since the hero works out his amounts when the level loads.
    PlayerPrefs::SetInt(Constants::HPUpgrade, 3);
    PlayerPrefs::SetInt(Constants::EnergyUpgrade, 2);
    Start();
    EXPECT_EQ(hp().maxHP, 260);
    EXPECT_EQ(hp().maxEnergy, 220);
    EXPECT_FLOAT_EQ(hp().energySpeed, 0.6f);
    // Just below the capacity of 220, so the refill soon reaches it; ending at exactly 220 shows
    // that the excess is cut off.
    hp().currentEnergy = 219.99f;
    h.Frames(30);
    EXPECT_EQ(hp().currentEnergy, 220.f);
}

TEST_F(Hero, DeathOpensTheReviveOfferOnceThenTheLosePopupAndStopsHisFall) {
    Start();
    hp().OnSwordDamage(500);
    hp().OnSwordDamage(500);  // two hits in one frame both apply
    // Sword damage varies by a few points, so a hit of 500 takes at least 497. From 200, two hits
    // leave -794 or less, and health stays negative until the next frame brings it to 0.
    EXPECT_LE(hp().currentHP, 200 - 2 * 497);
    h.Frames(1);
    EXPECT_EQ(hp().currentHP, 0);
    EXPECT_TRUE(gm().isGameOver);
    h.Frames(int(PlayerHPController::kDeathBeatSeconds * 60) + 2);  // his death shows first
    EXPECT_EQ(Popup::currentStep, 1);
    // Once the game is over, neither damage nor healing may change his health.
    const int hpBefore = hp().currentHP;
    hp().OnSwordDamage(10);  // after game over
    EXPECT_EQ(hp().currentHP, hpBefore);
    EXPECT_FALSE(hp().IncreaseHP(25));

    Start();
    // With the revive already used, this death takes the other path, on which his gravity is
    // switched off.
    UserData::Instance()->wasUsingSaveUs = true;
    hp().currentHP = 1;
    hp().OnBulletDamage(3);
    // Bullet damage of 3 is applied exactly: 1 - 3 = -2, read before a frame can bring it to 0.
    EXPECT_EQ(hp().currentHP, -2);  // 3 is never spread
    h.Frames(1);
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_EQ(motor().gravityMultiplier, 0);
    UserData::Instance()->wasUsingSaveUs = false;
}

TEST_F(Hero, ImmunityAfterReviveLastsFiveSeconds) {
    Start();
    hp().BecomeImmortal();
    hp().OnSwordDamage(50);
    EXPECT_EQ(hp().currentHP, hp().maxHP);
    // Five frames beyond the five seconds, so that rounding of the timer does not matter.
    h.Frames(5 * 60 + 5);
    EXPECT_FALSE(hp().isImmortal);
    hp().OnSwordDamage(10);
    // A hit of 10 may vary down to 7, so 7 is the least he must lose.
    EXPECT_LE(hp().currentHP, hp().maxHP - 7);
}

TEST_F(Hero, DoubleTapsDashPerDirection) {
    Start();
    h.Tap("right");
    // Two quick taps in different directions must not count as a double tap.
    h.Tap("left");
    h.Frames(1);
    EXPECT_NE(motor().motorState(), MotorState::Dashing);
    // Lets the first pair grow old; otherwise the next left tap would pair with the earlier one
    // and dash too soon.
    h.Frames(30);
    h.Tap("left");
    h.Frames(3);
    EXPECT_FALSE(SoundManager::Instance()->IsPlaying(SoundID::Dash));
    h.Tap("left");
    h.Frames(1);
    EXPECT_EQ(motor().motorState(), MotorState::Dashing);
    EXPECT_LT(motor().velocity().x, 0);
    EXPECT_TRUE(SoundManager::Instance()->IsPlaying(SoundID::Dash));
}

TEST_F(Hero, CriticalChanceAtItsBounds) {
    Start();
    for (int pct : {0, 100}) {
        pc().critialPercent = pct;
        // Over 200 draws, 0 percent must leave both false and 100 percent both true, which catches
        // a comparison that is off by one at either end.
        bool any = false, all = true;
        for (int i = 0; i < 200; ++i) {
            const bool c = pc().IsAttackCritical();
            any |= c;
            all &= c;
        }
        EXPECT_EQ(any, pct == 100);
        EXPECT_EQ(all, pct == 100);
    }
}
}  // namespace

namespace {
TEST_F(Hero, JumpThenAirJumpSpinsOnceAndLandingResetsIt) {
    Start();
    GameObject* visual = anim().visualChild.Get();
    ASSERT_NE(visual, nullptr);
    h.Tap("jump");
    h.Frames(2);
    EXPECT_EQ(anim().CurrentAnimation(), "Jump");
    h.Frames(12);
    h.Tap("jump");
    h.Frames(2);
    EXPECT_EQ(anim().CurrentAnimation(), "DoubleJump");
    // Adds up the size of each frame's turn, so the direction does not matter and a second spin
    // would give 720. The angle must run on without wrapping, since a jump from 360 to 0 would add
    // another turn.
    float turned = 0, last = 0;  // the spin starts from upright
    for (int f = 0; f < 40; ++f) {
        h.Frames(1);
        turned += std::fabs(visual->transform()->localRotation() - last);
        last = visual->transform()->localRotation();
        if (motor().IsGrounded()) break;
    }
    EXPECT_NEAR(turned, 360.f, 1.f);
    h.Frames(120);
    EXPECT_TRUE(motor().IsGrounded());
    EXPECT_EQ(visual->transform()->localRotation(), 0.f);
}

TEST_F(Hero, ShadowShrinksWithHeight) {
    Start();
    GameObject* shadow = anim().shadow.Get();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->transform()->localScale().x, 0.5f);
    // Both heights are measured from this resting place, not from wherever the previous case left
    // him.
    const Vec3 p = hero->transform()->position();
    // On the ground the scale is 0.5; one unit up leaves 0.3125 of it and eight units up 0.125, a
    // quarter of the full size.
    for (const auto& [height, scale] : {std::pair{1.f, 0.3125f}, std::pair{8.f, 0.125f}}) {
        hero->transform()->SetPosition(Vec3{p.x, p.y + height, p.z});
        h.Frames(2);  // one motor step: he has barely started to fall
        EXPECT_NEAR(shadow->transform()->localScale().x, scale, 0.01f) << height;
        // Two seconds to fall and settle before he is lifted again.
        h.Frames(120);
    }
}

TEST_F(Hero, HealthPotionFillsToTheMaximumAndADeadHeroLeavesIt) {
    Start();
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead);
        hp().currentHP = dead ? 0 : 190;
        GameObject* bottle = GameObject::Create("Potion");
        HealthPotion::Build(bottle, hero->transform()->position().xy());
        // The handle reads null once the bottle is destroyed, while the plain pointer would
        // dangle, so only the handle is used after the frames.
        Ref<GameObject> ref = bottle;
        h.Frames(25);
        EXPECT_EQ(ref.Get() == nullptr, !dead);
        if (!dead) {
            EXPECT_EQ(hp().currentHP, hp().maxHP);
        }
        // Undoes the case: the bottle a dead hero left is removed and the game over that zero
        // health brought on is taken back. The frame after it lets the destruction take effect.
        if (GameObject* b = ref.Get()) Destroy(b);
        gm().isGameOver = false;
        hp().currentHP = hp().maxHP;
        h.Frames(1);
    }
}

TEST_F(Hero, ThrownStarFliesForThreeSecondsAtMost) {
    Start(1);
    hp().currentEnergy = 100;
    h.Tap("fire");
    h.Frames(40);  // it leaves the hand 0.5 s after the throw starts
    EXPECT_EQ(pc().throwsSpawned, 1);
    auto& stars = ObjectPool::Instance()->objects["FX_Throw"];
    ASSERT_EQ(stars.size(), 1u);
    GameObject* star = stars[0].Get();
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->CompareTag(Constants::PlayerWeaponThrowTag));
    // The star has already flown for some of the 40 frames above, so by the end of this wait its
    // three seconds are over.
    h.Frames(3 * 60);
    // It is switched off and kept for the pool rather than destroyed, and its controller is
    // removed so that the next throw starts clean.
    EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(star->GetComponent<ZorvanShadowController>(), nullptr);
}
}  // namespace

namespace {
TEST_F(Hero, HitRecoilPlaysOutBeforeIdle) {
    Start();
    anim().SetAnimation(0, "Hit", false);
    h.Frames(5);
    EXPECT_EQ(anim().CurrentAnimation(), "Hit");
    // Makes 35 frames or about 0.58 s in all, past the end of the recoil, which does not loop and
    // so gives way to Idle.
    h.Frames(30);  // 0.35 s long
    EXPECT_EQ(anim().CurrentAnimation(), "Idle");
}
}  // namespace

namespace {
// The on-screen buttons work with the mouse: holding the left one walks left, letting go stops.
TEST_F(Hero, MouseOnTheLeftButtonWalksLeft) {
    Start();
    // Goes in as a raw SDL event, so the whole way from window pixels to the button under the
    // pointer is tested, not just the handler.
    auto mouse = [](bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 125;  // the left button's centre, window pixels from the top left
        // SDL counts y from the top, so a centre 115 above the bottom of a 720-pixel window is at
        // 605.
        e.button.y = 720 - 115;
        EventHub::Dispatch(e);
    };
    mouse(true);
    h.Frames(10);
    EXPECT_EQ(motor().normalizedXMovement, -1);
    EXPECT_LT(motor().velocity().x, 0);
    mouse(false);
    h.Frames(2);
    EXPECT_EQ(motor().normalizedXMovement, 0);
}
}  // namespace

namespace {
TEST_F(Hero, JumpDustOnlyFromTheGround) {
    Start();
    h.Tap("jump");
    GameObject* dust = pc().jumpFx.Get();
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->activeSelf());
    h.Frames(10);
    h.Tap("jump");  // the air jump
    // With the 10 frames before the air jump, at least 45 pass, beyond the 30 that the first dust
    // stays.
    h.Frames(35);   // the dust is put away 0.5 s after it showed
    EXPECT_FALSE(dust->activeSelf());
    h.Tap("jump");  // no jump left: no dust
    EXPECT_FALSE(dust->activeSelf());
}
}  // namespace
