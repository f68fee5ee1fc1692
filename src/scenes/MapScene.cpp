/*
 * Runs the Tiled map at a given path as a scene, leaving the building to StoryLevelScene; Check
 * parses the same file on its own and keeps nothing of it.
 */
#include "scenes/MapScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "scenes/StoryLevelScene.hpp"
#include "world/LevelMap.hpp"

bool MapScene::Check(const std::string& path, std::string& error) {
    TiledMap map;
    if (!TiledMap::Load(path, map, error)) return false;
    return LevelMap::Check(map, error);
}

bool MapScene::Build(const std::string& path, std::string& error) {
    // Any map plays like a story level: hazards, scripting, the hero and his HUD.
    return StoryLevelScene::Build(path, error);
}

void MapScene::Register(SceneManager& scenes, const std::string& path) {
    // The lambda holds its own copy of the path, since it can run after Register has returned and
    // the caller's string is gone.
    scenes.Register(kSceneName, [path](Scene&) {
        std::string error;
        if (!Build(path, error)) {
            Log::Error("%s", error.c_str());
            Engine::Current()->FailLoad();
        }
    });
}
