// Every committed winning replay, played by the real binary from a fresh save at its level
// (starting skin, no upgrades, no coins), must end exactly as its expected report says.
// Re-record with scripts/record-replays after a deliberate change to a level or to the hero.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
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

TEST(ReplaySuite, EveryCommittedReplayEndsAsRecorded) {
    const std::vector<Replay> replays = CommittedReplays();
    ASSERT_FALSE(replays.empty());
    char tmpl[] = "/tmp/zorvan-replays-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    for (const Replay& replay : replays) {
        SCOPED_TRACE(replay.scene);
        const fs::path data = dir / replay.scene;
        PlayerPrefs::Open(Prefs::DefaultPath(data.string()));
        if (const auto n = LevelNumber(replay.scene)) PlayerPrefs::SetInt("LastestLevel", *n);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();

        // The recorded length of the run is part of what it must reproduce.
        ASSERT_TRUE(replay.expected.contains("frame")) << replay.scene << ".json names no frame";
        const fs::path report = dir / (replay.scene + ".report.json");
        const fs::path out = dir / (replay.scene + ".out.txt");
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                                " --headless --mute --scene " + replay.scene + " --data-dir '" + data.string() +
                                "' --input '" + replay.script.string() + "' --frames " +
                                std::to_string(replay.expected["frame"].get<int>()) + " --report '" +
                                report.string() + "' > '" + out.string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << replay.scene << ": " << Slurp(out);
        const std::string difference =
            FirstDifference(replay.expected, nlohmann::json::parse(Slurp(report)), "");
        EXPECT_EQ(difference, "") << replay.scene << " no longer plays as recorded: " << difference;
    }
    fs::remove_all(dir);
}

// The language is presentation: the same script played in Persian is the same game, hash for hash.
TEST(ReplaySuite, ReplaysPlayTheSameGameInPersian) {
    const std::vector<Replay> replays = CommittedReplays();
    ASSERT_FALSE(replays.empty());
    char tmpl[] = "/tmp/zorvan-replays-fa-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    for (const Replay& replay : replays) {
        SCOPED_TRACE(replay.scene);
        const fs::path data = dir / replay.scene;
        PlayerPrefs::Open(Prefs::DefaultPath(data.string()));
        if (const auto n = LevelNumber(replay.scene)) PlayerPrefs::SetInt("LastestLevel", *n);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        const fs::path report = dir / (replay.scene + ".report.json");
        const fs::path out = dir / (replay.scene + ".out.txt");
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                                " --headless --mute --lang fa --scene " + replay.scene + " --data-dir '" +
                                data.string() + "' --input '" + replay.script.string() + "' --frames " +
                                std::to_string(replay.expected["frame"].get<int>()) + " --report '" +
                                report.string() + "' > '" + out.string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << replay.scene << ": " << Slurp(out);
        const nlohmann::json actual = nlohmann::json::parse(Slurp(report));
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
