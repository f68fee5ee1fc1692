// A binary of its own: the global operator new below counts every allocation of the process,
// which would slow and muddle the other tests.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/input/InputScript.hpp"
#include "engine/input/ScriptPlayer.hpp"
#include "player/CombatWeight.hpp"
#include "support/SceneHarness.hpp"
#include "ui/Popup.hpp"

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
constexpr int kWarmUpFrames = 60;  // the load and the first second

struct Steady {
    int frames = 0;                         // steady frames played
    std::vector<std::pair<int, uint64_t>> allocating;  // (frame, allocations) of those that allocated
};

// Plays `scene` by its committed replay (from a save at that level, as the replay suite does)
// until the level ends (a popup opens) and counts what each steady frame of the simulation
// allocates.
Steady PlaySteady(const std::string& scene, int level) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Load(std::string(ZORVAN_SOURCE_DIR) + "/tests/replays/" + scene + ".txt", script, error))
        << error;
    for (const auto& [name, value] : script.settings)
        if (name == "combat-weight") CombatWeight::enabled = value == "on";
    SceneHarness game;
    PlayerPrefs::SetInt("LastestLevel", level);
    auto& player = game.engine().AddSystem<ScriptPlayer>(0, script);
    EXPECT_TRUE(game.Load(scene));
    Steady steady;
    steady.allocating.reserve(4096);
    const int64_t last = player.lastFrame();
    for (int64_t frame = 0; frame <= last; ++frame) {
        VirtualButtons::ClearFrame();
        const uint64_t before = g_allocations.load();
        game.engine().Frame(SceneHarness::kFrame);
        const uint64_t made = g_allocations.load() - before;
        // The level's end (its popup opening, the progress saved) is not a steady frame.
        if (!Popup::OpenPopupNames().empty()) break;
        if (frame < kWarmUpFrames) continue;
        ++steady.frames;
        if (made > 0) steady.allocating.emplace_back(int(frame), made);
    }
    CombatWeight::enabled = true;
    return steady;
}

std::string Describe(const Steady& s) {
    std::string out;
    for (const auto& [frame, n] : s.allocating) out += " frame " + std::to_string(frame) + ": " + std::to_string(n) + ";";
    return out;
}
}  // namespace

TEST(SteadyFrame, Level1PlayedByItsReplayAllocatesNothingOnceWarm) {
    const Steady s = PlaySteady("Level1", 1);
    EXPECT_GT(s.frames, 1000);  // the run reached the end of the level, not an early popup
    EXPECT_TRUE(s.allocating.empty()) << s.allocating.size() << " steady frames allocated:" << Describe(s);
}
