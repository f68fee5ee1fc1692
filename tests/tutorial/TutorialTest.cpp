/*
 * Drives the tutorial through simulated button presses and checks what passes a step, what
 * doesn't, and how the tutorial ends. The Tutorial helper loads the scene in a harness, waits for
 * a step to become active and plays the hero's moves with fixed frame timings, while a small
 * engine system records every scene load so that double openings show up. The last test runs the
 * real program twice in one data directory with scripted input, then reads its report and trace.
 * Most timings below depend on each other: the moves must fit the input windows, and the waits
 * must cover the praise between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/UserData.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/EngineSystem.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "support/SceneHarness.hpp"
#include "ui/TutorialManager.hpp"

namespace {

// Waits are counted in frames, so 5 * kSecond means 300 steps of the game.
constexpr int kSecond = 60;  // frames

// Remembers every scene that was loaded (the level map stand-in moves on at once).
class SceneLog : public EngineSystem {
public:
    // Borrowed from the Tutorial helper, not owned. It has to be set before the first load,
    // because the callback dereferences it without a check.
    std::vector<std::string>* names = nullptr;
    void OnSceneLoaded(Scene& scene) override { names->push_back(scene.name()); }
};

struct Tutorial {
    SceneHarness game;
    std::vector<std::string> loaded;
    Tutorial() {
        // Registered before Load, so that the tutorial's own load is recorded as well.
        game.engine().AddSystem<SceneLog>(0).names = &loaded;
        EXPECT_TRUE(game.Load("Tutorial"));
        game.Frames(1);
    }
    // Looks the instance up on each call and dereferences it unchecked, so call it only while the
    // tutorial scene is the one running.
    TutorialManager& manager() { return *TutorialManager::Instance(); }
    TutorialPhase phase() { return manager().tutorialPhase; }
    // Waits until `phase` is the active step (at most `seconds`).
    bool WaitFor(TutorialPhase p, int seconds = 4) {
        for (int i = 0; i < seconds * kSecond; ++i) {
            if (phase() == p && manager().isActive) return true;
            game.Frames(1);
        }
        return false;
    }
    // The extra frame lets the release take effect, so two taps in a row count as two separate
    // presses.
    void Tap(const char* b, int holdFrames = 2) {
        game.Hold(b, holdFrames);
        game.Frames(1);
    }
    void RunBothWays() {
        Tap("right", 10);
        Tap("left", 10);
    }
    // The second press begins 4 frames after the first, 3 held and 1 released, which is quick
    // enough to count as a double tap. The 30 frames after it let the dash play out.
    void Dash() {
        Tap("right", 3);
        Tap("right", 3);
        game.Frames(30);
    }
    void Jump() {
        Tap("jump", 3);
        game.Frames(60);
    }
    // The second press comes 18 frames after the first (3 held, 1 released, 14 waiting), while the
    // hero is still in the air. A longer gap risks a landing and a plain second jump.
    void DoubleJump() {
        Tap("jump", 3);
        game.Frames(14);
        Tap("jump", 3);
        game.Frames(60);
    }
    // Each blow takes 26 frames (2 held, 1 released, 23 waiting), which keeps the next press
    // inside the combo. Three blows and the tail come to 118 frames.
    void Combo(int blows) {
        for (int i = 0; i < blows; ++i) {
            Tap("attack", 2);
            game.Frames(23);
        }
        game.Frames(40);
    }
    void Special() {
        Tap("skill", 2);
        game.Frames(70);
    }
    // Performs step `p`'s own action.
    void Do(TutorialPhase p) {
        switch (p) {
            case TutorialPhase::LeftRightControl: RunBothWays(); break;
            case TutorialPhase::DashControl: Dash(); break;
            case TutorialPhase::JumpControl: Jump(); break;
            case TutorialPhase::DoubleJumpControl: DoubleJump(); break;
            case TutorialPhase::NormalAttackControl: Combo(3); break;
            case TutorialPhase::SpecialAttackControl: Special(); break;
            default: break;
        }
    }
    // Relies on the steps being numbered without gaps from 1; a last of 0 does nothing. A failed
    // ASSERT leaves just this helper, not the test that called it, so callers check the phase
    // again themselves.
    void PassUpTo(TutorialPhase last) {
        for (int k = 1; k <= static_cast<int>(last); ++k) {
            const auto p = static_cast<TutorialPhase>(k);
            ASSERT_TRUE(WaitFor(p)) << k;
            Do(p);
        }
    }
    std::string scene() { return game.engine().scenes().GetActiveScene()->name(); }
    // Counts over the whole recorded history, so a map opened twice gives 2 even if the second
    // load replaced the first.
    int MapLoads() { return int(std::count(loaded.begin(), loaded.end(), "MapSelection")); }
};

// The scenes a run passed through, in order, from its per-frame trace.
std::vector<std::string> ScenesOf(const std::string& trace) {
    std::ifstream lines(trace);
    std::vector<std::string> scenes;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a broken or half-written line parses to a discarded value
        // that is not an object, and the next test skips it.
        const nlohmann::json f = nlohmann::json::parse(line, nullptr, false);
        // Repeats in a row collapse: frames in Menu, Menu, Tutorial give two entries. A scene that
        // is visited again later is listed again.
        if (f.is_object() && f.contains("scene") && f["scene"].is_string() &&
            (scenes.empty() || scenes.back() != f["scene"]))
            scenes.push_back(f["scene"]);
    }
    return scenes;
}

}  // namespace

// Every case plays a near miss first and the real action second in the same run, so a step that
// refuses everything fails just like one that accepts too much.
TEST(Tutorial, EachStepPassesOnlyByItsOwnAction) {
    struct Case {
        TutorialPhase step;
        const char* wrong;
        std::function<void(Tutorial&)> notEnough;
    };
    const Case cases[] = {
        {TutorialPhase::LeftRightControl, "only one way", [](Tutorial& t) { t.Tap("right", 20); }},
        {TutorialPhase::DashControl, "two slow taps",
         [](Tutorial& t) {
             // The presses begin 44 frames apart, against 4 in a real dash, so they must count as
             // two separate taps.
             t.Tap("left", 3);
             t.game.Frames(40);
             t.Tap("left", 3);
             t.game.Frames(20);
         }},
        {TutorialPhase::JumpControl, "a dash", [](Tutorial& t) { t.Dash(); }},
        {TutorialPhase::DoubleJumpControl, "a single jump", [](Tutorial& t) { t.Jump(); }},
        {TutorialPhase::NormalAttackControl, "two blows", [](Tutorial& t) {
             t.Combo(2);
             // Extra time for a wrongly counted third blow to show up.
             t.game.Frames(60);
         }},
        {TutorialPhase::SpecialAttackControl, "a plain combo", [](Tutorial& t) { t.Combo(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        Tutorial t;
        // For the first step this asks for phase 0, so nothing is played beforehand.
        t.PassUpTo(static_cast<TutorialPhase>(static_cast<int>(c.step) - 1));
        ASSERT_TRUE(t.WaitFor(c.step));
        c.notEnough(t);
        EXPECT_EQ(t.phase(), c.step) << c.wrong;
        EXPECT_TRUE(t.manager().isActive) << c.wrong;
        t.Do(c.step);
        EXPECT_FALSE(t.manager().isActive);
        // The final action moves the phase on at once, whereas earlier steps keep theirs until the
        // praise is over.
        if (c.step == TutorialPhase::SpecialAttackControl) {
            EXPECT_EQ(t.phase(), TutorialPhase::LastStep);
        } else {
            const auto next = static_cast<TutorialPhase>(static_cast<int>(c.step) + 1);
            // The next step starts two seconds after the praise, not before.
            EXPECT_NE(t.phase(), next);
            // Three seconds at most: the two of the praise plus one to spare.
            EXPECT_TRUE(t.WaitFor(next, 3));
        }
    }
}

// The dash takes 38 frames and so falls entirely within the two seconds of praise. If it were
// remembered, the dash step would pass by itself as soon as it became active.
TEST(Tutorial, ADashDuringThePraiseDoesNotPassTheDashStep) {
    Tutorial t;
    ASSERT_TRUE(t.WaitFor(TutorialPhase::LeftRightControl));
    t.RunBothWays();
    ASSERT_FALSE(t.manager().isActive);
    t.Dash();  // while "Nice!" shows
    ASSERT_TRUE(t.WaitFor(TutorialPhase::DashControl));
    // Half a second without input, in which a remembered dash would still clear isActive.
    t.game.Frames(30);
    EXPECT_TRUE(t.manager().isActive);
    EXPECT_EQ(t.phase(), TutorialPhase::DashControl);
}

// No frame runs between the two calls and the flag checks, so Skip has to store its result
// immediately. The five seconds that follow leave time for a second map load to appear.
TEST(Tutorial, SkipStoresTheFlagAndOpensTheMapOnce) {
    Tutorial t;
    ASSERT_TRUE(t.WaitFor(TutorialPhase::LeftRightControl));
    t.manager().Skip();
    t.manager().Skip();
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
    EXPECT_FALSE(UserData::Instance()->isTutorial);
    t.game.Frames(5 * kSecond);
    EXPECT_EQ(t.MapLoads(), 1);
}

TEST(Tutorial, FinishingAllSixStepsEndsOnTheMapOnceEvenWhenSkippedAtTheEnd) {
    Tutorial t;
    t.PassUpTo(TutorialPhase::SpecialAttackControl);
    EXPECT_EQ(t.phase(), TutorialPhase::LastStep);
    // 2 s to the closing words, 5 s more to the end: still here just before.
    t.game.Frames(5 * kSecond);
    EXPECT_EQ(t.scene(), "Tutorial");
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 0);
    t.manager().Skip();  // in the last wait: the map still opens once
    // Outlasts the rest of the normal ending as well, so if both it and the skip opened the map,
    // the count would be 2.
    t.game.Frames(6 * kSecond);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
    EXPECT_EQ(t.MapLoads(), 1);
}

TEST(Tutorial, TheHeroReportsNothingOutsideTheTutorial) {
    Tutorial t;
    ASSERT_TRUE(t.WaitFor(TutorialPhase::LeftRightControl));
    // Cleared after the step has begun, so the manager is alive and would record any report the
    // hero still made.
    UserData::Instance()->isTutorial = false;
    t.RunBothWays();
    t.Dash();
    t.DoubleJump();
    t.Combo(3);
    t.Special();
    TutorialManager& m = t.manager();
    EXPECT_FALSE(m.isPressLeft || m.isPressRight || m.isPressDash || m.isPressJump || m.isDoubleJump ||
                 m.isPressNormalAttack || m.isUsingSpecial);
}

// Moves and jumps in a level without a manager, so the hero's input code must cope with having
// nobody to report to.
TEST(Tutorial, AStoryLevelMakesNoTutorialManager) {
    SceneHarness level;
    ASSERT_TRUE(level.Load("Level1"));
    level.Frames(30);
    level.Hold("right", 30);
    level.Hold("jump", 3);
    level.Frames(30);
    EXPECT_FALSE(TutorialManager::IsActive());
}

TEST(Tutorial, TheFirstStoryStartTeachesAndLaterOnesGoToTheMap) {
    // mkdtemp overwrites the X characters in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/zorvan-tutorial-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string script = dir + "/script.txt";
    {
        // The inner scope closes the stream, so the script is completely on disk before the
        // program reads it.
        std::ofstream s(script);
        // Each line is a frame number and a command. The steps start at least 200 frames apart to
        // let the 120 frames of praise pass. The skill press at 1800 plus the seven closing
        // seconds ends near frame 2220, well inside the 2700 frames of the run.
        s << "version 1\n"
             "200 click StartButton\n"
             // the tutorial: run both ways, dash, jump, double jump, combo, special
             "700 press right\n710 release right\n712 press left\n722 release left\n"
             "900 press right\n903 release right\n905 press right\n908 release right\n"
             "1100 press jump\n1103 release jump\n"
             "1300 press jump\n1303 release jump\n1317 press jump\n1320 release jump\n"
             "1500 press attack\n1502 release attack\n1525 press attack\n1527 release attack\n"
             "1550 press attack\n1552 release attack\n"
             "1800 press skill\n1802 release skill\n";
    }
    const std::string report = dir + "/report.json", trace = dir + "/trace.jsonl";
    // The fresh data directory means that no tutorial flag is stored yet. The second run uses the
    // same directory and therefore finds the flag.
    const std::string cmd = std::string(ZORVAN_BINARY) + " --headless --mute --data-dir " + dir + " --input " + script +
                            " --frames 2700 --report " + report + " --trace " + trace + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["save"]["tutorial"], 1);
    // Title, then the tutorial, then the level map (and what the map opens).
    const std::vector<std::string> scenes = ScenesOf(trace);
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[0], "Menu");
    EXPECT_EQ(scenes[1], "Tutorial");
    EXPECT_EQ(scenes[2], "MapSelection");

    // Once done, STORY goes straight to the level map.
    {
        std::ofstream s(script);
        s << "version 1\n200 click StartButton\n";
    }
    ASSERT_EQ(std::system((std::string(ZORVAN_BINARY) + " --headless --mute --data-dir " + dir + " --input " + script +
                           " --frames 500 --trace " + trace + " > /dev/null 2>&1")
                              .c_str()),
              0);
    // Relies on the second run replacing the trace; leftover lines from the first would put the
    // tutorial at index 1.
    const std::vector<std::string> second = ScenesOf(trace);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[1], "MapSelection");
    // An ASSERT that fails earlier returns before this line, which leaves the script, report and
    // trace on disk.
    std::system(("rm -rf '" + dir + "'").c_str());
}
