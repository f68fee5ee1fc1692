/*
 * Installs the built game once into a scratch folder, moves the result and tests that copy. One
 * test checks the files a desktop needs; the other starts the game under different environments
 * and reads from its log which data folder it chose. Both share the one installed tree, so they
 * must leave it as it is; only the save folder and the report are cleared between runs.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a missing file shows up as a failed check
// in the caller.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Turns a death by signal into 128 plus its number, as shells do: signal 11 gives 139, which
// cannot be mistaken for exit code 0 or 2.
int Shell(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The PNG's own width and height (IHDR).
std::pair<int, int> PngSize(const fs::path& path) {
    const std::string png = Slurp(path);
    // The size fields end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then width and height at 4 each. A missing, short or foreign file gives 0 x 0, which matches
    // no expected icon.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise widen to a
        // negative number and spoil the upper bits. Bytes 0, 0, 1, 0 give 256.
        return int((uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]));
    };
    return {be32(16), be32(20)};
}

// `cmake --install` into a scratch prefix, which is then moved: the copy must run from where it
// is now, finding its data beside itself or through the XDG data folders, never in the source tree.
class Install : public ::testing::Test {
protected:
    // Runs once before the first test. The outcome is kept in a flag so that SetUp can fail each
    // test with the install log.
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/zorvan-install-XXXXXX";
        dir_ = mkdtemp(tmpl);
        installed_ = Shell("cmake --install '" ZORVAN_BUILD_DIR "' --prefix '" + dir_ + "/built' > '" + dir_ +
                           "/install.log' 2>&1") == 0;
        if (installed_) fs::rename(dir_ + "/built", dir_ + "/moved");
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    void SetUp() override { ASSERT_TRUE(installed_) << Slurp(dir_ + "/install.log"); }

    struct Run {
        int exitCode;
        std::string output;
    };
    // Runs `binary` headless with nothing in the XDG folders but what `env` says.
    static Run Play(const std::string& binary, const std::string& env, const std::string& args) {
        const std::string out = dir_ + "/out.txt";
        // The shell's own XDG_DATA_HOME is dropped and HOME points into the scratch folder, so
        // data installed on the machine cannot help the game. The settings in env come later on
        // the line and so override these.
        const int code = Shell("env -u XDG_DATA_HOME XDG_DATA_DIRS='" + dir_ + "/nowhere' HOME='" + dir_ + "/home' " +
                               "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " '" + binary +
                               "' --headless --verbose --data-dir '" + dir_ + "/data' " + args + " > '" + out + "' 2>&1");
        return {code, Slurp(out)};
    }

    static inline std::string dir_;
    static inline bool installed_ = false;
};

TEST_F(Install, TheInstalledTreeHasWhatADesktopLooksFor) {
    const fs::path share = dir_ + "/moved/share";
    EXPECT_TRUE(fs::is_regular_file(dir_ + "/moved/bin/zorvan"));
    EXPECT_TRUE(fs::is_regular_file(share / "zorvan/sounds/effects.json"));
    EXPECT_TRUE(fs::is_regular_file(share / "zorvan/levels/Level1.tmj"));
    const std::string desktop = Slurp(share / "applications/zorvan.desktop");
    // The line breaks around an entry make it match as a whole line: Exec=zorvan with anything
    // after it would fail. Categories is left open at its end, so more categories may follow.
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nExec=zorvan\n", "\nIcon=zorvan\n", "\nCategories=Game;"})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;
    EXPECT_NE(Slurp(share / "icons/hicolor/scalable/apps/zorvan.svg").find("<svg"), std::string::npos);
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(share / "icons/hicolor" / dim / "apps/zorvan.png"), std::make_pair(size, size)) << dim;
    }
    // The binary carries no path into the tree it was built from.
    EXPECT_EQ(Slurp(dir_ + "/moved/bin/zorvan").find(ZORVAN_ASSET_DIR), std::string::npos);
}

TEST_F(Install, TheMovedCopyFindsItsDataBesideItselfOrThroughXdg) {
    // A copy of the binary alone in a folder of its own, for the XDG case and the failure.
    fs::create_directories(dir_ + "/lone");
    // This copy has no share folder next to it, so it cannot find data by its own place and
    // depends on the environment.
    fs::copy_file(dir_ + "/moved/bin/zorvan", dir_ + "/lone/zorvan", fs::copy_options::overwrite_existing);
    const struct {
        const char* how;
        std::string binary;
        std::string env;
        std::string dataFrom;  // empty: no data anywhere
    } cases[] = {
        {"beside its bin folder", dir_ + "/moved/bin/zorvan", "", dir_ + "/moved/share/zorvan"},
        {"XDG_DATA_DIRS", dir_ + "/lone/zorvan", "XDG_DATA_DIRS='/nonexistent:" + dir_ + "/moved/share'",
         dir_ + "/moved/share/zorvan"},
        {"XDG_DATA_HOME", dir_ + "/lone/zorvan", "XDG_DATA_HOME='" + dir_ + "/moved/share'", dir_ + "/moved/share/zorvan"},
        {"nowhere", dir_ + "/lone/zorvan", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        fs::remove_all(dir_ + "/data");
        // A report left by an earlier case must not be taken for this one's.
        fs::remove(dir_ + "/r.json");
        const Run run = Play(c.binary, c.env, "--scene Level1 --frames 30 --report '" + dir_ + "/r.json'");
        // With no data to be found the game has to stop with code 2 and say why; there is no
        // report to read, so the case ends here.
        if (c.dataFrom.empty()) {
            EXPECT_EQ(run.exitCode, 2) << run.output;
            EXPECT_NE(run.output.find("cannot find the game's data"), std::string::npos) << run.output;
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The line break after the path makes the match cover the whole path, so a longer one that
        // merely starts the same fails.
        EXPECT_NE(run.output.find("game data: " + c.dataFrom + "\n"), std::string::npos) << run.output;
        const auto report = nlohmann::json::parse(Slurp(dir_ + "/r.json"));
        EXPECT_EQ(report["scene"], "Level1");
        EXPECT_EQ(report["frame"], 30);
        EXPECT_TRUE(report["hero"].is_object());
    }
}

}  // namespace
