/*
 * Follows a coin from the touch that collects it to its effects on screen. The fixture loads a
 * small scene holding a GameManager, and tests slide a tagged body onto trigger pickups, run
 * frames, then look at the pickup, the counters and the ObjectPool lists. Another test on the same
 * fixture drives the EffectManager's announcement texts through their timing. The final test loads
 * a real level instead and tracks a coin's icon across the screen to the counter.
 */
#include <gtest/gtest.h>

#include "support/SceneHarness.hpp"
#include "core/GameManager.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "world/Coin.hpp"
#include "world/CoinManager.hpp"

namespace {

// A bare level: a game manager, and touchers that can be slid onto pickups.
struct CoinScene : ::testing::Test {
    void SetUp() override {
        // The harness's engine may already have a physics system, so one is added only if none is
        // found.
        if (!game.engine().GetSystem<PhysicsWorld>()) game.engine().AddSystem<PhysicsWorld>(100);
        game.engine().scenes().Register("CoinTest", [](Scene&) { GameObject::Create("GameManager")->AddComponent<GameManager>(); });
        game.Load("CoinTest");
    }

    // The tag tells the touchers apart: the one tagged PlayerCharacter collects, the one tagged
    // Enemy does not. A kinematic body does not fall, so it stays where a test puts it.
    GameObject* Toucher(const std::string& tag, Vec2 at) {
        GameObject* go = GameObject::Create(tag);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        go->AddComponent<BoxCollider2D>()->SetSize({1, 2});
        return go;
    }
    GameObject* Pickup(int earn, Vec2 at) {
        GameObject* go = GameObject::Create("CoinSilver");
        go->transform()->SetPosition(at);
        auto* col = go->AddComponent<BoxCollider2D>();
        col->SetTrigger(true);
        col->SetSize({0.6f, 0.6f});
        go->AddComponent<Coin>()->coinEarn = earn;
        return go;
    }

    SceneHarness game;
};

TEST_F(CoinScene, OnlyTheHeroCollectsAndTheShownCounterCatchesUp) {
    GameObject* a = Pickup(5, {0, 0});
    GameObject* b = Pickup(5, {3, 0});
    GameObject* c = Pickup(10, {6, 0});
    GameObject* byEnemy = Pickup(7, {20, 0});
    Toucher("Enemy", {20, 0});
    GameObject* hero = Toucher("PlayerCharacter", {-10, 0});
    // The hero waits at x = -10, clear of the pickups, while the enemy already stands on its coin.
    // An enemy pickup would thus have had its chance from the first frames on.
    game.Frames(2);

    GameManager* gm = GameManager::Instance();
    for (GameObject* coin : {a, b, c}) {
        hero->transform()->SetPosition(coin->transform()->position());
        game.Frames(3);
        EXPECT_FALSE(coin->activeSelf());  // back in the pool
    }
    // Here currentCoinDisplay holds the full total at once, 5 + 5 + 10 = 20, and currentCoinEarn
    // is the value that climbs after it. The enemy's coin would have made it 27.
    EXPECT_EQ(gm->currentCoinDisplay, 20);
    EXPECT_LT(gm->currentCoinEarn, 20);
    game.Frames(30);
    EXPECT_EQ(gm->currentCoinEarn, 20);
    EXPECT_TRUE(byEnemy->activeSelf());
    EXPECT_EQ(CoinManager::Instance()->currentCoin, 0);  // the balance is paid by the result popups
}

TEST_F(CoinScene, PickupFlashReturnsOnScheduleWhilePaused) {
    GameObject* coin = Pickup(5, {0, 0});
    GameObject* hero = Toucher("PlayerCharacter", {-10, 0});
    game.Frames(2);
    hero->transform()->SetPosition({0, 0});
    game.Frames(3);
    ASSERT_FALSE(coin->activeSelf());
    const auto& flashes = ObjectPool::Instance()->objects["FX_PickItem"];
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_TRUE(flashes[0]->activeSelf());
    Time::SetTimeScale(0);
    // At 60 frames a second this is one second and a frame. The time scale is 0, so the flash can
    // go back only if its timer ignores the pause.
    game.Frames(61);
    EXPECT_FALSE(flashes[0]->activeSelf());
}

}  // namespace

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "world/EffectManager.hpp"

