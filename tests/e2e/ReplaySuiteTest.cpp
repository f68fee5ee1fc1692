// Every committed winning replay, played by the real binary from a fresh save at its level
// (starting skin, no upgrades, no coins), must end exactly as its expected report says.
// Re-record with scripts/record-replays after a deliberate change to a level or to the hero.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/prefs/Prefs.hpp"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// "Level12" -> 12; scenes that are not numbered levels start from an empty save.
std::optional<int> LevelNumber(const std::string& scene) {
    if (scene.rfind("Level", 0) != 0 || scene.size() == 5) return std::nullopt;
    const std::string digits = scene.substr(5);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return std::stoi(digits);
}

// The first field of `expected` (in the file's order, depth first) that `actual` does not hold
// equally, as "a.b: expected X, got Y"; empty when all match.
std::string FirstDifference(const nlohmann::ordered_json& expected, const nlohmann::json& actual,
                            const std::string& path) {
    if (expected.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            const std::string sub = path.empty() ? key : path + "." + key;
            if (!actual.is_object() || !actual.contains(key)) return sub + ": missing from the report";
            const std::string d = FirstDifference(value, actual.at(key), sub);
            if (!d.empty()) return d;
        }
        return "";
    }
    if (nlohmann::json::parse(expected.dump()) == actual) return "";
    return path + ": expected " + expected.dump() + ", got " + actual.dump();
}

struct Replay {
    std::string scene;
    fs::path script;
    nlohmann::ordered_json expected;
};

std::vector<Replay> CommittedReplays() {
    const fs::path dir = fs::path(ZORVAN_TEST_DATA).parent_path() / "replays";
    std::vector<Replay> replays;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") continue;
        fs::path json = entry.path();
        json.replace_extension(".json");
        replays.push_back({entry.path().stem().string(), entry.path(), nlohmann::ordered_json::parse(Slurp(json))});
    }
    std::sort(replays.begin(), replays.end(), [](const Replay& a, const Replay& b) { return a.scene < b.scene; });
    return replays;
}

// How many replays play at once: ZORVAN_REPLAY_JOBS, else half the cores (at least one, at most
// eight), so that the suite stays short while other tests run beside it.
int ReplayJobs() {
    if (const char* env = std::getenv("ZORVAN_REPLAY_JOBS")) {
        const int n = std::atoi(env);
        if (n > 0) return n;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(int(cores / 2), 1, 8);
}

// Runs every shell command, at most `jobs` at a time; the exit status of each, in their order
// (-1 when it could not be started).
std::vector<int> RunAll(const std::vector<std::string>& commands, int jobs) {
    std::vector<int> status(commands.size(), -1);
    std::map<pid_t, size_t> running;
    size_t next = 0;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && int(running.size()) < jobs) {
            const char* argv[] = {"/bin/sh", "-c", commands[next].c_str(), nullptr};
            pid_t pid = 0;
            if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0)
                running[pid] = next;
            ++next;
        }
        if (running.empty()) continue;
        int st = 0;
        const pid_t done = waitpid(-1, &st, 0);
        if (done < 0) {
            if (errno == EINTR) continue;
            break;  // no child left to wait for
        }
        if (const auto it = running.find(done); it != running.end()) {
            status[it->second] = st;
            running.erase(it);
        }
    }
    return status;
}

TEST(ReplaySuite, EveryCommittedReplayEndsAsRecorded) {
    const std::vector<Replay> replays = CommittedReplays();
    ASSERT_FALSE(replays.empty());
    char tmpl[] = "/tmp/zorvan-replays-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    std::vector<std::string> commands;
    for (const Replay& replay : replays) {
        const fs::path data = dir / replay.scene;
        PlayerPrefs::Open(Prefs::DefaultPath(data.string()));
        if (const auto n = LevelNumber(replay.scene)) PlayerPrefs::SetInt("LastestLevel", *n);
        ASSERT_TRUE(PlayerPrefs::Save()) << replay.scene;
        PlayerPrefs::Close();

        // The recorded length of the run is part of what it must reproduce.
        ASSERT_TRUE(replay.expected.contains("frame")) << replay.scene << ".json names no frame";
        const fs::path report = dir / (replay.scene + ".report.json");
        const fs::path out = dir / (replay.scene + ".out.txt");
        commands.push_back("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                           " --headless --mute --scene " + replay.scene + " --data-dir '" + data.string() +
                           "' --input '" + replay.script.string() + "' --frames " +
                           std::to_string(replay.expected["frame"].get<int>()) + " --report '" + report.string() +
                           "' > '" + out.string() + "' 2>&1");
    }
    // One process per replay, a bounded number at once; the verdicts follow in the scenes' order.
    const std::vector<int> status = RunAll(commands, ReplayJobs());
    for (size_t i = 0; i < replays.size(); ++i) {
        const Replay& replay = replays[i];
        SCOPED_TRACE(replay.scene);
        const fs::path report = dir / (replay.scene + ".report.json");
        const fs::path out = dir / (replay.scene + ".out.txt");
        const int st = status[i];
        if (!(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0)) {
            ADD_FAILURE() << replay.scene << ": " << Slurp(out);
            continue;
        }
        const nlohmann::json actual = nlohmann::json::parse(Slurp(report), nullptr, false);
        if (actual.is_discarded()) {
            ADD_FAILURE() << replay.scene << ": the report is not JSON";
            continue;
        }
        const std::string difference = FirstDifference(replay.expected, actual, "");
        EXPECT_EQ(difference, "") << replay.scene << " no longer plays as recorded: " << difference;
    }
    fs::remove_all(dir);
}

