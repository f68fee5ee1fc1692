#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "support/SceneHarness.hpp"
#include "support/TestMap.hpp"
#include "world/LevelBackdrop.hpp"
#include "world/LevelMap.hpp"
#include "world/LevelTheme.hpp"

namespace {
TestMap GroundOnly(const std::string& theme) {
    TestMap m;
    m.MapProps({{"theme", theme}});
    m.Rect("Terrain", -20, -1, 60, 0);
    m.Spawn(0, 0);
    return m;
}
}  // namespace

TEST(LevelTheme, AnUnknownWorldStopsTheMapCheckAndNamesTheKnownOnes) {
    TiledMap map;
    std::string error;
    ASSERT_TRUE(TiledMap::Parse(GroundOnly("forrest").Json(), "typo.tmj", map, error)) << error;
    EXPECT_FALSE(LevelMap::Check(map, error));
    EXPECT_NE(error.find("typo.tmj"), std::string::npos) << error;
    EXPECT_NE(error.find("'theme'"), std::string::npos) << error;
    EXPECT_NE(error.find("'forrest'"), std::string::npos) << error;
    EXPECT_NE(error.find("forest"), std::string::npos) << error;
}

// Every world dresses the ground in its own colours and hangs a sky behind it.
TEST(LevelTheme, EveryRegisteredWorldPaintsItsGroundAndBuildsItsBackdrop) {
    ASSERT_TRUE(LevelThemes::Has("forest"));
    for (const std::string& name : LevelThemes::Names()) {
        SCOPED_TRACE(name);
        const LevelTheme& theme = LevelThemes::Find(name);
        ASSERT_TRUE(theme.backdrop);
        SceneHarness game(5);
        std::string error;
        bool ok = false;
        LevelMap::Result level;
        game.engine().scenes().Register("World", [&](Scene&) {
            TiledMap map;
            ok = TiledMap::Parse(GroundOnly(name).Json(), "world.tmj", map, error) && LevelMap::Check(map, error) &&
                 LevelMap::Build(map, level, error);
            if (ok) LevelBackdrop::Build(name, level.spawn, 80);
        });
        ASSERT_TRUE(game.Load("World"));
        ASSERT_TRUE(ok) << error;
        GameObject* ground = level.objects.begin()->second.Get();
        ASSERT_NE(ground, nullptr);
        auto* shape = ground->GetComponent<ShapeRenderer>();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->outlineColor, theme.ground.outline);
        EXPECT_NE(GameObject::Find("Sky"), nullptr);
    }
}

// A world's weather draws from its own stream: hanging it on the camera must not shift the game's
// seeded draws, or replays would depend on the look of a level.
TEST(LevelTheme, AtmosphereLeavesTheGamesRandomStreamAlone) {
    for (const std::string& name : LevelThemes::Names()) {
        const LevelTheme& theme = LevelThemes::Find(name);
        if (!theme.atmosphere) continue;
        SCOPED_TRACE(name);
        SceneHarness game(7);
        game.engine().scenes().Register("Weather", [&](Scene&) {
            GameObject* camera = GameObject::Create("Main Camera");
            theme.atmosphere(camera);
        });
        ASSERT_TRUE(game.Load("Weather"));
        game.Frames(30);
        const uint64_t after = Random::StateHash();
        Random::InitState(7);
        EXPECT_EQ(after, Random::StateHash());
    }
}
