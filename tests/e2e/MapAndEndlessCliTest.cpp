// The level map and the endless mode through the real binary, as a player gets there: from the
// title screen, by taps and keys of an input script, checked in the run report and the save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.hpp"

namespace {

class MapFlow : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zorvan-mapflow-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // Plays from the title screen with a fresh save (tutorial done when `taught`); the run report.
    nlohmann::json Play(const std::string& script, int frames, bool taught = false) {
        std::filesystem::remove_all(dir_ + "/data");
        if (taught) {
            std::filesystem::create_directories(dir_ + "/data");
            Prefs seed(dir_ + "/data/prefs.dat");
            seed.SetInt("VersionCode", 1);
            seed.SetInt("LastestLevel", 1);
            seed.SetInt("Tutorial", 1);
            EXPECT_TRUE(seed.Save());
        }
        const std::string input = dir_ + "/input.txt", report = dir_ + "/report.json";
        std::ofstream(input) << "version 1\n" << script;
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                                " --headless --frames " + std::to_string(frames) + " --input '" + input +
                                "' --data-dir '" + dir_ + "/data' --report '" + report + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(report);
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    int Stored(const std::string& key) { return Prefs(dir_ + "/data/prefs.dat").GetInt(key); }
    std::string dir_;
};

TEST_F(MapFlow, TitleMapLevelOneWinMapAndBackToTheTitle) {
    const std::string script =
        "300 click StartButton\n"
        "560 click PlayLevel1\n"
        "700 click HiddenTopLeft\n701 click HiddenTopLeft\n702 click HiddenMid\n703 click HiddenMid\n"
        "704 click HiddenTopRight\n705 click HiddenTopRight\n"
        "1100 click WinNextButton\n"
        "1500 key back\n";
    const struct {
        int frames;
        const char* scene;
        int lastedLevel;
    } checkpoints[] = {
        {650, "MapSelection", 1},  // the title leads to the map
        {1000, "Level1", 2},       // the map to the level, won (a run ending on the win stores it)
        {1450, "MapSelection", 2}, // back on the map, which has unlocked level 2 and stored it
        {1700, "Menu", 2},         // the back key leads to the title
    };
    for (const auto& c : checkpoints) {
        const nlohmann::json r = Play(script, c.frames, true);  // STORY leads to the map once taught
        ASSERT_TRUE(r.is_object()) << c.frames;
        EXPECT_EQ(r["scene"], c.scene) << c.frames;
        EXPECT_EQ(r["level"]["lastedLevel"], c.lastedLevel) << c.frames;
        EXPECT_EQ(Stored("LastestLevel"), c.lastedLevel) << c.frames;
    }
}

TEST_F(MapFlow, TitleEndlessRunDeathKeepsTheBestScore) {
    // Into the endless mode; break the two pots by the start; on to the spikes and jump on them
    // until the hero falls; decline the revive.
    std::string script = "300 click EndlessButton\n420 press right\n462 release right\n";
    for (int i = 0; i < 10; ++i) {
        const int f = 470 + i * 25;
        script += std::to_string(f) + " press attack\n" + std::to_string(f + 2) + " release attack\n";
    }
    script += "730 press right\n884 release right\n";
    for (int k = 0; k < 20; ++k) {
        const int f = 900 + k * 50;
        script += std::to_string(f) + " press jump\n" + std::to_string(f + 5) + " release jump\n";
    }
    script += "1950 click SaveMeCancelButton\n";
    const nlohmann::json dying = Play(script, 1940);
    ASSERT_TRUE(dying.is_object());
    EXPECT_EQ(dying["scene"], "Endless");
    EXPECT_EQ(dying["popups"], nlohmann::json::array({"SaveMePopup"}));
    const nlohmann::json over = Play(script, 2300);
    ASSERT_TRUE(over.is_object());
    ASSERT_FALSE(over["popups"].empty());
    EXPECT_EQ(over["popups"].back(), "LosePopup");
    const int score = over["score"];
    EXPECT_GT(score, 0);  // the pots' damage
    EXPECT_EQ(Stored("BestScoreEndless"), score);
}

}  // namespace
