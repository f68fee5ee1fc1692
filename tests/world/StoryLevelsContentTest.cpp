/*
 * Reads the shipped level files as plain JSON, without starting the engine, and counts the object
 * types placed in each. KindsIn turns one level into a bag of type names, and both tests loop over
 * the level numbers from 1 and ask questions of those bags. The first looks at each level alone,
 * the second at how the kinds spread across levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Constants.hpp"
#include "core/UserData.hpp"

// The shipped story levels as a player meets them: which kinds of things each one holds.
namespace {

// A multiset keeps duplicates, so count() tells one spawn point from two. An absent or unparsable
// file gives an empty result, which callers must treat as a failure. Only the objects of top-level
// layers are counted, not those nested in groups.
std::multiset<std::string> KindsIn(int level) {
    std::multiset<std::string> kinds;
    std::ifstream in(std::string(ZORVAN_ASSET_DIR) + "/levels/Level" + std::to_string(level) + ".tmj");
    if (!in) return kinds;
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    const nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
    if (map.is_discarded()) return kinds;
    for (const auto& layer : map.value("layers", nlohmann::json::array()))
        for (const auto& object : layer.value("objects", nlohmann::json::array()))
            kinds.insert(object.value("type", std::string()));
    return kinds;
}

bool IsBossLevel(int level) {
    return std::find(Constants::BossLevels.begin(), Constants::BossLevels.end(), level) != Constants::BossLevels.end();
}

}  // namespace

TEST(StoryLevels, EveryLevelIsBuiltScriptedAndNonBossLevelsShowTheirFinish) {
    const std::set<std::string> scripting = {"Barrier", "Reveal", "MonsterZone", "Wave", "BossZone"};
    for (int n = 1; n <= UserData::NUMBER_OF_LEVEL; ++n) {
        const std::multiset<std::string> kinds = KindsIn(n);
        ASSERT_FALSE(kinds.empty()) << "Level" << n << " is missing or unreadable";
        EXPECT_EQ(kinds.count("SpawnPoint"), 1u) << "Level" << n;
        EXPECT_TRUE(std::any_of(scripting.begin(), scripting.end(), [&](const std::string& k) { return kinds.count(k); }))
            << "Level" << n << " uses no barrier, reveal, zone or wave";
        if (!IsBossLevel(n)) {
            EXPECT_EQ(kinds.count("LevelEnd"), 1u) << "Level" << n << " has no single visible finish";
        }
    }
}

TEST(StoryLevels, EveryOrdinaryEnemyAndTrapKindIsMetInAtLeastTwoLevels) {
    const char* kinds[] = {"Skeleton", "SkeletonKnight", "Troll", "DemonTree", "DemonBird",      // enemies
                           "SpikeTrap", "SpikePit", "Water", "FireballLauncher", "PoisonVent"};  // traps
    // Sets of level numbers, so ten skeletons in one level still count as one level. A kind that
    // is never placed gets an empty set on lookup and fails with size 0.
    std::map<std::string, std::set<int>> levels;
    for (int n = 1; n <= UserData::NUMBER_OF_LEVEL; ++n)
        for (const std::string& k : KindsIn(n)) levels[k].insert(n);
    for (const char* kind : kinds) EXPECT_GE(levels[kind].size(), 2u) << kind;
}
