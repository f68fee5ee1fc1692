/*
 * Checks how play feels, with the real hero in a full level: the short stops of game time on
 * blows, the hurt flash, the pause before the revive offer, and what the responsive controls
 * change. Each test calls Start, which picks the control mode and loads the level afresh, then
 * sends button presses and steps frames while it measures speed, height, time or colour. Most
 * control tests run the same input in both modes, so that the designed behaviour is held as firmly
 * as the responsive one.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "player/CombatWeight.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerHPController.hpp"
#include "scenes/StoryLevelScene.hpp"
#include "support/SceneHarness.hpp"
#include "ui/Popup.hpp"

namespace {
// The Playground map as a full level, no enemies about, with "Responsive controls" on or off.
class Feel : public ::testing::Test {
public:
    // Only registers the builder; the map is read when Start loads the scene, and again at each
    // later Start.
    void SetUp() override {
        h.engine().scenes().Register("FeelTest", [](Scene&) {
            std::string error;
            ASSERT_TRUE(StoryLevelScene::Build(ZORVAN_ASSET_DIR "/levels/Playground.tmj", error)) << error;
        });
    }
    // Both settings are static: nullopt takes the override away, and combat weight goes off, so
    // that neither leaks into the next test.
    void TearDown() override {
        GameSettings::OverrideResponsiveControls(std::nullopt);
        CombatWeight::enabled = false;
    }
    // The mode is set before the load, so the level comes up with it. Each call replaces the hero,
    // so pointers and handlers taken from the previous one must not be used after it.
    void Start(bool responsive) {
        GameSettings::OverrideResponsiveControls(responsive);
        Popup::currentStep = 0;
        ASSERT_TRUE(h.Load("FeelTest"));
        h.Frames(60);  // settle on the ground
        hero = GameObject::FindWithTag(Constants::PlayerTag);
        ASSERT_NE(hero, nullptr);
    }
    // Looked up on each call, so it follows the hero that the latest Start found.
    PlatformerMotor2D& motor() { return *hero->GetComponent<PlatformerMotor2D>(); }
    PlayerHPController& hp() { return *hero->GetComponent<PlayerHPController>(); }
    Skeleton& skeleton() { return *hero->GetComponentInChildren<SkeletonAnimation>(true)->skeleton(); }
    float y() { return hero->transform()->position().y; }
    // Frames of the next `n` in which game time stood still.
    int HeldFrames(int n) {
        int held = 0;
        for (int i = 0; i < n; ++i) {
            // The times are compared exactly: a held frame adds nothing at all to game time, while
            // a slowed one would still differ.
            const double before = Time::time();
            h.Frames(1);
            if (Time::time() == before) ++held;
        }
        return held;
    }
    SceneHarness h;
    GameObject* hero = nullptr;
};

TEST_F(Feel, LandedBlowsAndHitsTakenHoldGameTimeForAFewFramesAndJoltTheView) {
    Start(false);
    CombatWeight::enabled = true;
    const struct {
        const char* what;
        void (*hit)(Feel&);
        int frames;
    } cases[] = {
        {"blow landed", [](Feel&) { CombatWeight::BlowLanded(); }, 3},
        {"hit taken", [](Feel& f) { f.hp().OnSwordDamage(10); }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Half a second lets the previous case's shake die down; otherwise the check after the hit
        // could pass on an old one.
        h.Frames(30);
        ASSERT_FALSE(CameraRig::Instance()->isShaking());
        const double realBefore = Time::unscaledTime();
        c.hit(*this);
        EXPECT_TRUE(CameraRig::Instance()->isShaking());
        EXPECT_EQ(HeldFrames(12), c.frames);
        EXPECT_NEAR(Time::unscaledTime() - realBefore, 12 * SceneHarness::kFrame, 1e-6);  // real time went on
    }
    // Many hits at once stop the action once, not once each.
    CombatWeight::BlowLanded();
    // No frame runs between the three calls, so stops that added up would hold 9 frames instead of
    // 3.
    CombatWeight::BlowLanded();
    CombatWeight::BlowLanded();
    EXPECT_EQ(HeldFrames(12), 3);
}

// Three presses in rhythm, each a little before the previous blow and its cool-down are over.
TEST_F(Feel, AttackPressesNearTheEndOfABlowAreKeptOnlyWithResponsiveControls) {
    for (const auto& [responsive, blows] : {std::pair{false, 2}, std::pair{true, 3}}) {
        SCOPED_TRACE(responsive ? "responsive" : "as designed");
        Start(responsive);
        int started = 0;
        // Added after Start, since each load brings a new motor with no handlers of ours.
        motor().onNormalAttack.Add([&started] { ++started; });
        for (int i = 0; i < 3; ++i) {
            h.Tap("attack");
            h.Frames(20);
        }
        // A press that was kept needs time to start its blow before the count is read.
        h.Frames(60);
        EXPECT_EQ(started, blows);
    }
}

TEST_F(Feel, ADashEndsAtTheHeldDirectionsSpeedOnlyWithResponsiveControls) {
    for (const bool responsive : {false, true}) {
        SCOPED_TRACE(responsive ? "responsive" : "as designed");
        Start(responsive);
        h.Tap("right");
        h.Frames(2);
        VirtualButtons::Press("right");  // the double tap, held
        // One counter bounds both waits: up to 10 frames for the dash to begin, then until about
        // 60 in all for it to end, so a dash that never comes or never stops fails instead of
        // hanging.
        int frames = 0;
        while (motor().motorState() != MotorState::Dashing && frames++ < 10) h.Frames(1);
        ASSERT_EQ(motor().motorState(), MotorState::Dashing);
        while (motor().motorState() == MotorState::Dashing && frames++ < 60) h.Frames(1);
        // Read on the first frame outside the dash, before running could build the speed up again
        // and hide the difference.
        const float vx = motor().velocity().x;
        VirtualButtons::Release("right");
        if (responsive) EXPECT_NEAR(vx, motor().groundSpeed, 0.5f);
        else EXPECT_LT(vx, 0.5f * motor().groundSpeed);  // from (nearly) a standstill
    }
}

TEST_F(Feel, LettingGoOfJumpEndsTheExtraHeightOnlyWithResponsiveControls) {
    // The first case sets the height that the others are measured against, so the first row of the
    // table must be one that reaches full height.
    float full = 0;
    const struct {
        bool responsive;
        int holdFrames;
        bool fullHeight;
    } cases[] = {{false, 1, true}, {false, 60, true}, {true, 60, true}, {true, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.responsive ? "responsive" : "as designed") + ", held " +
                     std::to_string(c.holdFrames));
        Start(c.responsive);
        const float ground = y();
        float top = ground;
        VirtualButtons::Press("jump");
        for (int i = 0; i < 90; ++i) {
            // With a hold of 1 the release comes before the second frame, so the button is down
            // for exactly one. The loop's 90 frames outlast the longest hold of 60, so the button
            // is up again before the next case.
            if (i == c.holdFrames) VirtualButtons::Release("jump");
            h.Frames(1);
            top = std::max(top, y());
        }
        const float rise = top - ground;
        if (full == 0) full = rise;
        if (c.fullHeight) EXPECT_NEAR(rise, full, 0.05f);
        else EXPECT_LT(rise, full - 0.8f * motor().extraJumpHeight);
    }
}

// The flash on the picture: what changes where the hero stands is bright red, never dark.
TEST_F(Feel, TheHurtFlashIsVisiblyRedAndTheTintComesBack) {
    Start(false);
    CombatWeight::enabled = false;  // no jolt: the view holds still between the two pictures
    const Color origin = skeleton().color;
    const std::string before = h.dataDir() + "/before.png", during = h.dataDir() + "/during.png";
    std::string error;
    ASSERT_TRUE(h.backend().SaveScreenshot(before, error)) << error;
    hp().OnSwordDamage(10);
    float minRed = 1;
    for (int i = 0; i < 6; ++i) {
        h.Frames(1);
        // The picture is taken on the second frame after the hit, while the flash is on; the tint
        // itself is watched on all six.
        if (i == 1) {
            ASSERT_TRUE(h.backend().SaveScreenshot(during, error)) << error;
        }
        minRed = std::min(minRed, skeleton().color.r);
    }
    EXPECT_GE(minRed, origin.r - 1e-3f);  // the tint never darkens his red

    if (const char* keep = std::getenv("ZORVAN_KEEP_SHOTS")) std::system(("cp '" + during + "' '" + keep + "'").c_str());
    // Around the hero only (the damage number rises above his head).
    const Vec3 at = Camera::main()->WorldToScreenPoint(hero->transform()->position());
    SDL_Surface* a = IMG_Load(before.c_str());
    SDL_Surface* b = IMG_Load(during.c_str());
    ASSERT_TRUE(a && b);
    // RGBA32 puts red, green, blue and alpha in that byte order on any machine, which the indexing
    // below relies on.
    SDL_Surface* pa = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* pb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(pa && pb && pa->w == pb->w && pa->h == pb->h);
    double r = 0, g = 0, bl = 0;
    int changed = 0;
    // Screen points count up from the bottom and picture rows down from the top: in a picture 720
    // high, y 200 is row 520.
    const int cx = int(at.x), cy = pa->h - int(at.y);
    const int half = pa->h / 10;  // about 1.25 world units
    for (int yy = std::max(0, cy - half); yy < std::min(pa->h, cy + half); ++yy) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond 4 bytes a pixel.
        const auto* ra = static_cast<const uint8_t*>(pa->pixels) + yy * pa->pitch;
        const auto* rb = static_cast<const uint8_t*>(pb->pixels) + yy * pb->pitch;
        for (int x = std::max(0, cx - half); x < std::min(pa->w, cx + half); ++x) {
            const uint8_t* p = ra + 4 * x;
            const uint8_t* q = rb + 4 * x;
            // The differences of the three channels are summed: 20 in each makes 60 and counts, 19
            // in each makes 57 and is skipped as background noise.
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 60) continue;
            ++changed;
            // Only the second picture is summed, so the averages are the colour the flash shows,
            // not the size of the change.
            r += q[0];
            g += q[1];
            bl += q[2];
        }
    }
    SDL_FreeSurface(pa);
    SDL_FreeSurface(pb);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    ASSERT_GT(changed, 300);  // the hero's shape, not a few pixels
    r /= changed, g /= changed, bl /= changed;
    EXPECT_GT(r, 150.0);  // bright
    EXPECT_GT(r, 2.0 * g);
    EXPECT_GT(r, 2.0 * bl);

    h.Frames(30);
    EXPECT_EQ(skeleton().color, origin);
    EXPECT_EQ(skeleton().addColor.a, 0.f);
}

TEST_F(Feel, DeathShowsForAMomentBeforeTheReviveOfferOpens) {
    Start(false);
    hp().OnSwordDamage(500);
    h.Frames(1);
    EXPECT_TRUE(GameManager::Instance()->isGameOver);  // no more input or damage from now
    EXPECT_EQ(Popup::currentStep, 0);
    // With the frame already played, the first check falls 3 frames before the end of the beat and
    // the last one 3 after it, which leaves room for rounding.
    const int beat = int(PlayerHPController::kDeathBeatSeconds * 60);
    h.Frames(beat - 4);
    EXPECT_EQ(Popup::currentStep, 0);
    EXPECT_TRUE(hp().deathPopupPending());
    h.Frames(6);
    EXPECT_EQ(Popup::currentStep, 1);
    EXPECT_NE(GameObject::Find("SaveMePopup"), nullptr);
}
}  // namespace
