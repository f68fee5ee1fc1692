/*
 * Checks how the kinds of map objects are registered, validated, built and exported, using a kind
 * declared here and maps composed in code. The kind's build step copies what it read into one
 * shared record, which the build test resets before loading a scene and compares afterwards. The
 * validation tests parse a map and run only the check, so they leave that record alone. The last
 * test goes through a map file and the real map scene to show that a failed check stops the run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "scenes/MapScene.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "support/SceneHarness.hpp"
#include "support/TestMap.hpp"
#include "world/EntityRegistry.hpp"
#include "world/LevelMap.hpp"
#include "world/LevelScripting.hpp"

namespace {
// A kind that lives only in this file, as a game kind lives only in its own.
struct Seen {
    int strength = 0;
    float radius = 0;
    bool lit = true;
    std::string mode;
    GameObject* target = nullptr;
    std::vector<GameObject*> links;
    int builds = 0;
};
// Shared because the build function below captures nothing and has no other way to hand its
// findings to a test. It keeps its contents between tests, so reset it before a load.
Seen seen;

// Runs during static initialisation, before any test body, so the kind is already known to each
// test here and also appears in the exported project and Markdown.
const EntityRegistration kBeacon([] {
    EntityKind k("TestBeacon", "a beacon for the registry's own tests", 0x12AB34);
    k.shape = EntityShape::Rectangle;
    // A map may leave out whatever is not required. An enum with an empty default takes its first
    // value, here calm. The object list is written in a map as numbered properties, link1, link2
    // and so on.
    k.properties = {
        {"strength", PropertyType::Int, 3, "how bright"},
        {"radius", PropertyType::Float, 1.5f, "reach, units"},
        {"lit", PropertyType::Bool, false, "burns from the start"},
        {"mode", PropertyType::Enum, {}, "temper", Required::No, {"calm", "angry"}},
        {"target", PropertyType::Object, {}, "what it lights", Required::Yes},
        {"link", PropertyType::ObjectList, {}, "beacons it passes the light to"},
    };
    k.check = [](EntityContext& cx) { return cx.Int("strength") >= 0 || cx.Fail("strength", "must not be negative"); };
    k.build = [](EntityContext& cx) {
        seen.strength = cx.Int("strength");
        seen.radius = cx.Float("radius");
        seen.lit = cx.Bool("lit");
        seen.mode = cx.String("mode");
        seen.target = cx.Referenced("target");
        seen.links.clear();
        // The references arrive by number, not in the order the map wrote them.
        for (const Ref<GameObject>& r : cx.Numbered("link")) seen.links.push_back(r.Get());
        ++seen.builds;
        return true;
    };
    return k;
}());

// Stops at the first failure, so error describes that one object. A map that does not parse also
// gives false; objects without a type are skipped.
bool CheckOne(const TestMap& m, std::string& error) {
    TiledMap map;
    if (!TiledMap::Parse(m.Json(), "kinds.tmj", map, error)) return false;
    for (const TiledObject& o : map.objects)
        if (!o.type.empty() && !EntityRegistry::Check(map, o, error)) return false;
    return true;
}

TEST(EntityRegistry, ChecksShapeTypesRequiredPropertiesAndTheKindsOwnRules) {
    using P = TestMap::Props;
    // Every string in expected must occur somewhere in the message. The last two fields spoil the
    // beacon's shape and keep their defaults in the property cases.
    struct Case {
        const char* name;
        P props;
        std::vector<std::string> expected;
        bool point = false;
        float width = 2;
    };
    const Case cases[] = {
        {"a text for a whole number", {{"strength", "x"}}, {"property 'strength'", "whole number", "\"x\""}},
        {"a fraction for a whole number", {{"strength", 7.5}}, {"property 'strength'", "whole number", "7.5"}},
        {"a text for a number", {{"radius", "often"}}, {"property 'radius'", "expected a number"}},
        {"a number for a flag", {{"lit", 1}}, {"property 'lit'", "true or false"}},
        {"a value outside the list", {{"mode", "sleepy"}}, {"property 'mode'", "calm, angry", "sleepy"}},
        {"a required reference missing", {}, {"property 'target'", "required"}},
        {"a list entry that is no reference", {{"link2", "beacon"}}, {"property 'link2'", "object reference"}},
        {"the kind's own rule", {{"strength", -1}}, {"property 'strength'", "negative"}},
        {"a zone drawn as a point", {}, {"object 2 (TestBeacon)", "point", "rectangle"}, true},
        {"a zone without width", {}, {"object 2 (TestBeacon)", "zero size"}, false, 0},
    };
    for (const Case& c : cases) {
        TestMap m;
        // Added first, so it is object 1 and the beacon is object 2, at index 1 of the list. The
        // expected messages and the JSON edits below depend on this order.
        const int target = m.Rect("Terrain", 0, 0, 1, 1);
        P props = c.props;
        // All the other cases get a valid target, so the missing reference cannot hide the fault
        // being tested. The case is recognised by its name: renaming it in the table means
        // renaming it here.
        const bool hasTarget = std::string(c.name) != "a required reference missing";
        if (hasTarget) props.push_back({"target", TestMap::Ref(target)});
        m.Rect("TestBeacon", 0, 0, c.width, 1, props);
        std::string json = m.Json();
        // The point is made by editing the finished JSON: the flag is set and both sizes become
        // zero.
        if (c.point) {
            auto j = nlohmann::json::parse(json);
            j["layers"][0]["objects"][1]["point"] = true;
            j["layers"][0]["objects"][1]["width"] = 0;
            j["layers"][0]["objects"][1]["height"] = 0;
            json = j.dump();
        }
        TiledMap map;
        std::string error;
        // Parsing has to succeed, so that the refusal comes from the check and not from the
        // parser.
        ASSERT_TRUE(TiledMap::Parse(json, "kinds.tmj", map, error)) << error;
        EXPECT_FALSE(EntityRegistry::Check(map, map.objects[1], error)) << c.name;
        // A search from the end limited to position 0 matches only at the start, so the message
        // must open with the file and the object.
        EXPECT_EQ(error.rfind("kinds.tmj: object 2", 0), 0u) << c.name << ": " << error;
        for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
    }
}

TEST(EntityRegistry, AnUnknownTypeIsAnErrorThatNamesTheNearestKind) {
    TestMap m;
    m.Rect("TestBeakon", 0, 0, 1, 1);
    std::string error;
    EXPECT_FALSE(CheckOne(m, error));
    EXPECT_NE(error.find("object 1"), std::string::npos) << error;
    EXPECT_NE(error.find("unknown type 'TestBeakon' (did you mean 'TestBeacon'?)"), std::string::npos) << error;
    TestMap far;
    far.Rect("Xyzzy", 0, 0, 1, 1);
    EXPECT_FALSE(CheckOne(far, error));
    EXPECT_EQ(error.find("did you mean"), std::string::npos) << error;
    EXPECT_TRUE(EntityRegistry::Duplicates().empty());
}

TEST(EntityRegistry, AKindRegisteredInItsOwnFileBuildsWithMapValuesAndDefaults) {
    SceneHarness game(3);
    TestMap m;
    m.Rect("Terrain", -20, -1, 60, 0);
    m.Spawn(0, 0);
    const int target = m.Rect("Terrain", 10, 0, 11, 1);
    const int first = m.Rect("Terrain", 12, 0, 13, 1);
    const int second = m.Rect("Terrain", 14, 0, 15, 1);
    // Strength, lit and mode are left out to exercise their defaults, radius is a whole number
    // given to a float, and link2 comes before link1 to test the ordering.
    m.Rect("TestBeacon", 5, 0, 6, 1,
           {{"radius", 4}, {"target", TestMap::Ref(target)}, {"link2", TestMap::Ref(second)}, {"link1", TestMap::Ref(first)}});
    LevelMap::Result level;
    std::string error;
    bool ok = false;
    // The blank record differs from the kind's defaults (strength 0 against 3, lit true against
    // false), so a value that was never written fails the checks below.
    seen = Seen{};
    // The scene function captures these locals by reference, so they must outlive the load. A step
    // that fails skips the later ones and leaves its reason in error.
    game.engine().scenes().Register("Beacon", [&](Scene&) {
        TiledMap map;
        ok = TiledMap::Parse(m.Json(), "beacon.tmj", map, error) && LevelMap::Build(map, level, error) &&
             LevelScripting::Build(map, level, error);
    });
    ASSERT_TRUE(game.Load("Beacon"));
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(seen.builds, 1);
    EXPECT_EQ(seen.strength, 3);
    EXPECT_FLOAT_EQ(seen.radius, 4.f);
    EXPECT_FALSE(seen.lit);
    EXPECT_EQ(seen.mode, "calm");
    EXPECT_EQ(seen.target, level.objects.at(target).Get());
    EXPECT_EQ(seen.links, (std::vector<GameObject*>{level.objects.at(first).Get(), level.objects.at(second).Get()}));
}

TEST(EntityRegistry, TheTiledProjectHasAClassPerKindWithItsMembersAndColour) {
    const auto project = nlohmann::json::parse(EntityRegistry::TiledProject());
    // These point into project, so the loop has to go by reference; a copied element would leave
    // them dangling.
    const nlohmann::json* beacon = nullptr;
    const nlohmann::json* mode = nullptr;
    for (const auto& t : project["propertyTypes"]) {
        if (t["name"] == "TestBeacon") beacon = &t;
        if (t["name"] == "Mode") mode = &t;
    }
    ASSERT_NE(beacon, nullptr);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ((*mode)["type"], "enum");
    EXPECT_EQ((*mode)["values"], nlohmann::json({"calm", "angry"}));
    EXPECT_EQ((*beacon)["type"], "class");
    // The colour 0x12AB34 is exported with an opaque alpha in front.
    EXPECT_EQ((*beacon)["color"], "#ff12ab34");
    EXPECT_EQ((*beacon)["useAs"], nlohmann::json({"object"}));
    // Keyed by name, so the order of the members does not matter. A missing member reads as null
    // and fails its comparison.
    std::map<std::string, nlohmann::json> members;
    for (const auto& mem : (*beacon)["members"]) members[mem["name"]] = mem;
    EXPECT_EQ(members["strength"]["type"], "int");
    EXPECT_EQ(members["strength"]["value"], 3);
    EXPECT_EQ(members["radius"]["value"], 1.5);
    EXPECT_EQ(members["mode"]["propertyType"], "Mode");
    EXPECT_EQ(members["mode"]["value"], "calm");
    EXPECT_EQ(members["target"]["type"], "object");
    EXPECT_TRUE(members.count("link1") && members.count("link2"));
    EXPECT_NE(EntityRegistry::Markdown().find("- `TestBeacon` (rectangle): a beacon"), std::string::npos);
}
// The scene's own check, for a map that reaches it without the command line's.
TEST(EntityRegistry, AMapThatFailsItsCheckStopsTheRunBeforeItsSceneStarts) {
    SceneHarness game(3);
    TestMap m;
    m.Rect("Terrain", -5, -1, 30, 0);
    m.Spawn(0, 0);
    m.Rect("Water", 5, -1, 8, 0, {{"damage", "x"}});
    const std::string path = game.dataDir() + "/broken.tmj";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene reads it.
    std::ofstream(path) << m.Json();
    MapScene::Register(game.engine().scenes(), path);
    // The outcome is read from the engine's flags below, not from this call's result.
    game.Load(MapScene::kSceneName);
    EXPECT_TRUE(game.engine().loadFailed());
    EXPECT_TRUE(game.engine().quitRequested());
    // The map does have a spawn point, so a player would be expected had the level been built.
    EXPECT_EQ(GameObject::FindWithTag(Constants::PlayerTag), nullptr) << "nothing of the level is built";
}
}  // namespace
