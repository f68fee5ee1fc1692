/*
 * Picks an arena map by boss name from an environment variable and hands it to the story level
 * builder. The first row of the table is the default, so its place matters: an unset or empty
 * variable takes it silently, an unknown name only after an error.
 */
#include "core/GameData.hpp"
#include "scenes/BossShowcaseScene.hpp"

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "scenes/StoryLevelScene.hpp"

namespace {
struct Arena {
    const char* boss;
    const char* map;
};
// Later bosses add their arenas here.
constexpr Arena kArenas[] = {
    {"taurus", "levels/TaurusArena.tmj"},
    {"orc", "levels/OrcArena.tmj"},
    {"necro", "levels/NecroArena.tmj"},
    {"buddha", "levels/BuddhaArena.tmj"},
};
}  // namespace

std::string BossShowcaseScene::ArenaFor(const std::string& boss) {
    // Compares the text exactly, so "Orc" doesn't find "orc".
    for (const Arena& a : kArenas)
        if (boss == a.boss) return a.map;
    return "";
}

void BossShowcaseScene::Build(Scene&) {
    const char* chosen = std::getenv(kEnvironment);
    std::string boss = chosen && *chosen ? chosen : kArenas[0].boss;
    std::string map = ArenaFor(boss);
    if (map.empty()) {
        std::string known;
        for (const Arena& a : kArenas) known += std::string(known.empty() ? "" : ", ") + a.boss;
        Log::Error("%s=%s: no such boss (there are: %s); showing %s", kEnvironment, boss.c_str(), known.c_str(),
                   kArenas[0].boss);
        // Only the map changes; the log above still needed the name as it was given.
        map = kArenas[0].map;
    }
    std::string error;
    if (!StoryLevelScene::Build(GameData::Path(map), error)) Log::Error("%s", error.c_str());
}
