/*
 * Builds small levels in which a Reveal or a Wave holds something back, and checks the held object
 * before and after its guard dies. Each test adds shapes to map, stores the guard's id in guard
 * and then calls Build(), which loads the map as a scene; Obj() finds the built objects by the ids
 * the map gave out. PutHero() moves the hero to the spot in question and KillGuard() sets off the
 * release.
 */
#include <gtest/gtest.h>

#include "core/GameManager.hpp"
#include "enemies/ChumController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Renderable.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "player/HeroBuilder.hpp"
#include "support/SceneHarness.hpp"
#include "support/TestMap.hpp"
#include "world/LevelMap.hpp"
#include "world/LevelScripting.hpp"

namespace {
// Objects a level keeps hidden until its scripting shows them do nothing before then.
class HiddenObjects : public ::testing::Test {
protected:
    HiddenObjects() : game(3) {}

    // Shapes added to the map after this call never reach the level. The order of the && chain
    // matters too: the scripting works on the level that LevelMap::Build has just filled.
    void Build() {
        game.engine().scenes().Register("Hidden", [this](Scene&) {
            GameObject::Create("GameManager")->AddComponent<GameManager>();
            TiledMap tiled;
            std::string error;
            ok = TiledMap::Parse(map.Json(), "hidden.tmj", tiled, error) && LevelMap::Build(tiled, level, error) &&
                 LevelScripting::Build(tiled, level, error);
            ASSERT_TRUE(ok) << error;
            HeroBuilder::Build(level.spawn);
        });
        ASSERT_TRUE(game.Load("Hidden"));
        game.Frames(2);
    }
    GameObject* Obj(int id) const { return level.objects.at(id).Get(); }
    Rigidbody2D* Hero() const { return GameObject::FindWithTag("PlayerCharacter")->GetComponent<Rigidbody2D>(); }
    void PutHero(Vec2 feet) {
        // The body's position is 1.3 above the feet: feet at y 5 put it at 6.3, the height the
        // platform test expects.
        Hero()->SetPosition({feet.x, feet.y + 1.3f});
        // Speed left from an earlier fall would otherwise carry over to the new spot.
        Hero()->SetVelocity({0, 0});
    }
    int Earned() const { return GameManager::Instance()->currentCoinDisplay; }
    // Renderers under `go` that would draw.
    static int Drawn(GameObject* go) {
        int n = 0;
        std::vector<Renderable*> all;
        go->GetComponentsInChildren(all, true);
        // A renderer can be enabled while an inactive parent hides it, so both are checked.
        for (Renderable* r : all)
            if (r->enabled() && r->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
    void KillGuard() {
        Obj(guard)->GetComponent<ChumController>()->KillMonster();
        game.Frames(3);
    }

    SceneHarness game;
    TestMap map;
    LevelMap::Result level;
    bool ok = false;
    int guard = 0;
};

TEST_F(HiddenObjects, APickupBehindARevealIsNeitherDrawnNorTakenUntilItsGuardFalls) {
    map.Rect("Terrain", -20, -1, 60, 0);
    map.Spawn(0, 0);
    guard = map.Rect("Chum", 30, 0, 31, 1.2f);
    const int coin = map.Rect("CoinGolden", 4.5f, 0.5f, 5.5f, 1.5f);
    map.Rect("Reveal", 0, 8, 1, 9, {{"object1", TestMap::Ref(coin)}, {"guard1", TestMap::Ref(guard)}});
    Build();
    EXPECT_EQ(Drawn(Obj(coin)), 0);
    PutHero({5, 0});
    game.Frames(30);
    EXPECT_EQ(Earned(), 0) << "taken while hidden";

    // Off the coin before the reveal, so that it can be seen drawn before it is taken.
    PutHero({-5, 0});
    KillGuard();
    EXPECT_GT(Drawn(Obj(coin)), 0);
    PutHero({5, 0});
    game.Frames(30);
    EXPECT_GT(Earned(), 0) << "not taken once shown";
}

TEST_F(HiddenObjects, AHiddenPlatformHoldsNothingUntilItIsRevealed) {
    // The ground stops at x 3, so only the bridge, at x 8 to 12, could catch the hero there.
    map.Rect("Terrain", -20, -1, 3, 0);
    map.Spawn(0, 0);
    guard = map.Rect("Chum", -10, 0, -9, 1.2f);
    const int bridge = map.Rect("Terrain", 8, 4, 12, 5);
    map.Rect("Reveal", 0, 8, 1, 9, {{"object1", TestMap::Ref(bridge)}, {"guard1", TestMap::Ref(guard)}});
    Build();
    EXPECT_EQ(Drawn(Obj(bridge)), 0);
    EXPECT_FALSE(Physics2D::OverlapPoint({10, 4.5f})) << "solid while hidden";
    PutHero({10, 6});
    game.Frames(60);
    // Standing on the bridge would leave the body near 6.3, so a height below 3 means it fell
    // past.
    EXPECT_LT(Hero()->position().y, 3.f) << "the hero stood on a hidden platform";

    KillGuard();
    EXPECT_GT(Drawn(Obj(bridge)), 0);
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 4.5f}));
    PutHero({10, 6});
    game.Frames(60);
    EXPECT_NEAR(Hero()->position().y, 5 + 1.3f, 0.1f);
}

TEST_F(HiddenObjects, AHiddenWaveCanBeNeitherSeenNorHitUntilItIsReleased) {
    map.Rect("Terrain", -20, -1, 60, 0);
    map.Spawn(0, 0);
    guard = map.Rect("Chum", -10, 0, -9, 1.2f);
    const int pot = map.Rect("Chum", 6, 0, 7, 1.2f);
    map.Rect("Wave", 0, 8, 1, 9, {{"guard1", TestMap::Ref(guard)}, {"monster1", TestMap::Ref(pot)}});
    Build();
    EXPECT_EQ(Drawn(Obj(pot)), 0);
    EXPECT_FALSE(Physics2D::OverlapPoint({6.5f, 0.5f}, Physics2D::AllLayers, true)) << "its trigger is live while hidden";
    PutHero({6.5f, 0});
    game.Frames(10);
    // The hero was put inside the pot's rectangle for 10 frames, and none of that may cost it
    // health.
    EXPECT_EQ(Obj(pot)->GetComponent<ChumController>()->currentHP, 30.f);

    KillGuard();
    EXPECT_GT(Drawn(Obj(pot)), 0);
    EXPECT_TRUE(Physics2D::OverlapPoint({6.5f, 0.5f}, Physics2D::AllLayers, true));
}
}  // namespace