// Commands run side by side, no more than allowed at once, and each keeps its own exit status.
TEST(ReplaySuite, RunAllKeepsEachStatusAndTheBound) {
    char tmpl[] = "/tmp/zorvan-runall-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    const std::string lock = (dir / "count").string();
    // Each command counts itself in, notes the most seen at once, waits a little, counts out.
    auto counted = [&](int code) {
        return "flock '" + lock + ".l' sh -c 'n=$(($(cat " + lock + " 2>/dev/null || echo 0)+1)); echo $n > " +
               lock + "; m=$(cat " + lock + ".max 2>/dev/null || echo 0); [ $n -gt $m ] && echo $n > " + lock +
               ".max'; sleep 0.2; flock '" + lock + ".l' sh -c 'echo $(($(cat " + lock + ")-1)) > " + lock +
               "'; exit " + std::to_string(code);
    };
    const std::vector<std::string> commands = {counted(0), counted(3), counted(0), counted(1), counted(0)};
    const std::vector<int> status = RunAll(commands, 2);
    ASSERT_EQ(status.size(), commands.size());
    const int expected[] = {0, 3, 0, 1, 0};
    for (size_t i = 0; i < status.size(); ++i) {
        ASSERT_TRUE(WIFEXITED(status[i])) << i;
        EXPECT_EQ(WEXITSTATUS(status[i]), expected[i]) << i;
    }
    const int most = std::stoi(Slurp(dir / "count.max"));
    EXPECT_GE(most, 1);
    EXPECT_LE(most, 2);
    fs::remove_all(dir);
}

// The language is presentation: the same script played in Persian is the same game, hash for hash.
TEST(ReplaySuite, ReplaysPlayTheSameGameInPersian) {
    const std::vector<Replay> replays = CommittedReplays();
    ASSERT_FALSE(replays.empty());
    char tmpl[] = "/tmp/zorvan-replays-fa-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    std::vector<std::string> commands;
    for (const Replay& replay : replays) {
        const fs::path data = dir / replay.scene;
        PlayerPrefs::Open(Prefs::DefaultPath(data.string()));
        if (const auto n = LevelNumber(replay.scene)) PlayerPrefs::SetInt("LastestLevel", *n);
        ASSERT_TRUE(PlayerPrefs::Save()) << replay.scene;
        PlayerPrefs::Close();
        const fs::path report = dir / (replay.scene + ".report.json");
        const fs::path out = dir / (replay.scene + ".out.txt");
        commands.push_back("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                           " --headless --mute --lang fa --scene " + replay.scene + " --data-dir '" + data.string() +
                           "' --input '" + replay.script.string() + "' --frames " +
                           std::to_string(replay.expected["frame"].get<int>()) + " --report '" + report.string() +
                           "' > '" + out.string() + "' 2>&1");
    }
    const std::vector<int> status = RunAll(commands, ReplayJobs());
    for (size_t i = 0; i < replays.size(); ++i) {
        const Replay& replay = replays[i];
        SCOPED_TRACE(replay.scene);
        const fs::path out = dir / (replay.scene + ".out.txt");
        if (!(status[i] >= 0 && WIFEXITED(status[i]) && WEXITSTATUS(status[i]) == 0)) {
            ADD_FAILURE() << replay.scene << ": " << Slurp(out);
            continue;
        }
        const nlohmann::json actual =
            nlohmann::json::parse(Slurp(dir / (replay.scene + ".report.json")), nullptr, false);
        ASSERT_FALSE(actual.is_discarded()) << replay.scene << ": the report is not JSON";
        EXPECT_EQ(actual["stateHash"], nlohmann::json::parse(replay.expected["stateHash"].dump()));
        EXPECT_EQ(actual["popups"], nlohmann::json::parse(replay.expected["popups"].dump()));
    }
    fs::remove_all(dir);
}

// The comparison names the first field that changed, in the expected file's order.
TEST(ReplaySuite, FirstDifferenceNamesTheFirstChangedField) {
    const auto expected = nlohmann::ordered_json::parse(
        R"({"scene":"Level2","frame":10,"popups":["WinPopup"],"coins":{"earned":40},"hero":{"hp":80},"stateHash":"ab"})");
    auto actual = nlohmann::json::parse(
        R"({"scene":"Level2","frame":10,"popups":["WinPopup"],"coins":{"earned":40,"balance":60},
            "hero":{"hp":80,"x":3.5},"stateHash":"ab","score":7})");
    EXPECT_EQ(FirstDifference(expected, actual, ""), "");
    const struct {
        const char* change;
        const char* field;
        nlohmann::json value;
        std::string said;
    } cases[] = {
        {"hp and hash", "/hero/hp", 60, "hero.hp: expected 80, got 60"},
        {"no popup", "/popups", nlohmann::json::array(), "popups: expected [\"WinPopup\"], got []"},
        {"coins", "/coins/earned", 35, "coins.earned: expected 40, got 35"},
        {"null hero", "/hero", nullptr, "hero.hp: missing from the report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        auto changed = actual;
        changed[nlohmann::json::json_pointer(c.field)] = c.value;
        changed["stateHash"] = "cd";  // a later field that also changed is not the one named
        EXPECT_EQ(FirstDifference(expected, changed, ""), c.said);
    }
}

}  // namespace
