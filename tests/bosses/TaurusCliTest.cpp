// The real binary plays Level6 from its start and beats the Taurus with the starting skin and no
// upgrades, on a script found by tools/bots/level6_boss.py.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/prefs/Prefs.hpp"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(TaurusCli, Level6IsWonByBeatingTheTaurusAtFullHealth) {
    char tmpl[] = "/tmp/zorvan-taurus-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // A player who has opened level 6 and nothing else: starting skin, no upgrades, no coins.
    PlayerPrefs::Open(Prefs::DefaultPath(dir + "/data"));
    PlayerPrefs::SetInt("LastestLevel", 6);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    const std::string script = std::string(ZORVAN_TEST_DATA) + "/bosses/level6_win.txt";
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                            " --headless --scene Level6 --data-dir '" + dir + "/data' --input '" + script +
                            "' --frames 3500 --report '" + dir + "/r.json' > '" + dir + "/out.txt' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir + "/out.txt");
    const auto r = nlohmann::json::parse(Slurp(dir + "/r.json"));
    std::system(("rm -rf '" + dir + "'").c_str());

    // The first win of the newest level has moved the progression on.
    EXPECT_EQ(r["level"]["lastedLevel"], 7);
    ASSERT_FALSE(r["boss"].is_null());
    EXPECT_EQ(r["boss"]["kind"], "Taurus");
    EXPECT_EQ(r["boss"]["state"], "Dead");
    EXPECT_EQ(r["boss"]["maxHp"], 400);
    EXPECT_GT(r["hero"]["hp"].get<int>(), 0);
    EXPECT_EQ(r["popups"].get<std::vector<std::string>>(), std::vector<std::string>{"WinPopup"});
    // The boss's coins and the level's bonus are paid.
    const int earned = r["coins"]["earned"];
    EXPECT_GT(earned, 0);
    EXPECT_GT(r["coins"]["balance"].get<int>(), earned);
}

}  // namespace
