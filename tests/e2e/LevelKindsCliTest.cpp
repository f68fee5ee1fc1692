/*
 * Drives the game binary through shell commands in a per-test scratch folder and judges it by exit
 * code, printed text and written files. Test maps are built in code or cut down from a shipped
 * level, saved to the folder and passed on the command line. One test feeds broken maps, one
 * compares exports with the committed copies and loads the shipped maps, and one compares the
 * coins earned on two variants of a level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "enemies/EnemyPrefabs.hpp"
#include "support/TestMap.hpp"

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the real binary in a scratch folder.
class LevelKindsCli : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so the template must be a writable array; the name is
        // copied into dir_ before the array goes out of scope.
        char tmpl[] = "/tmp/zorvan-kinds-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Exit code; `output` gets stdout and stderr.
    int Run(const std::string& args, std::string& output) const {
        // The dummy drivers let SDL run without a display or sound device. `args` reaches the
        // shell as it is, so callers quote their own paths.
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) + " " + args +
                                " > '" + Path("out.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        output = Slurp(Path("out.txt"));
        // A death by signal becomes 128 plus its number, as shells report it: signal 11 gives 139,
        // which cannot be mistaken for the exit codes 0 and 2 expected here.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string dir_;
};

TEST_F(LevelKindsCli, EveryMapErrorIsOneLineAndExitTwoBeforeTheSceneStarts) {
    using P = TestMap::Props;
    struct Case {
        const char* name;
        std::string type;
        P props;
        std::string expected;  // after "bad.tmj: object 3 (Type)"
        float width = 2, height = 1;
    };
    const Case cases[] = {
        {"water damage as text", "Water", {{"damage", "x"}}, ", property 'damage': expected a whole number"},
        {"spike pit damage with a fraction", "SpikePit", {{"damage", 7.5}}, ", property 'damage': expected a whole number"},
        {"launcher interval as a word", "FireballLauncher", {{"timeInterval", "often"}},
         ", property 'timeInterval': expected a number"},
        {"pot hit points as a word", "Chum", {{"maxHP", "tough"}}, ", property 'maxHP': expected a number"},
        {"a typo in the type", "SpikeTrapp", {}, ": unknown type 'SpikeTrapp' (did you mean 'SpikeTrap'?)"},
        {"a finish zone without size", "LevelEnd", {}, ": has zero size", 0, 0},
        {"a monster zone without height", "MonsterZone", {}, ": has zero size", 3, 0},
        {"a boss of no known kind", "BossZone", {{"bossType", "Dragon"}}, ", property 'bossType': must be one of Taurus"},
        {"a reference to nothing", "Barrier", {{"guard1", TestMap::Ref(77)}}, ", property 'guard1': refers to object 77"},
    };
    for (const Case& c : cases) {
        TestMap m;
        m.Rect("Terrain", -5, -1, 30, 0);
        m.Spawn(0, 0);
        // The tested object must stay the third one added, because the expected message names
        // object 3. A width and height of 0 collapse the rectangle to a point at (5, 0).
        m.Rect(c.type, 5, 0, 5 + c.width, c.height, c.props);
        // The temporary stream closes at the end of this statement, so the map is fully on disk
        // before the binary reads it.
        std::ofstream(Path("bad.tmj")) << m.Json();
        std::string out;
        const int code =
            Run("--headless --frames 30 --data-dir '" + Path("data") + "' --map '" + Path("bad.tmj") + "' --report '" +
                    Path("r.json") + "'",
                out);
        EXPECT_EQ(code, 2) << c.name << ": " << out;
        // rfind from position 0 is a starts-with test, so the line may go on after the expected
        // text, for example with more allowed boss kinds after Taurus.
        EXPECT_EQ(out.rfind("zorvan: bad.tmj: object 3 (" + c.type + ")" + c.expected, 0), 0u) << c.name << ": " << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.name << ": " << out;
        EXPECT_FALSE(std::filesystem::exists(Path("r.json"))) << c.name << ": the scene ran";
    }
}

TEST_F(LevelKindsCli, TheCommittedTiledProjectAndTheReadmeListAreWhatTheGameExports) {
    std::string out;
    ASSERT_EQ(Run("--export-tiled-project '" + Path("p.tiled-project") + "' --export-level-kinds '" + Path("k.md") + "'", out),
              0)
        << out;
    EXPECT_TRUE(Slurp(ZORVAN_ASSET_DIR "/levels/zorvan.tiled-project") == Slurp(Path("p.tiled-project")))
        << "the level kinds changed: run scripts/export-level-kinds";
    const std::string readme = Slurp(ZORVAN_ASSET_DIR "/../README.md");
    const std::string begin = "<!-- level kinds: begin -->\n", end = "<!-- level kinds: end -->";
    const size_t from = readme.find(begin), to = readme.find(end);
    // With the markers in this order the unsigned length below cannot wrap around.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    // The begin marker includes its newline and the end marker has none before it, so the newline
    // that closes the list counts as part of the compared text.
    EXPECT_TRUE(readme.substr(from + begin.size(), to - from - begin.size()) == Slurp(Path("k.md")))
        << "the level kinds changed: run scripts/export-level-kinds";
    // The shipped levels use no kind the game does not know.
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZORVAN_ASSET_DIR "/levels")) {
        if (entry.path().extension() != ".tmj") continue;
        ++maps;
        // One frame is enough, since a map error ends the run before the scene starts.
        EXPECT_EQ(Run("--headless --frames 1 --data-dir '" + Path("data") + "' --map '" + entry.path().string() + "'", out), 0)
            << entry.path() << ": " << out;
    }
    // Keeps the loop from passing on a folder where it found no maps.
    EXPECT_GE(maps, 2);
}

// Level1 without its gate, so that the hero walks past the two living guards to the treasure
// the Reveal keeps hidden: it stays untaken until they fall (the full play takes it after).
TEST_F(LevelKindsCli, Level1sTreasureCannotBeTakenWhileItsGuardsLive) {
    const auto level = nlohmann::json::parse(Slurp(ZORVAN_ASSET_DIR "/levels/Level1.tmj"));
    // Takes the map by value, so the caller's copy keeps its objects. Objects without a type read
    // as "" and stay.
    auto without = [](nlohmann::json map, const std::string& type) {
        for (auto& layer : map["layers"])
            if (layer.contains("objects")) {
                auto& objects = layer["objects"];
                objects.erase(std::remove_if(objects.begin(), objects.end(), [&](const nlohmann::json& o) {
                    return o.value("type", "") == type;
                }), objects.end());
            }
        return map;
    };
    // Both variants come from this map, so they differ only in the Reveal objects.
    const auto gateless = without(level, "Barrier");
    std::ofstream(Path("hidden.tmj")) << gateless.dump();
    std::ofstream(Path("shown.tmj")) << without(gateless, "Reveal").dump();
    std::ofstream(Path("walk.txt")) << "version 1\n0 press right\n";
    int earned[2] = {0, 0};
    const char* maps[2] = {"hidden.tmj", "shown.tmj"};
    for (int i = 0; i < 2; ++i) {
        // The second run must not start from the save the first one left.
        std::filesystem::remove_all(Path("data"));
        std::string out;
        ASSERT_EQ(Run("--headless --frames 1400 --data-dir '" + Path("data") + "' --map '" + Path(maps[i]) + "' --input '" +
                          Path("walk.txt") + "' --report '" + Path("r.json") + "'",
                      out),
                  0)
            << out;
        const auto report = nlohmann::json::parse(Slurp(Path("r.json")));
        // Proves the hero got past the treasure, so a lower count means it was hidden and not that
        // he stopped short.
        ASSERT_GT(report["hero"]["x"].get<float>(), 132.f) << maps[i] << ": the hero did not pass the treasure";
        earned[i] = report["coins"]["earned"];
    }
    const int treasure = 4 * EnemyPrefabs::kGoldenEarn + EnemyPrefabs::kRedDiamondEarn;  // the Reveal's five
    // Coins picked up elsewhere on the walk are in both counts and cancel out, so earned[0] need
    // not be zero.
    EXPECT_EQ(earned[0] + treasure, earned[1]) << "taken while hidden: " << earned[0];
}
}  // namespace
