#pragma once
#include <string>

class SceneManager;
class TiledMap;

// A story level: its Tiled map with terrain, hazards and scripting, the hero at the spawn
// point, the camera following him, the HUD and popups, and the finish zone ("LevelEnd").
struct StoryLevelScene {
    // Map file of a level scene, relative to the assets ("levels/Level1.tmj").
    static std::string MapFor(const std::string& sceneName);
    // Builds into the scene being built; false with one error line naming the map on failure.
    static bool Build(const std::string& mapPath, std::string& error);
    // The same from a map already in memory.
    static bool Build(const TiledMap& map, std::string& error);
    // Registers every story level whose map exists. A level whose map fails its check logs the one
    // error line and stops the run (exit 2) before it starts.
    static void RegisterAll(SceneManager& scenes);
};
