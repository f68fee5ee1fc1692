#pragma once
#include <string>

class Scene;

// "BossShowcase": a review scene that starts straight in a boss's arena, the fight on at once.
// The boss is chosen by the environment variable ZORVAN_BOSS (default "taurus"); an unknown name
// logs the ones there are and falls back to the default.
struct BossShowcaseScene {
    static constexpr const char* kEnvironment = "ZORVAN_BOSS";
    // Arena map of a boss name ("taurus" -> "levels/TaurusArena.tmj"); empty for an unknown one.
    static std::string ArenaFor(const std::string& boss);
    static void Build(Scene& scene);
};
