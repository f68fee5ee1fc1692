/*
 * Checks how ordinary enemies get from a level map into the game. One test writes a map with an
 * object of each kind, builds it inside a registered scene and compares the resulting components
 * with the map's properties or the kind's defaults. The other parses maps with a single bad
 * property and expects the registry's check to refuse it with a message that names the property.
 * Parsing comes before building or checking in both, since those steps work on the parsed map.
 */
#include <gtest/gtest.h>

#include "enemies/OrdinaryMonster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "support/SceneHarness.hpp"
#include "support/TestMap.hpp"
#include "world/EntityRegistry.hpp"
#include "world/LevelMap.hpp"
#include "world/LevelScripting.hpp"

namespace {

// One map object and what should come of it. Properties left out of props are expected at the
// kind's default, so the Troll row with no properties lists only defaults.
struct Placed {
    const char* type;
    float x0, y0, x1, y1;  // the object's rectangle
    TestMap::Props props;
    // Walkers stand at the middle of the rectangle's bottom edge, while the bird hangs at its
    // centre: 22 to 23 by 2 to 3 gives {22.5, 2.5}.
    Vec2 stands;           // where the enemy's root ends up
    float maxHP, detect;
    CoinType coin;
};

TEST(OrdinaryEnemyKinds, LevelsPlaceEachKindWithItsPropertiesOrDefaults) {
    SceneHarness game(3);
    const Placed placed[] = {
        {"Skeleton", 4, 0, 5, 2.5f, {{"maxHP", 70}, {"distanceLeft", 2}, {"coinType", "Golden"}}, {4.5f, 0}, 70, 8,
         CoinType::Golden},
        {"Troll", 10, 0, 11, 3, {}, {10.5f, 0}, 50, 11, CoinType::Silver},
        {"DemonTree", 16, 0, 18, 3.5f, {{"detectDistance", 6}}, {17, 0}, 60, 6, CoinType::Silver},
        {"DemonBird", 22, 2, 23, 3, {{"distanceTop", 0.5f}}, {22.5f, 2.5f}, 30, 10, CoinType::Silver},
    };
    TestMap m;
    m.Rect("Terrain", -20, -1, 60, 0);
    m.Spawn(0, 0);
    std::vector<int> ids;
    // The returned id is the key under which the built object is later found in level.objects.
    for (const Placed& p : placed) ids.push_back(m.Rect(p.type, p.x0, p.y0, p.x1, p.y1, p.props, p.type));
    LevelMap::Result level;
    std::string error;
    bool ok = false;
    // The build runs while the scene loads, so that its objects belong to that scene. The results
    // go into variables captured by reference that outlive the load, and the chain stops at the
    // first failing step, leaving its reason in error.
    game.engine().scenes().Register("Placed", [&](Scene&) {
        TiledMap map;
        ok = TiledMap::Parse(m.Json(), "placed.tmj", map, error) && LevelMap::Build(map, level, error) &&
             LevelScripting::Build(map, level, error);
    });
    ASSERT_TRUE(game.Load("Placed"));
    ASSERT_TRUE(ok) << error;
    for (size_t i = 0; i < ids.size(); ++i) {
        GameObject* go = level.objects.at(ids[i]).Get();
        ASSERT_NE(go, nullptr) << placed[i].type;
        auto* enemy = go->GetComponent<OrdinaryMonster>();
        ASSERT_NE(enemy, nullptr) << placed[i].type;
        EXPECT_EQ(enemy->KindName(), placed[i].type);
        EXPECT_NEAR(go->transform()->position().x, placed[i].stands.x, 1e-3f) << placed[i].type;
        EXPECT_NEAR(go->transform()->position().y, placed[i].stands.y, 1e-3f) << placed[i].type;
        EXPECT_FLOAT_EQ(enemy->maxHP, placed[i].maxHP) << placed[i].type;
        EXPECT_FLOAT_EQ(enemy->detectDistance, placed[i].detect) << placed[i].type;
        EXPECT_EQ(enemy->coinType, placed[i].coin) << placed[i].type;
    }
    EXPECT_FLOAT_EQ(level.objects.at(ids[0])->GetComponent<Monster>()->distanceLeft, 2);
    EXPECT_FLOAT_EQ(level.objects.at(ids[3])->GetComponent<Monster>()->distanceTop, 0.5f);
}

TEST(OrdinaryEnemyKinds, BadValuesAreRejectedNamingTheProperty) {
    const std::pair<TestMap::Props, const char*> cases[] = {
        {{{"maxHP", 0}}, "maxHP"},
        {{{"speed", -1}}, "speed"},
        {{{"distanceRight", -2}}, "distanceRight"},
        {{{"coinType", "Ruby"}}, "coinType"},
        {{{"maxHP", "tough"}}, "maxHP"},
    };
    for (const auto& [props, property] : cases) {
        TestMap m;
        m.Rect("Skeleton", 0, 0, 1, 2, props);
        TiledMap map;
        std::string error;
        // A bad value still parses, because it is judged only when the object is checked against
        // its kind.
        ASSERT_TRUE(TiledMap::Parse(m.Json(), "bad.tmj", map, error)) << error;
        EXPECT_FALSE(EntityRegistry::Check(map, map.objects[0], error)) << property;
        // Looking for the property's name makes sure the refusal came from the intended value.
        EXPECT_NE(error.find(property), std::string::npos) << error;
    }
}

}  // namespace
