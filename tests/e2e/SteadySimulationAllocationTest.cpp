// Simulating a level allocates nothing once it runs: what its things spawn mid-level (sparks,
// coins, numbers, projectiles) is made while it loads and recycled. Plays the committed replay
// and counts operator new on the simulating thread.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/ScriptPlayer.hpp"
#include "player/CombatWeight.hpp"
#include "support/AllocationCounter.hpp"
#include "support/SceneHarness.hpp"
#include "ui/Popup.hpp"

namespace {
constexpr int kWarmUpFrames = 60;  // the load and the first second

struct Steady {
    int frames = 0;                                    // steady frames played
    std::vector<std::pair<int, uint64_t>> allocating;  // (frame, allocations) of those that did
};

// Plays `scene` by its replay (from a save at that level, as the replay suite does) until the
// level ends (a popup opens: the end is no steady frame) and counts each steady frame's
// allocations. Log lines are off, as in a release run's quiet levels.
Steady PlaySteady(const std::string& scene, int level) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Load(std::string(ZORVAN_SOURCE_DIR) + "/tests/replays/" + scene + ".txt", script, error))
        << error;
    for (const auto& [name, value] : script.settings)
        if (name == "combat-weight") CombatWeight::enabled = value == "on";
    SceneHarness game;
    const LogLevel logLevel = Log::minimumLevel();
    Log::SetMinimumLevel(LogLevel::Error);
    PlayerPrefs::SetInt("LastestLevel", level);
    auto& player = game.engine().AddSystem<ScriptPlayer>(0, script);
    EXPECT_TRUE(game.Load(scene));
    Steady steady;
    steady.allocating.reserve(4096);
    const int64_t last = player.lastFrame();
    for (int64_t frame = 0; frame <= last; ++frame) {
        VirtualButtons::ClearFrame();
        const uint64_t made = AllocationsDuring([&] { game.engine().Frame(SceneHarness::kFrame); });
        if (!Popup::OpenPopupNames().empty()) break;
        if (frame < kWarmUpFrames) continue;
        ++steady.frames;
        if (made > 0) steady.allocating.emplace_back(int(frame), made);
    }
    CombatWeight::enabled = true;
    Log::SetMinimumLevel(logLevel);
    return steady;
}

std::string Describe(const Steady& s) {
    std::string out;
    for (const auto& [frame, n] : s.allocating) out += " frame " + std::to_string(frame) + ": " + std::to_string(n) + ";";
    return out;
}
}  // namespace

TEST(SteadySimulation, Level1PlayedByItsReplayAllocatesNothingOnceWarm) {
    const Steady s = PlaySteady("Level1", 1);
    EXPECT_GT(s.frames, 1000);  // the run reached the end of the level, not an early popup
    EXPECT_TRUE(s.allocating.empty()) << s.allocating.size() << " steady frames allocated:" << Describe(s);
}

// A boss level: the Taurus's ground splits and spikes are recycled, and the hero's button icons
// change as energy comes and goes.
TEST(SteadySimulation, ABossLevelAllocatesNothingOnceWarm) {
    const Steady s = PlaySteady("Level6", 6);
    EXPECT_GT(s.frames, 1000);
    EXPECT_TRUE(s.allocating.empty()) << s.allocating.size() << " steady frames allocated:" << Describe(s);
}
