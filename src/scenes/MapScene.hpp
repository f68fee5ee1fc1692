#pragma once
#include <string>

class SceneManager;

// The "Map" scene: any Tiled map as a playable level, the hero at its spawn point.
struct MapScene {
    static constexpr const char* kSceneName = "Map";
    // Loads and checks the map without building anything (for a clear error before the run).
    static bool Check(const std::string& path, std::string& error);
    // Builds the map and the hero into the scene being built; false (nothing useful built) on error.
    static bool Build(const std::string& path, std::string& error);
    // Registers "Map" for `path`; a failing build logs its error and stops the run (exit 2).
    static void Register(SceneManager& scenes, const std::string& path);
};
