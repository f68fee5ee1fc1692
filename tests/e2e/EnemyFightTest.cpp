/*
 * Plays the game once for each of five enemies and checks in its JSON report that the hero wins.
 * FightScript builds a timed list of button presses suited to the enemy; the test writes it to a
 * scratch folder, runs the binary headless on it through the shell and parses the report that run
 * leaves. The script's frame counter also sets the length of the run, so the script has to be
 * complete before the command is built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An input script under construction: presses and releases by frame.
struct Script {
    std::string text = "version 1\n";
    int frame = 5;
    // Moves the counter past the release and the gap, so one hold ends before the next begins.
    // From frame 5, 14 frames with a gap of 6 give a press at 5, a release at 19 and a next press
    // at 25.
    void Hold(const std::string& button, int frames, int gap = 2) {
        text += std::to_string(frame) + " press " + button + "\n" + std::to_string(frame + frames) + " release " +
                button + "\n";
        frame += frames + gap;
    }
};

// How the hero fights each kind in the showcase, starting a few steps from it.
Script FightScript(const std::string& key) {
    Script s;
    if (key == "bird") {  // his special reaches the low-flying bird
        for (int i = 0; i < 14; ++i) {
            // One round takes 80 frames: 8 + 2 for the step, 2 + 68 for the skill. One step in
            // four goes back left.
            s.Hold(i % 4 == 3 ? "left" : "right", 8);
            s.Hold("skill", 2, 68);
        }
    } else if (key == "troll") {  // it backs off: follow it every few blows
        for (int i = 0; i < 60; ++i) {
            s.Hold("attack", 2, 14);
            if (i % 3 == 2) s.Hold("right", 10);
        }
    } else {
        s.Hold("right", 14, 6);
        for (int i = 0; i < 40; ++i) {
            s.Hold("attack", 2, 14);
            if (i % 6 == 5) s.Hold("right", 6);
        }
    }
    // Then over the ground the coin fell on, both ways.
    s.Hold("right", 40, 5);
    s.Hold("left", 80, 5);
    return s;
}

struct Fight {
    const char* key;   // the showcase's stretch (ZORVAN_ENEMY)
    const char* kind;  // the enemy there
};

TEST(EnemyFight, TheHeroKillsEachKindAndPicksUpTheCoinItDropsOnTheFloor) {
    char tmpl[] = "/tmp/zorvan-fight-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const Fight fights[] = {{"skeleton", "Skeleton"}, {"troll", "Troll"},      {"tree", "DemonTree"},
                            {"bird", "DemonBird"},   {"knight", "SkeletonKnight"}};
    for (const Fight& f : fights) {
        const Script script = FightScript(f.key);
        const std::string input = dir + "/" + f.key + ".txt", report = dir + "/" + f.key + ".json";
        std::ofstream(input) << script.text;
        // Each enemy has its own data folder, so nothing saved in one fight reaches the next.
        const std::string cmd = "ZORVAN_ENEMY=" + std::string(f.key) + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                ZORVAN_BINARY + " --headless --data-dir '" + dir + "/data-" + f.key +
                                "' --scene EnemyShowcase --frames " + std::to_string(script.frame + 30) + " --input '" +
                                input + "' --report '" + report + "' > '" + dir + "/out.txt' 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << f.kind;
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        const auto r = nlohmann::json::parse(text.str());
        // Without this flag a report that lacks the enemy would pass, as the loop would check
        // nothing.
        bool found = false;
        for (const auto& e : r["enemies"]) {
            if (e["kind"] != f.kind) continue;
            found = true;
            EXPECT_EQ(e["hp"].get<float>(), 0.f) << f.kind;
            EXPECT_EQ(e["activity"], "hidden") << f.kind << ": gone two seconds after its death";
        }
        EXPECT_TRUE(found) << f.kind;
        EXPECT_GT(r["hero"]["hp"].get<int>(), 0) << f.kind;
        EXPECT_GE(r["coins"]["earned"].get<int>(), 5) << f.kind << ": its coin lay where he walked";
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
