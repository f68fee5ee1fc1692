/*
 * Checks that loading a rig either works or fails with one precise message. Broken rigs are made
 * by replacing one piece of the good fixture text, so each has a single known fault, and the
 * parser's error is then searched for the expected words. The same is checked through the
 * component and its log, with files written to a scratch directory. The last test loads the
 * shipped hero rig and follows how long its shared data lives.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/GameObject.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "render/RenderWorld.hpp"
#include "skeleton/RigFixture.hpp"

namespace {
// A single fault and the words its error has to contain. expected is only a part of the message,
// so the surrounding wording may change without breaking the case.
struct BrokenRig {
    const char* what;
    std::string from;  // text replaced in the good rig ...
    std::string to;    // ... by this
    const char* expected;
};

// Replaces only the first match, so from has to be long enough to hit the intended element:
// "points": [0,0 fits the leg alone, as the other outlines start with negative numbers. If the
// text is not found, the test is marked failed and the good rig is returned unchanged, which
// points to a fixture edit and not to the parser.
std::string Patched(const std::string& from, const std::string& to) {
    std::string s = TestRig();
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

TEST(RigLoading, MalformedRigsGiveOneErrorNamingFileAndElement) {
    const BrokenRig cases[] = {
        {"bad json", R"("bones": [)", R"("bones": [,)", "not valid JSON (parse error at line 3"},
        {"not an object", TestRig(), "[1, 2]", "the rig must be a JSON object"},
        {"no bones", R"("bones": [)", R"("bonez": [)", "the rig has no bones"},
        {"unknown parent", R"("parent": "hip", "x": 0.5)", R"("parent": "hips", "x": 0.5)", "bone 'thigh': has unknown parent 'hips'"},
        {"second root", R"({"name": "hip", "parent": "root", "y": 1})", R"({"name": "hip", "y": 1})", "bone 'hip': has no parent"},
        {"twice", R"({"name": "thigh")", R"({"name": "hip")", "bone 'hip': is defined twice"},
        {"number as text", R"("y": 1})", R"("y": "1"})", "bone 'hip': 'y' must be a number"},
        {"slot on no bone", R"("bone": "thigh")", R"("bone": "knee")", "slot 'leg': is on unknown bone 'knee'"},
        {"unknown setup attachment", R"("attachment": "box")", R"("attachment": "crate")", "slot 'body': shows unknown attachment 'crate'"},
        {"bad colour", R"("fill": "0000ff")", R"("fill": "blue")", "slot 'leg' attachment 'leg': 'blue' is not a colour"},
        {"crossing shape", "[-0.5,0, 0.5,0, 0.5,1, -0.5,1]", "[0,0, 1,1, 1,0, 0,1]", "slot 'body' attachment 'box': the outline crosses itself"},
        {"unknown type", R"("type": "shape", "points": [0,0)", R"("type": "mesh", "points": [0,0)", "unknown type 'mesh'"},
        {"missing image", R"("type": "shape", "points": [0,0)", R"("image": "art/none.svg", "points": [0,0)",
         "slot 'leg' attachment 'leg': art/none.svg: cannot open the file"},
        {"animated ghost bone", R"({"thigh": {"rotate")", R"({"shin": {"rotate")", "animation 'Swing' bone 'shin': is not a bone of the rig"},
        {"keys backwards", R"({"time": 1, "value": 90})", R"({"time": -1, "value": 90})", "animation 'Swing' bone 'thigh' rotate: a key has a negative time"},
        {"keys out of order", R"({"time": 0, "value": 0}, {"time": 1, "value": 90})", R"({"time": 1, "value": 0}, {"time": 0.5, "value": 90})",
         "key times must not go backwards"},
        {"ghost attachment key", R"({"time": 0.25, "name": "alt"})", R"({"time": 0.25, "name": "hat"})", "animation 'Lift' slot 'body': shows unknown attachment 'hat'"},
        {"bad curve", R"({"time": 0, "value": 0})", R"({"time": 0, "value": 0, "curve": "bouncy"})", "unknown curve 'bouncy'"},
        {"mix of nothing", R"("from": "Swing")", R"("from": "Swim")", "mixes: unknown animation 'Swim'"},
    };
    RenderWorld world;  // image attachments resolve through the render system
    for (const BrokenRig& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(SkeletonData::Parse("rigs/broken.json", Patched(c.from, c.to), error), nullptr);
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the file name.
        EXPECT_EQ(error.rfind("rigs/broken.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // No line break means a single message, even where one fault could upset several parts of
        // the rig.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // The unaltered text must load; otherwise the cases above could fail for a reason they share
    // and not for the fault they introduce.
    std::string error;
    EXPECT_NE(SkeletonData::Parse("rigs/good.json", TestRig(), error), nullptr) << error;
}

TEST(RigLoading, ComponentLogsOneErrorForAMissingOrBrokenFile) {
    RenderWorld world;
    ScratchDir dir;
    const std::string broken = dir.Write("broken.json", "{\"bones\": [{\"name\": \"root\"}, {\"name\": \"a\", \"parent\": \"b\"}]}");
    // The raw string is cut in two so that the path of a badly nested SVG can be put inside the
    // JSON. The rig itself is well formed, and the fault appears only when its image is read.
    const std::string brokenArt = dir.Write("art.json", R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "i", "attachments": {"i": {"image": ")" +
                                                            dir.Write("bad.svg", "<svg><g></svg>") + R"("}}}]})");
    const struct {
        std::string path;
        const char* expected;
    } cases[] = {{dir.path + "/missing.json", "cannot open the file"},
                 {broken, "bone 'a': has unknown parent 'b'"},
                 {brokenArt, "bad.svg: line 1: </svg> does not close <g>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case starts with no lines, so the count below belongs to this
        // Initialize call alone.
        LogCapture log;
        auto* anim = GameObject::Create("Rig")->AddComponent<SkeletonAnimation>();
        EXPECT_FALSE(anim->Initialize(c.path));
        EXPECT_FALSE(anim->valid());
        // Exactly one line is required: a second report of the same fault from another layer would
        // fail. As an ASSERT it also protects the reads of lines[0] that follow.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.expected), std::string::npos) << log.lines[0];
        world.Frames(1);  // an invalid skeleton updates and draws nothing, safely
    }
}

TEST(RigLoading, TheShippedHeroRigLoadsWithItsAnimations) {
    RenderWorld world;
    std::string error;
    SkeletonDataHandle hero = SkeletonData::Load("rigs/hero.json", error);
    ASSERT_NE(hero, nullptr) << error;
    for (const char* name : {"Idle", "Walk", "Attack"}) EXPECT_NE(hero->FindAnimation(name), nullptr) << name;
    // Shared while held, loaded afresh once nobody holds it.
    EXPECT_EQ(SkeletonData::Load("rigs/hero.json", error), hero);
    // Two loads of the same path count as one live object. The count covers whatever is alive in
    // the program, so data still held from elsewhere would make this fail.
    EXPECT_EQ(SkeletonData::liveCount(), 1u);
    hero.reset();
    // Dropping the last handle frees the data at once, so nothing inside the loader keeps it
    // alive.
    EXPECT_EQ(SkeletonData::liveCount(), 0u);
}
}  // namespace
