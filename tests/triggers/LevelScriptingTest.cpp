/*
 * Turns maps written in code into running scenes, then checks what the map objects become and
 * which events hide or release others. Load() registers and loads the scene and leaves the outcome
 * in a Built, whose ok flag the tests check before they look objects up by id with Obj(). After a
 * kill or a move of the hero, a few frames run so the scripting can react before the next check.
 */
#include <gtest/gtest.h>

#include "core/GameManager.hpp"
#include "enemies/ChumController.hpp"
#include "enemies/TrapSpikeController.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "player/HeroBuilder.hpp"
#include "support/SceneHarness.hpp"
#include "support/TestMap.hpp"
#include "world/BossTrigger.hpp"
#include "world/LevelMap.hpp"
#include "world/LevelScripting.hpp"
#include "world/MapController.hpp"

namespace {

// ok starts false, so a scene callback that never ran counts as a failed build.
struct Built {
    LevelMap::Result level;
    std::string error;
    bool ok = false;
};

// Builds `map` as a level scene: terrain and hero by the level map, the rest by the scripting.
void Load(SceneHarness& game, const TestMap& map, Built& out) {
    // map and out are captured by reference, so both must still be alive whenever this scene is
    // loaded.
    game.engine().scenes().Register("ScriptedMap", [&map, &out](Scene&) {
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        TiledMap tiled;
        out.ok = TiledMap::Parse(map.Json(), "scripted.tmj", tiled, out.error) &&
                 LevelMap::Build(tiled, out.level, out.error) && LevelScripting::Build(tiled, out.level, out.error);
        // The spawn point comes from the build, so a failed one gets no hero. The scene still
        // loads, which lets the wrong-boss test read the error.
        if (out.ok) HeroBuilder::Build(out.level.spawn);
    });
    ASSERT_TRUE(game.Load("ScriptedMap"));
}

GameObject* Obj(const Built& b, int id) { return b.level.objects.at(id).Get(); }

TEST(LevelScripting, MapObjectsBecomeTrapsPotsAndConditionLists) {
    SceneHarness game(3);
    TestMap map;
    map.Rect("Terrain", -20, -1, 60, 0);
    map.Spawn(0, 0);
    const int pot = map.Rect("Chum", 5, 0, 6, 1.2f, {{"maxHP", 12}});
    const int spikes = map.Rect("SpikeTrap", 10, 0, 12, 0.5f);
    const int barrier = map.Rect("Barrier", 20, 0, 21, 4, {{"guard1", TestMap::Ref(pot)}});
    const int hidden = map.Rect("Chum", 30, 0, 31, 1.2f);
    const int zone = map.Rect("MonsterZone", 26, 0, 28, 3, {{"monster1", TestMap::Ref(hidden)}});
    const int bridge = map.Rect("Chum", 40, 0, 41, 1);
    // The pot guards both the barrier and this reveal, so a single kill has to set off both.
    map.Rect("Reveal", 0, 5, 1, 6, {{"object1", TestMap::Ref(bridge)}, {"guard1", TestMap::Ref(pot)}});
    const int zoneBoss = map.Rect("BossZone", 45, 0, 46, 3, {{"bossType", "Necro"}});
    Built b;
    Load(game, map, b);
    ASSERT_TRUE(b.ok) << b.error;
    game.Frames(2);

    EXPECT_NE(Obj(b, pot)->GetComponent<ChumController>(), nullptr);
    EXPECT_EQ(Obj(b, pot)->GetComponent<ChumController>()->currentHP, 12);
    EXPECT_NE(Obj(b, spikes)->GetComponent<TrapSpikeController>(), nullptr);
    EXPECT_FALSE(Obj(b, hidden)->activeSelf());
    EXPECT_FALSE(Obj(b, bridge)->activeSelf());
    EXPECT_NE(Obj(b, zone)->GetComponent<Collider2D>(), nullptr);
    EXPECT_EQ(Obj(b, zoneBoss)->GetComponent<BossTrigger>()->type, BossType::Necro);
    auto* mc = GameObject::FindObjectOfType<MapController>();
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(mc->triggers.size(), 1u);
    EXPECT_EQ(mc->movingTriggers.size(), 1u);

    Obj(b, pot)->GetComponent<ChumController>()->KillMonster();
    game.Frames(2);
    EXPECT_TRUE(Obj(b, bridge)->activeSelf());
    // The collider checked here sits on the barrier's first child, not on the object its id leads
    // to.
    Collider2D* wall = Obj(b, barrier)->transform()->GetChild(0)->gameObject()->GetComponent<Collider2D>();
    EXPECT_FALSE(wall->enabled());
}

TEST(LevelScripting, AWrongBossTypeIsAnErrorNamingTheObject) {
    SceneHarness game(3);
    TestMap map;
    map.Rect("Terrain", -20, -1, 60, 0);
    map.Spawn(0, 0);
    map.Rect("BossZone", 45, 0, 46, 3, {{"bossType", "Dragon"}});
    Built b;
    Load(game, map, b);
    EXPECT_FALSE(b.ok);
    // The message has to name the offending property; the rest of its wording is free.
    EXPECT_NE(b.error.find("bossType"), std::string::npos) << b.error;
}

}  // namespace

namespace {

TEST(LevelScripting, ZonesAndWavesFromTheMapHideAndRelease) {
    SceneHarness game(3);
    TestMap map;
    map.Rect("Terrain", -20, -1, 60, 0);
    map.Spawn(0, 0);
    const int guard = map.Rect("Chum", 5, 0, 6, 1.2f);
    const int second = map.Rect("Chum", 7, 0, 8, 1.2f);
    const int third = map.Rect("Chum", 9, 0, 10, 1.2f);
    const int ambush = map.Rect("Chum", 30, 0, 31, 1.2f);
    // monster2 comes ahead of monster1 here, so the scripting cannot count on properties arriving
    // in number order.
    map.Rect("Wave", 0, 5, 1, 6, {{"guard1", TestMap::Ref(guard)}, {"monster2", TestMap::Ref(third)},
                                  {"monster1", TestMap::Ref(second)}});
    map.Rect("MonsterZone", 20, 0, 22, 3, {{"monster1", TestMap::Ref(ambush)}});
    Built b;
    Load(game, map, b);
    ASSERT_TRUE(b.ok) << b.error;
    game.Frames(2);
    for (int id : {second, third, ambush}) EXPECT_FALSE(Obj(b, id)->activeSelf()) << id;
    Obj(b, guard)->GetComponent<ChumController>()->KillMonster();
    game.Frames(2);
    EXPECT_TRUE(Obj(b, second)->activeSelf());
    EXPECT_TRUE(Obj(b, third)->activeSelf());
    // The ambush pot belongs to the zone, not the wave, so the guard's death must leave it hidden.
    EXPECT_FALSE(Obj(b, ambush)->activeSelf());
    // x 21 lies within the zone's span of 20 to 22, and 1.3 is standing height on ground at y 0.
    GameObject::FindWithTag("PlayerCharacter")->GetComponent<Rigidbody2D>()->SetPosition({21, 1.3f});
    game.Frames(3);
    EXPECT_TRUE(Obj(b, ambush)->activeSelf());
}

}  // namespace
