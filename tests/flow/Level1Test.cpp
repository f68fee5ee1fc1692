#include <gtest/gtest.h>

#include <functional>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "ui/CanvasReference.hpp"
#include "enemies/OneShotEffect.hpp"
#include "world/EffectManager.hpp"
#include "world/EffectPrefabs.hpp"
#include "engine/core/Scene.hpp"
#include "support/SceneHarness.hpp"
#include "ui/Popup.hpp"

namespace {

TEST(Level1Test, FiftyLoadsLeaveNothingBehind) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(5);
    game.Load("Menu");
    game.Frames(5);
    const size_t baseline = Object::LiveCount();
    for (int i = 0; i < 50; ++i) {
        game.Load("Level1");
        game.Hold("right", 4);  // a little play: the hero, tweens and triggers are alive when it goes
        game.Load("Menu");
        game.Frames(2);
    }
    EXPECT_EQ(game.engine().scenes().GetActiveScene()->name(), "Menu");
    // Persistent services may have grown by what the levels asked of them once; nothing per load.
    EXPECT_LE(Object::LiveCount(), baseline + 64);
    const size_t after = Object::LiveCount();
    for (int i = 0; i < 10; ++i) {
        game.Load("Level1");
        game.Frames(3);
        game.Load("Menu");
        game.Frames(2);
    }
    EXPECT_EQ(Object::LiveCount(), after);
    EXPECT_EQ(Popup::currentStep, 0);
}

TEST(Level1Test, StartsUnpausedWithTheHeroAndItsHud) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(2);
    GameManager* gm = GameManager::Instance();
    EXPECT_FALSE(gm->isGamePause);
    EXPECT_FALSE(gm->isGameOver);
    EXPECT_TRUE(gm->player);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
    EXPECT_NE(GameObject::Find("Finish"), nullptr);
    // What the manager finds in the level: the HUD canvas, the numbers' canvas, the HUD camera,
    // the endless score label (placed hidden) and the number templates.
    EXPECT_TRUE(gm->canvas);
    EXPECT_TRUE(GameManager::floatTextCanvas);
    EXPECT_TRUE(GameManager::uiCamera);
    EXPECT_TRUE(gm->scoreUI);
    EXPECT_TRUE(GameManager::floatingDamagePref && GameManager::floatingDamageCritPref);
}

// Damage numbers float in story levels too, under their own canvas and tagged so that the
// revive offer can clear them.
TEST(Level1Test, DamageNumbersShowUnderTheirCanvas) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(2);
    GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag);
    for (const bool crit : {false, true}) {
        GameManager::ShowFloatingDamage(12, hero->transform(), crit);
        std::vector<GameObject*> numbers;
        GameObject::FindGameObjectsWithTag("FloatDamage", numbers);
        ASSERT_EQ(numbers.size(), crit ? 2u : 1u);
        EXPECT_EQ(numbers.back()->transform()->parent()->gameObject()->name(), "FloatTextCanvas");
    }
}

// The gate holds while its guards live, however high the hero comes at it: from well above its
// top, from the ground with double jumps, or from far up where a wall-jump chain can take him.
TEST(Level1Test, TheGateCannotBeJumpedOrClimbedOver) {
    constexpr float kGateLeft = 122.f;  // units
    for (const float startY : {-20.f, -10.f, 5.f}) {
        SCOPED_TRACE(startY);
        SceneHarness game;
        ASSERT_TRUE(game.Load("Level1"));
        game.Frames(2);
        GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag);
        hero->GetComponent<Rigidbody2D>()->SetPosition({kGateLeft - 3.f, startY});
        VirtualButtons::Press("right");
        float maxX = -1e9f;
        for (int i = 0; i < 12; ++i) {
            game.Hold("jump", 8);
            game.Frames(12);
            maxX = std::max(maxX, hero->transform()->position().x);
        }
        VirtualButtons::Release("right");
        EXPECT_LT(maxX, kGateLeft);
    }
}

// The level's effect spawner has all nine of its effects; each plays where it is asked to and
// is gone once it has played.
TEST(Level1Test, EveryEffectOfTheSpawnerPlaysAndGoesAway) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(2);
    EffectManager* effects = EffectManager::Instance();
    const std::function<void(EffectManager&, Vec3)> plays[] = {
        [](EffectManager& e, Vec3 p) { e.PlayHitFireEffect(p); },
        [](EffectManager& e, Vec3 p) { e.PlayBlinkSmokeEffect(p); },
        [](EffectManager& e, Vec3 p) { e.PlayJumpDustEffect(p); },
        [](EffectManager& e, Vec3 p) { e.PlaySwordImpactEffect(p); },
        [](EffectManager& e, Vec3 p) { e.PlayShurikenImpactEffect(p); },
        [](EffectManager& e, Vec3 p) { e.PlaySupperShurikenImpactEffect(p); },
        [](EffectManager& e, Vec3 p) { e.PlayBloodEffect(p); },
        [](EffectManager& e, Vec3 p) { e.PlayExploseFireEffect(p); },
        [](EffectManager& e, Vec3 p) { e.PlayExploseLightEffect(p); },
    };
    for (size_t i = 0; i < std::size(plays); ++i) {
        SCOPED_TRACE(i);
        std::vector<OneShotEffect*> before, during, after;
        GameObject::FindObjectsOfType<OneShotEffect>(before);
        plays[i](*effects, Vec3{10, -20, 0});
        game.Frames(1);
        GameObject::FindObjectsOfType<OneShotEffect>(during);
        ASSERT_EQ(during.size(), before.size() + 1);
        game.Frames(int(EffectPrefabs::kLifetime * 60) + 5);
        GameObject::FindObjectsOfType<OneShotEffect>(after);
        EXPECT_LE(after.size(), before.size());
    }
}

}  // namespace
