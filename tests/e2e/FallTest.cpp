#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/prefs/Prefs.hpp"

namespace {

// Maps 40 x 20 tiles of 32 pixels: the hero starts at (2, -12.5); a ledge runs to x 10.
const char* kNoTiles = R"({"type":"map","orientation":"orthogonal","width":40,"height":20,"tilewidth":32,"tileheight":32,
 "layers":[{"type":"objectgroup","name":"Level","objects":[
  {"id":1,"name":"Player","type":"SpawnPoint","x":64,"y":400,"width":0,"height":0,"point":true}]}]})";
const char* kLedge = R"({"type":"map","orientation":"orthogonal","width":40,"height":20,"tilewidth":32,"tileheight":32,
 "layers":[{"type":"objectgroup","name":"Level","objects":[
  {"id":1,"name":"Player","type":"SpawnPoint","x":64,"y":400,"width":0,"height":0,"point":true},
  {"id":2,"name":"Ledge","type":"Terrain","x":0,"y":400,"width":320,"height":64}]}]})";

class Fall : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zorvan-fall-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void WriteFile(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }

    // A headless run from a save holding `coins`; the run's report.
    nlohmann::json Play(const std::string& where, const std::string& script, int frames, int coins = 0) const {
        std::filesystem::remove_all(Path("data"));
        std::filesystem::create_directories(Path("data"));
        {
            Prefs seed(Path("data") + "/prefs.dat");  // let go before the game opens it
            seed.SetInt("Coin", coins);
            EXPECT_TRUE(seed.Save());
        }
        WriteFile("run.txt", "version 1\n" + script);
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                                " --headless --data-dir '" + Path("data") + "' " + where + " --frames " +
                                std::to_string(frames) + " --input '" + Path("run.txt") + "' --report '" +
                                Path("r.json") + "' > '" + Path("out.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        std::ifstream log(Path("out.txt"));
        std::ostringstream output;
        output << log.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << output.str();
        std::ifstream in(Path("r.json"));
        return nlohmann::json::parse(in);
    }

    std::string dir_;
};

using Popups = std::vector<std::string>;

// Falling out of a level is a death: the revive offer opens and the hero stays just below the
// level instead of falling on for ever.
TEST_F(Fall, FallingOutOfALevelKillsTheHero) {
    WriteFile("none.tmj", kNoTiles);
    WriteFile("ledge.tmj", kLedge);
    const struct {
        const char* what;
        std::string map;
        std::string script;
    } cases[] = {
        {"a map without any geometry", "none.tmj", ""},
        {"walking off a ledge into a bottomless gap", "ledge.tmj", "0 press right\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = Play("--map '" + Path(c.map) + "'", c.script, 600);
        EXPECT_EQ(r["popups"].get<Popups>(), Popups{"SaveMePopup"});
        EXPECT_EQ(r["isGameOver"], true);
        EXPECT_EQ(r["hero"]["hp"], 0);
        EXPECT_GT(r["hero"]["y"].get<float>(), -12.5f - 10.f);  // held a few units under the lowest ground
    }
}

// A paid revive puts the hero back on his feet where he last stood, not back into the fall.
TEST_F(Fall, ARevivedHeroStandsAgainOnTheLedge) {
    WriteFile("ledge.tmj", kLedge);
    const auto r = Play("--map '" + Path("ledge.tmj") + "'", "0 press right\n300 release right\n400 click SaveMeButton\n",
                        700, 1000);
    EXPECT_EQ(r["popups"].get<Popups>(), Popups{});
    EXPECT_EQ(r["isGameOver"], false);
    EXPECT_EQ(r["coins"]["balance"], 1000 - 550);
    EXPECT_GT(r["hero"]["hp"].get<int>(), 0);
    EXPECT_EQ(r["hero"]["state"], "OnGround");
    EXPECT_LT(r["hero"]["x"].get<float>(), 10.f + 0.45f);  // still standing on the ledge
    EXPECT_NEAR(r["hero"]["y"].get<float>(), -12.5f + 1.3f, 0.1f);
}

// Wall jumps up the start wall of Level1 for a minute: the hero stays inside the level's frame.
TEST_F(Fall, ClimbingTheStartWallLeadsNowhere) {
    std::string script = "0 press left\n";
    for (int f = 10; f < 3000; f += 12) script += std::to_string(f) + " press jump\n" + std::to_string(f + 6) + " release jump\n";
    const auto r = Play("--scene Level1", script, 3000);
    EXPECT_EQ(r["popups"].get<Popups>(), Popups{});
    EXPECT_GT(r["hero"]["hp"].get<int>(), 0);
    EXPECT_GE(r["hero"]["x"].get<float>(), -1.f);  // the start wall's outer face
    EXPECT_LT(r["hero"]["y"].get<float>(), 12.f);  // under the ceiling, 12 units over the map
    EXPECT_GT(r["hero"]["y"].get<float>(), -24.f);
}

}  // namespace
