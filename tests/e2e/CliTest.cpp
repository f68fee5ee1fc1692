/*
 * End-to-end tests that start the built game binary as a separate process and judge it only by
 * what it leaves behind: exit code, printed text, JSON report, recording, trace and stored
 * preferences. The fixture gives every test a new scratch folder, and the tests write input
 * scripts there whose lines start with a frame number. Run then launches the game through the
 * shell and collects the outcome, after which the test parses the files the game wrote. The save
 * lives in a data folder inside the scratch folder, so runs within one test share it unless the
 * test resets it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "engine/prefs/Prefs.hpp"

namespace {

// exitCode stays -1 until Run fills it in. Values of 128 and above mean the process was killed by
// a signal, as Run encodes it.
struct Result {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs the real binary headless in a scratch folder.
class Cli : public ::testing::Test {
protected:
    // mkdtemp replaces the trailing X characters in place, so the template has to be a writable
    // array and not a pointer to a literal. The resulting path is copied into dir_ before the
    // array goes out of scope.
    void SetUp() override {
        char tmpl[] = "/tmp/zorvan-cli-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void WriteFile(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    // A file that cannot be opened reads as an empty string, with no error raised here. Parsing
    // such a string as JSON throws, so a missing report still fails its test, but a plain
    // comparison of two missing files would succeed.
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(Path(name));
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The arguments go into the shell command as they are, so callers must put single quotes
    // around paths themselves. Every call overwrites out.txt, which means a Result has to be kept
    // if an earlier run's output is needed later.
    Result Run(const std::string& args) const {
        const std::string out = Path("out.txt");
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) + " " + args +
                                " > '" + out + "' 2>&1";
        const int status = std::system(cmd.c_str());
        Result r;
        // std::system returns a wait status, not an exit code. If the shell outlives a crashed
        // game it exits with 128 plus the signal number itself; if it was replaced by the game,
        // the signal shows in the status directly. Both cases give the same number here, for
        // example 139 for signal 11.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.output = ReadFile("out.txt");
        return r;
    }
    // The folder is only named here, not created. Tests that seed a save create it first; the
    // others hand the game a path that does not exist yet.
    std::string Headless() const { return "--headless --data-dir '" + Path("data") + "'"; }

    std::string dir_;
};

TEST_F(Cli, HelpAndHeadlessRunsExitZero) {
    Result help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    // Zero is a valid frame count: the run must still exit cleanly and write a full report, with
    // "frame" equal to 0.
    for (const char* frames : {"0", "1", "250"}) {
        Result r = Run(Headless() + " --frames " + frames + " --report '" + Path("r.json") + "'");
        EXPECT_EQ(r.exitCode, 0) << frames << ": " << r.output;
        const auto report = nlohmann::json::parse(ReadFile("r.json"));
        EXPECT_EQ(report["frame"], std::stoi(frames));
        EXPECT_TRUE(report.contains("stateHash"));
        // The hero may be null, so tests that read its fields start a level scene first.
        EXPECT_TRUE(report["hero"].is_null() || report["hero"].is_object());
    }
}

TEST_F(Cli, BadInputGivesOneClearMessageAndNonZeroExit) {
    // The third line steps back from frame 10 to frame 3, which is why the expected message names
    // bad.txt:3.
    WriteFile("bad.txt", "version 1\n10 press right\n3 release right\n");
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames ten", "--frames: 'ten' is not a frame count"},
        {"--frames -3", "--frames: '-3' is not a frame count"},
        {"--seed 1.5", "--seed: '1.5' is not a non-negative integer"},
        {"--frames", "option --frames needs a value"},
        {"--window 12", "--window: '12' is not a size"},
        {"--lang de", "--lang: 'de' is not a language"},
        {Headless() + " --input '" + Path("missing.txt") + "'", "missing.txt: cannot open the input script"},
        {Headless() + " --input '" + Path("bad.txt") + "'", "bad.txt:3: frame 3 goes backwards"},
        {Headless() + " --scene Nowhere", "no scene named 'Nowhere'"},
    };
    for (const auto& c : cases) {
        Result r = Run(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        // An exit code below 128 separates an error the game reported from death by a signal,
        // which would also be non-zero.
        EXPECT_LT(r.exitCode, 128) << "crashed: " << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << " printed: " << r.output;
        // One newline in stdout and stderr together means the message is the whole output, with no
        // usage text or log lines around it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

// The two command lines differ only in the report path, and the reports are compared byte for
// byte. Anything that varies between runs, such as a time or the report's own path, would break
// this test if it were added to the report.
TEST_F(Cli, SameSeedAndScriptGiveTheSameReport) {
    WriteFile("run.txt", "version 1\n0 press right\n40 press jump\n41 release jump\n90 release right\n120 key back\n");
    const std::string args = Headless() + " --seed 99 --frames 200 --input '" + Path("run.txt") + "' --report ";
    ASSERT_EQ(Run(args + "'" + Path("a.json") + "'").exitCode, 0);
    ASSERT_EQ(Run(args + "'" + Path("b.json") + "'").exitCode, 0);
    EXPECT_EQ(ReadFile("a.json"), ReadFile("b.json"));
    // Needed because ReadFile gives an empty string for a missing file, so two absent reports
    // would count as equal above.
    EXPECT_FALSE(ReadFile("a.json").empty());
}

TEST_F(Cli, RecordWritesAScriptThatPlaysBack) {
    WriteFile("run.txt", "version 1\n5 key back\n");
    ASSERT_EQ(Run(Headless() + " --input '" + Path("run.txt") + "' --record '" + Path("rec.txt") + "'").exitCode, 0);
    const std::string rec = ReadFile("rec.txt");
    EXPECT_NE(rec.find("version 2\n"), std::string::npos);
    // The recorded line carries a second number after the frame, the count of fixed steps, which
    // the hand-written script above does not have.
    EXPECT_NE(rec.find("\n5 4 key back\n"), std::string::npos) << "frame 5, after 4 fixed steps: " << rec;
    Result again = Run(Headless() + " --input '" + Path("rec.txt") + "'");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("drifts"), std::string::npos) << again.output;
}

// Combat weight came after the first recordings: a script that does not say it was made with it
// replays without it; new recordings say so, and the command line wins over both.
TEST_F(Cli, CombatWeightIsWhatTheScriptWasMadeWith) {
    std::ifstream in(std::filesystem::path(ZORVAN_TEST_DATA).parent_path() / "replays" / "Level1.txt");
    std::stringstream level1;
    level1 << in.rdbuf();
    // Only its events: the header ("version", "setting" lines) is what each case writes itself.
    std::string events;
    // rfind with position 0 can match only at the start of the line, so it works as a prefix test.
    for (std::string line; std::getline(level1, line);)
        if (line.rfind("version ", 0) != 0 && line.rfind("setting ", 0) != 0) events += line + "\n";
    WriteFile("v1.txt", "version 1\n" + events);
    WriteFile("off.txt", "version 2\nsetting combat-weight off\n" + events);
    WriteFile("on.txt", "version 2\nsetting combat-weight on\n" + events);
    struct Case {
        const char* script;
        const char* extra;
        bool weight;
    };
    // The first three rows let the script decide, and a version 1 script without the setting means
    // off. The last two rows set the option against the script in both directions, so each must
    // give the opposite of what the script alone gives.
    const Case cases[] = {{"v1.txt", "", false},
                          {"off.txt", "", false},
                          {"on.txt", "", true},
                          {"v1.txt", " --combat-weight on", true},
                          {"on.txt", " --combat-weight off", false}};
    // Indexed by the weight flag: hash[0] for off, hash[1] for on. The first run of each group
    // stores its state hash and later runs must match it, so "v1.txt" with the option on has to
    // end exactly like "on.txt" without it.
    std::string hash[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + c.extra);
        // Clearing the data folder makes every case start without a save, so that only the weight
        // can make the hashes differ.
        std::filesystem::remove_all(Path("data"));
        const Result r = Run(Headless() + " --scene Level1 --frames 900 --input '" + Path(c.script) + "'" + c.extra +
                             " --report '" + Path("r.json") + "' --record '" + Path("rec.txt") + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json report = nlohmann::json::parse(ReadFile("r.json"));
        EXPECT_EQ(report["settings"]["combatWeight"], c.weight);
        const std::string h = report["stateHash"];
        if (hash[c.weight].empty()) hash[c.weight] = h;
        EXPECT_EQ(h, hash[c.weight]);
        // The recording must hold the setting that was in force, not the one in the input script:
        // "on.txt" played with the option off has to record off.
        EXPECT_NE(ReadFile("rec.txt").find(c.weight ? "setting combat-weight on\n" : "setting combat-weight off\n"),
                  std::string::npos);
    }
    EXPECT_NE(hash[0], hash[1]) << "two guards fought: the weight must show";
    WriteFile("bad.txt", "version 2\nsetting combat-weight maybe\n0 press right\n");
    const Result bad = Run(Headless() + " --input '" + Path("bad.txt") + "'");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("combat-weight: 'maybe' is not on or off"), std::string::npos) << bad.output;
}

}  // namespace

namespace {
// A fresh save's STORY teaches first (the tutorial's own tests follow it to the level map).
TEST_F(Cli, TitleScreenLeadsToTheTutorialAndAsksBeforeQuitting) {
    // Each script acts at frame 300. The third repeats the second and then cancels at frame 340,
    // so the popup list must be empty again by the end at frame 520. The data folder is not
    // cleared between rows, so the row that relies on a fresh save comes first.
    const struct {
        const char* script;
        const char* scene;
        std::vector<std::string> popups;
    } cases[] = {
        {"version 1\n300 click StartButton\n", "Tutorial", {}},
        {"version 1\n300 key back\n", "Menu", {"ConfirmPopup"}},
        {"version 1\n300 key back\n340 click ConfirmCancelButton\n", "Menu", {}},
    };
    for (const auto& c : cases) {
        WriteFile("run.txt", c.script);
        Result r = Run(Headless() + " --frames 520 --input '" + Path("run.txt") + "' --report '" + Path("r.json") + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto report = nlohmann::json::parse(ReadFile("r.json"));
        EXPECT_EQ(report["scene"], c.scene) << c.script;
        // The whole list is compared, so an unexpected extra popup fails the test as well as a
        // missing one.
        EXPECT_EQ(report["popups"].get<std::vector<std::string>>(), c.popups) << c.script;
    }
}
}  // namespace

#include <filesystem>

#include "engine/prefs/Prefs.hpp"

namespace {
// Jumping on the spike trap until the hero falls; the revive paid with coins; falling again.
TEST_F(Cli, LoseReviveLoseAgainPaysAndChargesCoins) {
    std::filesystem::create_directories(Path("data"));
    {
        // The inner scope destroys this Prefs object before the game is launched on the same
        // folder.
        Prefs seed(Path("data") + "/prefs.dat");
        seed.SetInt("VersionCode", 1);
        seed.SetInt("LastestLevel", 1);
        seed.SetInt("Coin", 1000);
        ASSERT_TRUE(seed.Save());
    }
    std::string script = "version 1\n0 press right\n191 release right\n";
    // Jumps start at frame 220 and repeat every 50 frames, each held for 5. The last one starts at
    // 220 + 79 * 50 = 4170, well past the longest run of 3000 frames, so the hero keeps jumping
    // until the run ends.
    for (int k = 0; k < 80; ++k) {
        const int f = 220 + k * 50;
        script += std::to_string(f) + " press jump\n" + std::to_string(f + 5) + " release jump\n";
        // Frame numbers in a script must not go backwards, so the click has to be added at its
        // place in the sequence. At k = 20 the jump spans 1220 to 1225 and the next starts at
        // 1270, which leaves room for the click at 1250.
        if (f == 1220) script += "1250 click SaveMeButton\n";
    }
    WriteFile("die.txt", script);
    // Each row is a separate run from frame 0 that stops at a different point of the same script,
    // not a continuation of the row before. The balances follow on: 1000 - 550 = 450 after the
    // revive, then 450 + 25 = 475 after the second fall.
    const struct {
        int frames;
        std::vector<std::string> popups;
        int balance;
    } checkpoints[] = {
        {1200, {"SaveMePopup"}, 1000},  // first fall: the offer, nothing paid yet
        {1300, {}, 450},                // revived for 500 + 50 x level 1
        {3000, {"LosePopup"}, 475},     // second fall: no second offer; the 25 coins picked up are paid
    };
    for (const auto& c : checkpoints) {
        // Every run starts from the seeded store (closed again: the game owns the folder).
        {
            Prefs reset(Path("data") + "/prefs.dat");
            // Only the coins are put back. The other values stay as the seed and the previous run
            // left them.
            reset.SetInt("Coin", 1000);
            ASSERT_TRUE(reset.Save());
        }
        Result r = Run("--headless --data-dir '" + Path("data") + "' --scene Level1 --frames " + std::to_string(c.frames) +
                       " --input '" + Path("die.txt") + "' --report '" + Path("r.json") + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto report = nlohmann::json::parse(ReadFile("r.json"));
        EXPECT_EQ(report["popups"].get<std::vector<std::string>>(), c.popups) << c.frames;
        EXPECT_EQ(report["coins"]["balance"], c.balance) << c.frames;
        // The file is opened again after the game has exited, which proves that the balance was
        // stored and not just shown in the report.
        EXPECT_EQ(Prefs(Path("data") + "/prefs.dat").GetInt("Coin"), c.balance) << "stored, frame " << c.frames;
    }
}
}  // namespace

namespace {
// Coins picked up, then the hidden win: the win pays what was earned and the level bonus, stores
// it, and moves the progression on.
TEST_F(Cli, WinningLevel1PaysEarnedCoinsAndTheBonus) {
    // Three hidden spots are clicked twice each, on consecutive frames 200 to 205. The button
    // click at frame 600 falls between the two checkpoints, so the run of 590 frames still shows
    // the popup and the run of 1000 does not.
    const std::string script =
        "version 1\n0 press right\n191 release right\n"
        "200 click HiddenTopLeft\n201 click HiddenTopLeft\n202 click HiddenMid\n203 click HiddenMid\n"
        "204 click HiddenTopRight\n205 click HiddenTopRight\n"
        "600 click WinNextButton\n";
    WriteFile("win.txt", script);
    const struct {
        int frames;
        std::vector<std::string> popups;
        int balance, lastedLevel;
    } checkpoints[] = {
        {590, {"WinPopup"}, 25 + 20, 2},  // 25 coins picked up, 20 x level 1 bonus; ending the run stores the win
        {1000, {}, 45, 2},                // on the level map, after its unlock animation: level 2 stored
    };
    for (const auto& c : checkpoints) {
        // Without a save the balance starts at zero, so the expected 45 is exactly what this one
        // run pays.
        std::filesystem::remove_all(Path("data"));
        Result r = Run(Headless() + " --scene Level1 --frames " + std::to_string(c.frames) + " --input '" + Path("win.txt") +
                       "' --report '" + Path("r.json") + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto report = nlohmann::json::parse(ReadFile("r.json"));
        EXPECT_EQ(report["popups"].get<std::vector<std::string>>(), c.popups) << c.frames;
        EXPECT_EQ(report["coins"]["balance"], c.balance) << c.frames;
        EXPECT_EQ(report["level"]["lastedLevel"], c.lastedLevel) << c.frames;
        EXPECT_EQ(Prefs(Path("data") + "/prefs.dat").GetInt("Coin"), c.balance) << c.frames;
    }
}
}  // namespace

namespace {
// Level1 from its start to the finish by play: run, break the two guards that hold the gate,
// pick up the treasure behind it, cross the spikes, reach the finish zone.
TEST_F(Cli, Level1CanBePlayedToItsFinish) {
    std::string script = "version 1\n0 press right\n900 release right\n";
    // Adds six attack presses 25 frames apart, each released after 2 frames. A call with start 905
    // covers frames 905 to 1032 and one with 1095 covers 1095 to 1222. Both end before the next
    // movement line, which keeps the script's frames in order.
    auto blows = [&script](int start) {
        for (int i = 0; i < 6; ++i) {
            const int f = start + i * 25;
            script += std::to_string(f) + " press attack\n" + std::to_string(f + 2) + " release attack\n";
        }
    };
    blows(905);
    script += "1060 press right\n1090 release right\n";
    blows(1095);
    // This press has no release, so the hero keeps running right until the run ends.
    script += "1250 press right\n";
    WriteFile("play.txt", script);
    Result r = Run(Headless() + " --scene Level1 --frames 1700 --input '" + Path("play.txt") + "' --report '" +
                   Path("r.json") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto report = nlohmann::json::parse(ReadFile("r.json"));
    EXPECT_EQ(report["popups"].get<std::vector<std::string>>(), std::vector<std::string>{"WinPopup"});
    EXPECT_EQ(report["isGamePause"], true);
    EXPECT_GT(report["hero"]["hp"].get<int>(), 0);
    EXPECT_GT(report["hero"]["x"].get<float>(), 146.f);  // inside the finish zone
    // Everything picked up on the way, treasure included, and the level bonus.
    const int earned = report["coins"]["earned"];
    EXPECT_GE(earned, 100);
    // There is no earlier save, so the balance is the coins earned plus the level 1 bonus of 20.
    EXPECT_EQ(report["coins"]["balance"], earned + 20);
}
}  // namespace

namespace {
// The trace: a header line, then one line per frame whose last line says what the report says.
TEST_F(Cli, TraceHasOneLinePerFrameEndingWhereTheReportIs) {
    WriteFile("run.txt", "version 1\n0 press right\n30 press jump\n32 release jump\n70 release right\n");
    Result r = Run(Headless() + " --scene Level1 --frames 90 --input '" + Path("run.txt") + "' --trace '" +
                   Path("t.jsonl") + "' --report '" + Path("r.json") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream lines(ReadFile("t.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // The outer parentheses stop the macro from splitting its arguments at the commas inside the
    // braces. Parsed objects are compared, so the key order in the file does not matter.
    EXPECT_EQ(nlohmann::json::parse(line), (nlohmann::json{{"format", "zorvan-trace"}, {"version", 2}}));
    std::vector<nlohmann::json> frames;
    while (std::getline(lines, line)) frames.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(frames.size(), 90u);
    float highest = -1e9f;
    for (size_t i = 0; i < frames.size(); ++i) {
        // Trace frames count from 1, so index 0 holds frame 1 and the last index, 89, holds frame
        // 90.
        EXPECT_EQ(frames[i]["frame"], i + 1);
        highest = std::max(highest, frames[i]["hero"]["y"].get<float>());
    }
    // Index 29 is frame 30, the frame of the jump press, so it gives the height at take-off. A
    // larger y means higher up.
    EXPECT_GT(highest, frames[29]["hero"]["y"].get<float>() + 1.f);  // the jump shows in the trace
    const auto report = nlohmann::json::parse(ReadFile("r.json"));
    const nlohmann::json& last = frames.back();
    EXPECT_EQ(last["frame"], report["frame"]);
    EXPECT_EQ(last["scene"], report["scene"]);
    EXPECT_EQ(last["popups"], report["popups"]);
    // Both hold the same float; the trace writes it in its shortest form.
    const auto same = [](const nlohmann::json& a, const nlohmann::json& b) {
        return a.is_number() && b.is_number() ? a.get<float>() == b.get<float>() : a == b;
    };
    for (const char* key : {"x", "y", "vx", "vy", "state", "hp", "energy"})
        EXPECT_TRUE(same(last["hero"][key], report["hero"][key])) << key << ": " << last["hero"][key];
    EXPECT_TRUE(same(last["camera"]["x"], report["camera"]["x"]));
    EXPECT_TRUE(same(last["camera"]["y"], report["camera"]["y"]));

    Result bad = Run(Headless() + " --trace '" + Path("no/such/folder/t.jsonl") + "'");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("cannot write the trace"), std::string::npos) << bad.output;
}
}  // namespace

namespace {
// Two copies of the game on one data folder: the second plays without saving and says so; the
// save the first one owns is never damaged nor lost.
TEST_F(Cli, TwoGamesOnOneDataFolderLoseNothing) {
    std::filesystem::create_directories(Path("data"));
    {
        Prefs seed(Path("data/prefs.dat"));
        // The first element names the pair type, and the bare braces after it take on that type.
        for (const auto& [key, value] : {std::pair{"VersionCode", 1}, {"LastestLevel", 5}, {"Coin", 777}})
            seed.SetInt(key, value);
        ASSERT_TRUE(seed.Save());
    }
    // With exec the shell turns into env, which then turns into the game, so the process id from
    // fork is the game's own and the signal below reaches it. Without it the signal could end only
    // the shell and leave the game running. env is there to set the variables, because exec
    // expects a command name next.
    const std::string first = "exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) + " " +
                              Headless() + " --frames 100000 > '" + Path("first.txt") + "' 2>&1";
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    // The child must not return into the test framework. If execl fails, _exit ends it without
    // running the parent's exit handlers or flushing its copied output buffers.
    if (owner == 0) {
        ::execl("/bin/sh", "sh", "-c", first.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Wait until the first copy owns the folder.
    bool owned = false;
    // Tries up to 400 times with 25 ms between tries, so it gives up after about 10 seconds.
    for (int i = 0; i < 400 && !owned; ++i) {
        const int fd = ::open(Path("data/prefs.dat.lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            // A refused non-blocking lock means that another process holds it, which here is the
            // first game. If the lock is granted, nobody owned the folder yet, and closing the
            // descriptor gives it back before the next try.
            owned = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
        }
        if (!owned) ::usleep(25000);
    }
    // The second copy runs to its end while the first is still up. Stopping and reaping the first
    // then comes before the checks on owned and on the output, so a failed check does not leave a
    // game running in the folder that TearDown deletes.
    Result second = Run(Headless() + " --frames 30 --report '" + Path("r.json") + "'");
    ::kill(owner, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(owner, &status, 0), owner);
    ASSERT_TRUE(owned) << "the first copy never started";
    EXPECT_NE(second.output.find("another copy of the game"), std::string::npos) << second.output;
    const auto report = nlohmann::json::parse(ReadFile("r.json"));
    EXPECT_EQ(report["save"]["coins"], 777);  // the second copy reads the player's save

    // Read only after both games have ended, so these are the final stored values.
    const Prefs after(Path("data/prefs.dat"));
    EXPECT_EQ(after.GetInt("LastestLevel"), 5);
    EXPECT_EQ(after.GetInt("Coin"), 777);
    for (const auto& entry : std::filesystem::directory_iterator(Path("data")))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

// What a player sees on a terminal: the version, a quiet run, one line when there is no display.
TEST_F(Cli, VersionQuietLogsAndNoDisplay) {
    Result version = Run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("zorvan ", 0), 0u) << version.output;
    EXPECT_EQ(std::count(version.output.begin(), version.output.end(), '\n'), 1) << version.output;

    const std::string level = Headless() + " --scene Level1 --frames 60";
    Result quiet = Run(level);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    // Run merges stderr into the output, so a warning on either stream would fail this.
    EXPECT_EQ(quiet.output, "");
    Result verbose = Run(level + " --verbose");
    EXPECT_NE(verbose.output.find("info: game data: "), std::string::npos) << verbose.output;

    // A window asked for with no display at all (and no driver chosen by name).
    const std::string out = Path("nodisplay.txt");
    // Run cannot be used here because it selects the dummy video driver. Unsetting the three
    // variables and pointing XDG_RUNTIME_DIR at the scratch folder, which holds no Wayland socket,
    // hides any display the test machine has. ZORVAN_BINARY is joined to the neighbouring
    // literals, so it must expand to a string literal.
    const int status = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" + dir_ +
                                    "' SDL_AUDIODRIVER=dummy " ZORVAN_BINARY " --frames 5 --data-dir '" + Path("data") +
                                    "' > '" + out + "' 2>&1").c_str());
    // WEXITSTATUS has a meaning only for a process that exited normally, so this is asserted
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string said = ReadFile("nodisplay.txt");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The single line has to point the player to the option that works without a display.
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
}
}  // namespace