namespace {
TEST_F(CoinScene, AnnouncementBlinksAndEndsTransparentAfter2point8Seconds) {
    Canvas* canvas = UiFactory::CreateCanvas("Banners", 5);
    Text* info = UiFactory::CreateText("Info", canvas->transform(), {0.5f, 0.5f}, {0, 100}, {600, 80}, "", 40);
    Text* effect = UiFactory::CreateText("Effect", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {600, 80}, "", 60);
    effect->SetAlpha(0);
    EffectManager* fx = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    // Both texts are handed over before the first Show call, which works on them.
    fx->textInfo = info;
    fx->textEffect = effect;
    fx->ShowTextEffect("BOSS");
    fx->ShowTextInfo("Find the key");
    // Half a second and a frame, by which time both texts have grown to full scale.
    game.Frames(31);
    EXPECT_EQ(effect->text(), "BOSS");
    EXPECT_NEAR(effect->transform()->localScale().x, 1.f, 1e-3);
    EXPECT_NEAR(info->transform()->localScale().x, 1.f, 1e-3);
    EXPECT_NEAR(info->color().a, 1.f, 1e-3);
    game.Frames(6);  // into the first blink: fading to 0
    EXPECT_LT(effect->color().a, 1.f);
    // 31 + 6 + 132 = 169 frames, or about 2.82 s.
    game.Frames(132);  // 2.8 s from the start, and a frame
    EXPECT_NEAR(effect->color().a, 0.f, 1e-3);
    // The text ends invisible through its alpha alone; its object is not switched off.
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    fx->HideTextInfo();
    game.Frames(31);
    EXPECT_NEAR(info->color().a, 0.f, 1e-3);
}
}  // namespace

#include "engine/input/VirtualButtons.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
// In a real level the icon of each collected coin starts where the coin was on screen and flies
// home to the coin counter in a second, then goes back to the pool.
TEST(CoinIconFlight, IconsFlyFromThePickupToTheCounter) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    VirtualButtons::Press("right");
    // Held by reference so that the loop below sees the list fill up; a copy would stay empty. The
    // loop stops at the first icon, or after two seconds without one.
    auto& icons = ObjectPool::Instance()->objects["CoinSilverUI"];
    for (int i = 0; i < 120 && icons.empty(); ++i) game.Frames(1);
    VirtualButtons::Release("right");
    ASSERT_FALSE(icons.empty());
    GameObject* icon = icons.front().Get();
    ASSERT_TRUE(icon && icon->activeSelf());
    EXPECT_EQ(icon->transform()->parent()->gameObject()->name(), "CoinGUI");
    auto* counter = GameObject::Find("CoinGUI")->GetComponent<RectTransform>();
    game.Frames(1);
    const Vec2 start = icon->GetComponent<RectTransform>()->screenCenter();
    EXPECT_GT((start - counter->screenCenter()).Length(), 150.f);  // from down by the hero
    // With the frame before it, 51 frames or 0.85 s of the one-second flight have passed, so the
    // icon should have less than half the distance left.
    game.Frames(50);
    const Vec2 late = icon->GetComponent<RectTransform>()->screenCenter();
    EXPECT_LT((late - counter->screenCenter()).Length(), (start - counter->screenCenter()).Length() * 0.5f);
    // 66 frames in all, 1.1 s, which leaves a margin past the end of the flight for the icon to be
    // switched off.
    game.Frames(15);
    EXPECT_FALSE(icon->activeSelf());
}
}  // namespace
