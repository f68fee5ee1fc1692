/*
 * Tests a Tiled map's way from JSON text to a running scene. TiledMap::Parse turns the text into a
 * flat object list, and LevelMap::Build turns that list into colliders, platforms, areas and
 * entities plus a Result with counts and the spawn point. MapScene::Check is tried on map files on
 * disk. Failure tests use tables of small broken maps and look for fragments of the error text, so
 * wording may change as long as the map, object or property is still named. The LevelBuild tests
 * also need a live Engine with physics, because they query colliders and look up game objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "scenes/MapScene.hpp"
#include "support/TestMap.hpp"
#include "world/LevelMap.hpp"
#include "world/MovingPlatformPath.hpp"
#include "world/TiledEntity.hpp"

namespace {
// Puts the given objects into a 10x10 map with one object layer. `extra` lands in front of
// "layers", so anything passed there must end with its own comma. With `objects` empty the layer
// holds an empty list and the map still parses as JSON.
std::string Wrap(const std::string& objects, const std::string& extra = "") {
    return R"({"orientation":"orthogonal","width":10,"height":10,"tilewidth":32,"tileheight":32,)" + extra +
           R"("layers":[{"name":"L","type":"objectgroup","objects":[)" + objects + "]}]}";
}
// Added to broken maps so that the missing spawn point isn't the error they report. Its id 99
// stays clear of the ids in those cases, since a duplicate would already fail in Parse.
const std::string kSpawn = R"({"id":99,"type":"SpawnPoint","x":0,"y":0,"point":true})";

// The object layer sits inside a group and is followed by a tile layer. Three objects in the
// result show that groups are flattened and tile layers add nothing, and the first object takes
// the name of its direct layer, not of the group.
TEST(TiledMap, ReadsObjectsTypesPropertiesAndReferences) {
    const std::string text = R"({"orientation":"orthogonal","width":10,"height":10,"tilewidth":32,"tileheight":32,
      "properties":[{"name":"pixelsPerUnit","type":"float","value":16}],
      "layers":[{"name":"G","type":"group","layers":[{"name":"Inner","type":"objectgroup","objects":[
        {"id":1,"name":"a","type":"Terrain","x":32,"y":64,"width":32,"height":16},
        {"id":2,"name":"b","class":"Crate","x":0,"y":0,"width":16,"height":16,
         "properties":[{"name":"hp","type":"int","value":3},{"name":"link","type":"object","value":1},
                       {"name":"tint","type":"color","value":"#ff00ff00"},{"name":"heavy","type":"bool","value":true}]},
        {"id":3,"x":0,"y":0,"polyline":[{"x":0,"y":0},{"x":16,"y":-16}]}]}]},
        {"name":"tiles","type":"tilelayer","data":[]}]})";
    TiledMap map;
    std::string error;
    ASSERT_TRUE(TiledMap::Parse(text, "m.tmj", map, error)) << error;
    EXPECT_EQ(map.pixelsPerUnit, 16.f);
    ASSERT_EQ(map.objects.size(), 3u);
    EXPECT_EQ(map.objects[0].layer, "Inner");
    EXPECT_EQ(map.objects[1].type, "Crate");  // `class` counts as the type
    // The pixel centre is (32 + 32/2, 64 + 16/2) = (48, 72). Divided by 16 pixels per unit that is
    // (3, 4.5), and y turns negative because Tiled counts y downwards while the world counts it
    // upwards.
    const Vec2 c = map.WorldCenter(map.objects[0]);
    EXPECT_FLOAT_EQ(c.x, 3.f);
    EXPECT_FLOAT_EQ(c.y, -4.5f);
    int hp = 0;
    bool heavy = false;
    std::string tint;
    const TiledObject* link = nullptr;
    EXPECT_TRUE(map.GetInt(map.objects[1], "hp", hp, error));
    EXPECT_TRUE(map.GetBool(map.objects[1], "heavy", heavy, error));
    EXPECT_TRUE(map.GetString(map.objects[1], "tint", tint, error));
    EXPECT_TRUE(map.GetObjectRef(map.objects[1], "link", link, error));
    EXPECT_EQ(hp, 3);
    EXPECT_TRUE(heavy);
    EXPECT_EQ(tint, "#ff00ff00");
    EXPECT_EQ(link->id, 1);
    EXPECT_EQ(map.WorldPoints(map.objects[2]).size(), 2u);
    // An absent optional property counts as success and leaves the output alone, so callers put
    // their default in the variable before the call.
    float missing = 7;
    EXPECT_TRUE(map.GetFloat(map.objects[1], "nothing", missing, error));
    EXPECT_EQ(missing, 7.f);
    // The last argument makes the property required, so the same lookup now fails and the message
    // names the object's id, type and name.
    EXPECT_FALSE(map.GetFloat(map.objects[1], "nothing", missing, error, true));
    EXPECT_NE(error.find("object 2 (Crate 'b'), property 'nothing'"), std::string::npos) << error;
}

// A broken map gives one clear line naming the map, the object and the property.
TEST(TiledMap, BrokenMapsGiveClearErrors) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;  // parts of the message
    };
    const std::string path = R"({"id":5,"x":0,"y":0,"polyline":[{"x":0,"y":0},{"x":64,"y":0}]})";
    // Each row has to fail in Parse itself, before any level rules apply. A value that contradicts
    // its declared type is caught here: "hp" is declared int but holds "lots". The broken polygon
    // has a point without y, and a pixelsPerUnit of 0 is refused because positions are divided by
    // it.
    const Case cases[] = {
        {"not JSON", "{\"layers\": [", {"bad.tmj", "not a JSON map"}},
        {"no layers", R"({"orientation":"orthogonal"})", {"bad.tmj", "no layer list"}},
        {"isometric", R"({"orientation":"isometric","layers":[]})", {"only orthogonal", "isometric"}},
        {"object without id", Wrap(R"({"type":"Terrain","x":0,"y":0})"), {"has no id"}},
        {"duplicate id", Wrap(R"({"id":1,"x":0,"y":0},{"id":1,"x":0,"y":0})"), {"object 1", "used twice"}},
        {"bad coordinate", Wrap(R"({"id":4,"x":"left","y":0})"), {"object 4", "property 'x'", "number"}},
        {"property of the wrong kind",
         Wrap(R"({"id":3,"type":"Crate","x":0,"y":0,"properties":[{"name":"hp","type":"int","value":"lots"}]})"),
         {"object 3", "property 'hp'", "number"}},
        {"broken points", Wrap(R"({"id":6,"x":0,"y":0,"polygon":[{"x":0}]})"), {"object 6", "property 'polygon'"}},
        {"bad pixelsPerUnit", Wrap("", R"("properties":[{"name":"pixelsPerUnit","type":"float","value":0}],)"),
         {"pixelsPerUnit"}},
    };
    for (const Case& c : cases) {
        TiledMap map;
        std::string error;
        EXPECT_FALSE(TiledMap::Parse(c.text, "bad.tmj", map, error)) << c.name;
        for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
    }
}

// These maps are well formed as Tiled data but break the rules of a level, so Parse must accept
// them and Build must refuse them. No engine or scene exists here, and Build gets false as its
// last argument, which the LevelBuild tests leave out.
TEST(LevelMap, MalformedLevelObjectsGiveClearErrors) {
    struct Case {
        const char* name;
        std::string objects;
        std::vector<std::string> expected;
    };
    const std::string path = R"({"id":5,"x":0,"y":0,"polyline":[{"x":0,"y":0},{"x":64,"y":0}]})";
    // Apart from the first row, every row includes kSpawn, which leaves one fault per map.
    // References to ids 42 and 77 get through Parse and are only resolved in Build. The text speed
    // also passes Parse, since it is declared as a string, and fails once Build wants a number.
    // The terrain polygon is a bow tie whose edges cross at (16, 16). The ladder is 32 pixels, or
    // 1 unit, high, so a topHeight of 2 can't fit.
    const Case cases[] = {
        {"no spawn point", R"({"id":1,"type":"Terrain","x":0,"y":0,"width":32,"height":32})",
         {"bad.tmj", "no spawn point", "SpawnPoint"}},
        {"moving platform without speed",
         path + R"(,{"id":7,"type":"MovingPlatform","x":0,"y":0,"width":64,"height":16,
                  "properties":[{"name":"path","type":"object","value":5}]},)" + kSpawn,
         {"object 7 (MovingPlatform)", "property 'speed'", "required"}},
        {"speed given as text",
         path + R"(,{"id":7,"type":"MovingPlatform","x":0,"y":0,"width":64,"height":16,
                  "properties":[{"name":"path","type":"object","value":5},{"name":"speed","type":"string","value":"fast"}]},)" + kSpawn,
         {"object 7", "property 'speed'", "expected a number"}},
        {"path to a missing object",
         R"({"id":7,"type":"MovingPlatform","x":0,"y":0,"width":64,"height":16,
             "properties":[{"name":"path","type":"object","value":42},{"name":"speed","type":"float","value":1}]},)" + kSpawn,
         {"object 7", "property 'path'", "object 42"}},
        {"path that is not a line",
         R"({"id":5,"x":0,"y":0,"width":10,"height":10},{"id":7,"type":"MovingPlatform","x":0,"y":0,"width":64,"height":16,
             "properties":[{"name":"path","type":"object","value":5},{"name":"speed","type":"float","value":1}]},)" + kSpawn,
         {"object 7", "property 'path'", "polyline"}},
        {"zero speed",
         path + R"(,{"id":7,"type":"MovingPlatform","x":0,"y":0,"width":64,"height":16,
                  "properties":[{"name":"path","type":"object","value":5},{"name":"speed","type":"float","value":0}]},)" + kSpawn,
         {"object 7", "property 'speed'", "above 0"}},
        {"self-crossing terrain",
         R"({"id":8,"type":"Terrain","x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":32,"y":32},{"x":32,"y":0},{"x":0,"y":32}]},)" + kSpawn,
         {"object 8 (Terrain)", "property 'polygon'", "simple"}},
        {"ellipse terrain", R"({"id":9,"type":"Terrain","x":0,"y":0,"width":32,"height":32,"ellipse":true},)" + kSpawn,
         {"object 9", "ellipses"}},
        {"terrain without size", R"({"id":10,"type":"Terrain","x":0,"y":0,"width":0,"height":32},)" + kSpawn,
         {"object 10", "width"}},
        {"ladder zones larger than the ladder",
         R"({"id":11,"type":"Ladder","x":0,"y":0,"width":32,"height":32,
             "properties":[{"name":"topHeight","type":"float","value":2}]},)" + kSpawn,
         {"object 11 (Ladder)", "property 'topHeight'"}},
        {"entity reference to nothing",
         R"({"id":12,"type":"Switch","x":0,"y":0,"properties":[{"name":"door","type":"object","value":77}]},)" + kSpawn,
         {"object 12 (Switch)", "property 'door'", "object 77"}},
        {"one-way arc out of range",
         R"({"id":13,"type":"OneWayPlatform","x":0,"y":0,"width":32,"height":8,
             "properties":[{"name":"surfaceArc","type":"float","value":400}]},)" + kSpawn,
         {"object 13", "property 'surfaceArc'"}},
    };
    for (const Case& c : cases) {
        TiledMap map;
        std::string error;
        // ASSERT rather than EXPECT: if Parse failed, its own message would be in `error` and the
        // checks on Build's message would mean nothing.
        ASSERT_TRUE(TiledMap::Parse(Wrap(c.objects), "bad.tmj", map, error)) << c.name << ": " << error;
        LevelMap::Result result;
        EXPECT_FALSE(LevelMap::Build(map, result, error, false)) << c.name;
        for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
    }
}

// Gives each test a fresh engine, so scenes and colliders from one test can't affect the next.
// Physics is added before the test body loads a scene, as Build creates colliders during that
// load.
class LevelBuild : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        engine->AddSystem<PhysicsWorld>(100);
    }
    void TearDown() override { engine.reset(); }
    std::unique_ptr<Engine> engine;
};

// TestMap numbers objects from 1 in the order they are added, polyline included, and the lookups
// below depend on it: the platform is 5, the door 9 and the switch 10. Adding an object earlier in
// the list shifts these names and the index objects[4].
TEST_F(LevelBuild, BuildsGeometryAreasPlatformsAndEntities) {
    TestMap m;
    m.Rect("Terrain", 0, -1, 10, 0);
    m.Poly("Terrain", {{10, 0}, {14, 2}, {14, 0}});
    m.Rect("OneWayPlatform", 2, 3, 5, 3.2f);
    const int path = m.Polyline({{0, 5}, {4, 5}, {4, 8}});
    m.Rect("MovingPlatform", 20, 5, 22, 5.5f, {{"path", TestMap::Ref(path)}, {"speed", 2.0}});
    m.Rect("Ladder", 6, 0, 7, 4);
    m.Rect("FreedomArea", 30, 0, 32, 2);
    m.Rect("RestrictedArea", 40, 0, 50, 10, {{"disableTop", true}});
    const int door = m.Rect("Door", 60, 0, 61, 3);
    m.Rect("Switch", 55, 0, 56, 1, {{"door", TestMap::Ref(door)}, {"delay", 1.5}});
    m.Spawn(1, 0);
    TiledMap map;
    std::string error;
    ASSERT_TRUE(TiledMap::Parse(m.Json(), "t.tmj", map, error)) << error;
    LevelMap::Result r;
    // Build runs inside the scene's load callback, so `r` is filled only once LoadScene has run
    // it. ASSERT_TRUE returns without a value, which is why the lambda must return void, and it
    // leaves only the lambda.
    engine->scenes().Register("T", [&](Scene&) { ASSERT_TRUE(LevelMap::Build(map, r, error)) << error; });
    engine->scenes().LoadScene("T");
    // Solids are the rectangle and the slope; areas are the ladder, the freedom area and the
    // restricted area; entities are the door and the switch. The polyline is only a path and adds
    // to no count.
    EXPECT_EQ(r.solids, 2);
    EXPECT_EQ(r.oneWays, 1);
    EXPECT_EQ(r.movingPlatforms, 1);
    EXPECT_EQ(r.areas, 3);
    EXPECT_EQ(r.entities, 2);
    EXPECT_FLOAT_EQ(r.spawn.x, 1.f);
    EXPECT_FLOAT_EQ(r.spawn.y, 0.f);
    // The slope is solid where it should be.
    const RaycastHit2D hit = Physics2D::Raycast({12, 5}, {0, -1}, 10);
    // The slope climbs from (10, 0) to (14, 2), so halfway along at x = 12 its surface is at y =
    // 1.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1.f, 1e-4f);
    // The moving platform follows the path's shape from where it is drawn.
    GameObject* platform = GameObject::Find(map.objects[4].name.empty() ? "MovingPlatform5" : map.objects[4].name);
    ASSERT_NE(platform, nullptr);
    const auto* pp = platform->GetComponent<MovingPlatformPath>();
    ASSERT_EQ(pp->points.size(), 3u);
    EXPECT_FLOAT_EQ(pp->points[1].x - pp->points[0].x, 4.f);
    EXPECT_FLOAT_EQ(pp->points[2].y - pp->points[1].y, 3.f);
    // Entities keep their properties and resolved references.
    GameObject* sw = GameObject::Find("Switch10");
    ASSERT_NE(sw, nullptr);
    const auto* e = sw->GetComponent<TiledEntity>();
    EXPECT_EQ(e->Reference("door"), GameObject::Find("Door9"));
    EXPECT_NE(e->data.Find("delay"), nullptr);
}

TEST_F(LevelBuild, RotatedRectanglesTurnAboutTheirTiledOrigin) {
    // A 4x1 bar at (0, 0) turned 90 degrees clockwise in Tiled (y down) hangs left of its origin.
    const std::string text = R"({"orientation":"orthogonal","width":10,"height":10,"tilewidth":32,"tileheight":32,
      "layers":[{"name":"L","type":"objectgroup","objects":[
        {"id":1,"type":"Terrain","x":0,"y":0,"width":128,"height":32,"rotation":90},
        {"id":2,"type":"SpawnPoint","x":0,"y":0,"point":true}]}]})";
    TiledMap map;
    std::string error;
    ASSERT_TRUE(TiledMap::Parse(text, "r.tmj", map, error)) << error;
    LevelMap::Result r;
    engine->scenes().Register("R", [&](Scene&) { ASSERT_TRUE(LevelMap::Build(map, r, error)) << error; });
    engine->scenes().LoadScene("R");
    // The bar covers x from -1 to 0 and y from -4 to 0. Turning it about its centre or the other
    // way would leave this first point uncovered. The next point lies across the origin and the
    // last one past the bar's end.
    EXPECT_TRUE(Physics2D::OverlapPoint({-0.5f, -2.f}));
    EXPECT_FALSE(Physics2D::OverlapPoint({0.5f, -2.f}));
    EXPECT_FALSE(Physics2D::OverlapPoint({-0.5f, -4.5f}));
}

TEST(MapScene, PlaygroundLoadsAndAMissingFileSaysSo) {
    std::string error;
    // ZORVAN_ASSET_DIR has to be a string literal, because it is joined to the path at compile
    // time.
    EXPECT_TRUE(MapScene::Check(ZORVAN_ASSET_DIR "/levels/Playground.tmj", error)) << error;
    EXPECT_FALSE(MapScene::Check("/nonexistent/level.tmj", error));
    EXPECT_NE(error.find("/nonexistent/level.tmj"), std::string::npos) << error;
}
}  // namespace
