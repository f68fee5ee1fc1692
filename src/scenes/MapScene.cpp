#include "scenes/MapScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "player/HeroBuilder.hpp"
#include "world/LevelMap.hpp"

bool MapScene::Check(const std::string& path, std::string& error) {
    TiledMap map;
    if (!TiledMap::Load(path, map, error)) return false;
    LevelMap::Result result;
    return LevelMap::Build(map, result, error, false);
}

bool MapScene::Build(const std::string& path, std::string& error) {
    TiledMap map;
    if (!TiledMap::Load(path, map, error)) return false;
    LevelMap::Result result;
    if (!LevelMap::Build(map, result, error, false)) return false;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    auto* rig = camera->AddComponent<CameraRig>();
    LevelMap::Build(map, result, error, true);
    GameObject* hero = HeroBuilder::Build(result.spawn);
    rig->AddCameraTarget(hero->transform(), 1, 1, 0, {0, 1.5f});
    rig->CenterOnTargets();
    return true;
}

void MapScene::Register(SceneManager& scenes, const std::string& path) {
    scenes.Register(kSceneName, [path](Scene&) {
        std::string error;
        if (!Build(path, error)) Log::Error("%s", error.c_str());
    });
}
