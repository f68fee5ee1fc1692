// The title screen's shop windows through the real binary, as a player would use them; the save
// is read back from disk afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/prefs/Prefs.hpp"
#include "player/PlayerController2D.hpp"
#include "support/SceneHarness.hpp"

namespace {

// Gives each test a temporary directory of its own, whose data/prefs.dat is the one thing that
// carries over from run to run. Seed writes that save as an earlier session would have left it,
// Run plays a timed script on it in a separate headless process and returns the report, and Stored
// reads a number back from the file. Seed therefore has to come before the Run it prepares, and
// Stored after the Run it checks.
class EconomyCli : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zorvan-shop-XXXXXX";
        // mkdtemp writes the chosen name over the X's in place, so the template has to be a
        // writable array and not a string literal.
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // A save from an earlier run.
    void Seed(std::initializer_list<std::pair<const char*, int32_t>> values) {
        std::system(("mkdir -p '" + dir_ + "/data'").c_str());
        Prefs p(dir_ + "/data/prefs.dat");
        p.SetInt("VersionCode", 1);
        for (const auto& [k, v] : values) p.SetInt(k, v);
        // A fatal assertion needs a function that returns void. Run returns the report, so it
        // checks with EXPECT instead.
        ASSERT_TRUE(p.Save());
    }
    // Runs the binary in `scene` with the script; the run report.
    nlohmann::json Run(const std::string& scene, const std::string& script, int frames, const std::string& env = "") {
        const std::string input = dir_ + "/input.txt", report = dir_ + "/report.json";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the script before the binary opens it.
        std::ofstream(input) << "version 1\n" << script;
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " + std::string(ZORVAN_BINARY) +
                                " --headless --scene " + scene + " --frames " + std::to_string(frames) + " --input '" +
                                input + "' --data-dir '" + dir_ + "/data' --report '" + report + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(report);
        std::stringstream ss;
        ss << in.rdbuf();
        // With exceptions off, a missing or broken report comes back as a discarded value instead
        // of throwing; is_object() is then false.
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    int32_t Stored(const std::string& key) const { return Prefs(dir_ + "/data/prefs.dat").GetInt(key); }
    std::string dir_;
};

TEST_F(EconomyCli, TitleFreeCoinShareStoresTwoHundredCoins) {
    Run("Menu", "30 click FreeCoinButton\n70 click FreeCoinShareFacebookButton\n", 100);
    EXPECT_EQ(Stored("Coin"), 200);
    EXPECT_EQ(Stored("FacebookShare"), 1);
}

TEST_F(EconomyCli, AnHPUpgradeIsPaidAndTheNextLevelsHeroHasTheRaisedMaximum) {
    Seed({{"LastestLevel", 1}, {"Coin", 1000}});
    Run("Menu", "20 click MenuUpgradeButton\n60 click UpgradeHPButton\n100 click UpgradeConfirmOKButton\n", 140);
    EXPECT_EQ(Stored("Coin"), 850);
    EXPECT_EQ(Stored("HPUpgrade"), 2);
    // A second process on the same save: 1000 - 150 = 850 coins and HP level 2 have to come from
    // disk, as nothing else links the two runs.
    const nlohmann::json level = Run("Level1", "", 3);
    ASSERT_TRUE(level.is_object());
    EXPECT_EQ(level["hero"]["maxHp"], 230);
    EXPECT_EQ(level["coins"]["balance"], 850);
}

TEST_F(EconomyCli, TheRoninOnceAllowedIsEquippedAndTheNextLevelsHeroStrikesWithItsNumbers) {
    Seed({{"LastestLevel", 5}});
    Run("Menu", "20 click MenuSkinButton\n60 click SkinButton1\n80 click ChangeSkinEquipButton\n", 120);
    EXPECT_EQ(Stored("Skins.1"), 1);
    EXPECT_EQ(Stored("PlayerCharacter"), 1);
    EXPECT_EQ(Stored("Coin"), 0);
    // The next level, on that save.
    SceneHarness game;
    // Opened before Load, so that the hero is built from the save the binary left behind and not
    // from the harness's own preferences.
    PlayerPrefs::Open(dir_ + "/data/prefs.dat");
    ASSERT_TRUE(game.Load("Level1"));
    game.Frames(2);
    auto* hero = GameObject::FindObjectOfType<PlayerController2D>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetPlayerNormalDamage(), 12);
    EXPECT_EQ(hero->GetPlayerSpecialDamage(), 50);
    EXPECT_EQ(hero->GetPlayerThrowDamage(), 20);
    EXPECT_EQ(hero->critialPercent, 15);
}

TEST_F(EconomyCli, APackBoughtThroughTheSimulatedStoreIsSavedAndAnsweredByTheEnvironment) {
    struct Case {
        const char* answer;
        int32_t coins;
    };
    // The save is wiped before each answer. Otherwise the 11000 coins of "buy" would still be
    // there when "cancel" and "fail" expect 0.
    for (const Case& c : {Case{"buy", 11000}, Case{"cancel", 0}, Case{"fail", 0}}) {
        std::system(("rm -rf '" + dir_ + "/data'").c_str());
        Run("Menu", "20 click MenuShopButton\n60 click AddCoinPackage2Button\n", 90,
            std::string("ZORVAN_STORE_ANSWER=") + c.answer);
        EXPECT_EQ(Stored("Coin"), c.coins) << c.answer;
    }
    // Without the variable the player is asked; the script answers.
    std::system(("rm -rf '" + dir_ + "/data'").c_str());
    Run("Menu", "20 click MenuShopButton\n60 click AddCoinPackage2Button\n90 click SimulatedBuyButton\n", 140);
    EXPECT_EQ(Stored("Coin"), 11000);
}

}  // namespace
