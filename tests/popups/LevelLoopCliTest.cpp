// The level's popups driven through the real binary by input scripts, as a player would: taps by
// object name and the back key, checked in the run report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

class LevelLoop : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zorvan-loop-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // Plays Level1 for `frames` frames with the script; the run report.
    nlohmann::json Play(const std::string& script, int frames) {
        const std::string input = dir_ + "/input.txt", report = dir_ + "/report.json";
        std::ofstream(input) << "version 1\n" << script;
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                                " --headless --scene Level1 --frames " + std::to_string(frames) + " --input '" + input +
                                "' --data-dir '" + dir_ + "/data' --report '" + report + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(report);
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    std::string dir_;
};

const char* const kPauseScript =
    "60 key back\n"                // pauses
    "90 key back\n"                // zoom over: closes it
    "150 click PauseButton\n"      // pauses again
    "200 click PauseResumeButton\n";

TEST_F(LevelLoop, PausingStopsThePlayAndResumingGivesItBack) {
    struct Step {
        int frames;
        bool paused;
    };
    for (const Step& s : {Step{80, true}, Step{140, false}, Step{180, true}, Step{260, false}}) {
        const nlohmann::json r = Play(kPauseScript, s.frames);
        ASSERT_TRUE(r.is_object()) << s.frames;
        EXPECT_EQ(r["scene"], "Level1");
        EXPECT_EQ(r["isGamePause"], s.paused) << s.frames;
        EXPECT_EQ(r["popups"].size(), s.paused ? 1u : 0u) << s.frames;
    }
}

TEST_F(LevelLoop, AfterAWinTheNextSceneHearsTheBackKeyAgain) {
    const std::string script =
        "30 click HiddenTopLeft\n31 click HiddenTopLeft\n32 click HiddenMid\n33 click HiddenMid\n"
        "34 click HiddenTopRight\n35 click HiddenTopRight\n"
        "300 click WinNextButton\n"
        "301 click WinNextButton\n"
        "560 key back\n"   // on the level map: back to the title
        "700 key back\n";  // on the title: asks before quitting
    const nlohmann::json won = Play(script, 100);
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["popups"], nlohmann::json::array({"WinPopup"}));
    EXPECT_EQ(won["isGamePause"], true);
    // The win popup leaves with its scene without closing; the back key still works in what
    // follows: the level map goes back to the title, which asks before quitting.
    const nlohmann::json after = Play(script, 800);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["scene"], "Menu");
    EXPECT_EQ(after["popups"], nlohmann::json::array({"ConfirmPopup"}));
}

}  // namespace
