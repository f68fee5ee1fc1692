/*
 * Drives the built game binary as a child process and judges it from outside, by its exit code,
 * its printed text and the JSON report it writes. Each test works in a scratch folder of its own,
 * made in SetUp and deleted in TearDown. Maps and input scripts are written there first, then Run
 * starts the binary with that folder as its data directory and hands back the exit code and the
 * captured output. One test feeds it broken maps, the other plays the same scripted run twice and
 * compares the state hashes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/TestMap.hpp"

namespace {
// `zorvan --map` end to end, headless, in a scratch folder.
class MapCli : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template has to be a writable array rather
        // than a string literal.
        char tmpl[] = "/tmp/zorvan-mapcli-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string Path(const std::string& n) const { return dir_ + "/" + n; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // later Run looks for it.
    void Write(const std::string& n, const std::string& text) const { std::ofstream(Path(n)) << text; }
    std::string Read(const std::string& n) const {
        std::ifstream in(Path(n));
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // `args` goes to the shell as it is, so callers put their own quotes around paths. The output
    // file is overwritten by each call and holds stdout and stderr together.
    int Run(const std::string& args, std::string& output) const {
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                                " --headless --data-dir '" + dir_ + "' " + args + " > '" + Path("out.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        output = Read("out.txt");
        // The exit code means something only after a normal exit; -1 stands for any other ending
        // and matches none of the codes the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string dir_;
};

TEST_F(MapCli, BrokenMapsStopWithOneClearLine) {
    TestMap noSpawn;
    noSpawn.Rect("Terrain", 0, -1, 10, 0);
    Write("nospawn.tmj", noSpawn.Json());
    TestMap badPlatform;
    badPlatform.Rect("MovingPlatform", 0, 0, 2, 0.5f, {{"speed", 2.0}});
    badPlatform.Spawn(0, 0);
    Write("platform.tmj", badPlatform.Json());
    Write("garbage.tmj", "this is not a map");
    struct Case {
        const char* file;
        std::string expected;
    } cases[] = {
        {"nospawn.tmj", "no spawn point"},
        {"platform.tmj", "object 1 (MovingPlatform), property 'path': is required but missing"},
        {"garbage.tmj", "not a JSON map"},
        {"missing.tmj", "cannot open the map"},
    };
    // missing.tmj is deliberately not written, which makes it the case of a file that cannot be
    // opened.
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(Run("--map '" + Path(c.file) + "'", out), 2) << c.file;
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.file << ": " << out;
        EXPECT_NE(out.find(c.file), std::string::npos) << c.file << ": " << out;
    }
}

TEST_F(MapCli, PlaygroundRunsReportTheHeroAndRepeatExactly) {
    Write("run.txt",
          "version 1\n0 press right\n150 press jump\n160 release jump\n175 press jump\n180 release jump\n"
          "240 press attack\n241 release attack\n260 release right\n");
    std::string hashes[2];
    for (int i = 0; i < 2; ++i) {
        std::string out;
        // Stopping on a failed run matters in the second pass: r.json from the first pass would
        // still be there, and its hash would match itself.
        ASSERT_EQ(Run("--map " ZORVAN_ASSET_DIR "/levels/Playground.tmj --seed 3 --frames 300 --input '" +
                          Path("run.txt") + "' --report '" + Path("r.json") + "'",
                      out),
                  0)
            << out;
        const nlohmann::json r = nlohmann::json::parse(Read("r.json"));
        EXPECT_EQ(r["scene"], "Map");
        const nlohmann::json& hero = r["hero"];
        ASSERT_TRUE(hero.is_object());
        EXPECT_GT(hero["x"].get<float>(), 20.f);
        EXPECT_TRUE(hero["state"].is_string());
        EXPECT_EQ(hero["maxHp"], 200);
        EXPECT_EQ(hero["maxEnergy"], 200);
        hashes[i] = r["stateHash"];
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}
}  // namespace
