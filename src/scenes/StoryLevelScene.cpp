/*
 * Turns a Tiled map into a playable level and registers such levels with the scene manager. The
 * path overload of Build loads the map and hands it to the other one, which checks it, creates the
 * managers and camera, then builds terrain and scripting, backdrop, hero and HUD. Terrain and
 * scripting fill a shared LevelMap::Result whose spawn point places the backdrop and the hero, so
 * they come before both. Failures travel back as false plus an error text; the registered builder
 * logs it and fails the load.
 */
#include "scenes/StoryLevelScene.hpp"

#include <SDL.h>

#include <algorithm>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/GameModeManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "player/HeroBuilder.hpp"
#include "player/HeroCamera.hpp"
#include "player/TouchControls.hpp"
#include "services/SceneMusic.hpp"
#include "world/LevelBackdrop.hpp"
#include "world/LevelTheme.hpp"
#include "world/LevelBounds.hpp"
#include "world/LevelMap.hpp"
#include "world/LevelScripting.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "ui/LevelUi.hpp"
#include "world/EffectManager.hpp"
#include "world/EffectPrefabs.hpp"

namespace {
// Where the camera looks above the hero's centre, units.
constexpr Vec2 kCameraOffset{0, 1.5f};

// Tests for existence by opening the file through SDL and closing it at once; the contents are not
// read. The argument is relative to the assets, and GameData::Path completes it.
bool AssetExists(const std::string& relative) {
    SDL_RWops* rw = SDL_RWFromFile(GameData::Path(relative).c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

// The level's effect spawner and its two banners, high in the middle of the HUD.
void BuildBanners(const LevelUi& ui) {
    auto* effects = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    EffectPrefabs::Fill(*effects);
    Canvas* canvas = ui.canvas.Get();
    // The effect manager already exists and is filled at this point, so without a canvas the level
    // keeps its effects and lacks only the two banner texts.
    if (!canvas) return;
    Text* info = UiFactory::CreateText("TextInfo", canvas->transform(), {0.5f, 1}, {0, -200}, {900, 70}, "", 40,
                                       Color::FromHex(0xFFF3D6FF));
    Text* announce = UiFactory::CreateText("TextEffect", canvas->transform(), {0.5f, 0.5f}, {0, 120}, {1000, 120}, "",
                                           72, Color::FromHex(0xFFD36BFF));
    for (Text* t : {info, announce}) {
        t->effect = Text::Effect::Outline;
        t->effectColor = Color::FromHex(0x2A1430FF);
        // Both banners start fully transparent and empty; they are handed to the effect manager
        // below.
        t->SetAlpha(0);
    }
    announce->SetFont("DejaVu Sans Bold");
    effects->textInfo = info;
    effects->textEffect = announce;
}
}  // namespace

std::string StoryLevelScene::MapFor(const std::string& sceneName) { return "levels/" + sceneName + ".tmj"; }

bool StoryLevelScene::Build(const std::string& mapPath, std::string& error) {
    TiledMap map;
    // A map that can't be loaded returns here, before any object is created.
    if (!TiledMap::Load(mapPath, map, error)) return false;
    return Build(map, error);
}

bool StoryLevelScene::Build(const TiledMap& map, std::string& error) {
    LevelMap::Result level;
    // The check comes before the first GameObject::Create, so a rejected map adds nothing to the
    // scene. A failure further down leaves the managers and the camera behind.
    if (!LevelMap::Check(map, error)) return false;

    GameObject* manager = GameObject::Create("GameManager");
    auto* game = manager->AddComponent<GameManager>();
    manager->AddComponent<GameModeManager>();
    manager->AddComponent<SceneMusic>()->kind = SceneMusic::Kind::Level;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    auto* rig = camera->AddComponent<CameraRig>();

    // The || keeps the order: scripting runs only after the map was built, and it works on the
    // same level result. Everything below relies on both having succeeded.
    if (!LevelMap::Build(map, level, error, true) || !LevelScripting::Build(map, level, error)) return false;
    LevelBounds::Build(map, level);
    const LevelTheme& theme = LevelThemes::Of(map);
    // This is the map's width in world units. For example, 100 tiles of 64 pixels at 100 pixels
    // per unit give 6400 / 100 = 64.
    LevelBackdrop::Build(theme.name, level.spawn, float(map.width * map.tileWidth) / map.pixelsPerUnit);
    // A theme may have no atmosphere; the camera has to exist already because the hook receives
    // it.
    if (theme.atmosphere) theme.atmosphere(camera);
    GameObject* hero = HeroBuilder::Build(level.spawn);
    // The rig was added before the hero existed, so its target can only be set here.
    rig->AddCameraTarget(hero->transform(), 1, 1, 0, kCameraOffset);
    HeroCamera::Follow(*rig, *hero, map);
    LevelUiOptions options;
    options.backKeyPauses = false;  // the level's input manager owns the back key
    const LevelUi ui = BuildLevelUi(options);
    game->scoreUI = ui.scoreText;
    TouchControls::Build();
    // Comes after BuildLevelUi because the banners are parented to the HUD canvas it returns.
    BuildBanners(ui);
    return true;
}

void StoryLevelScene::RegisterAll(SceneManager& scenes) {
    for (int n = 1; n <= UserData::NUMBER_OF_LEVEL; ++n) {
        const std::string name = "Level" + std::to_string(n);
        const std::string path = MapFor(name);
        // A missing map skips only that number; later levels are still registered.
        if (!AssetExists(path)) continue;
        // The builder runs when the scene is loaded, not here, so it keeps its own copy of the
        // path. The scene argument is unused because Build creates its objects in the scene being
        // built.
        scenes.Register(name, [path](Scene&) {
            std::string error;
            if (!Build(GameData::Path(path), error)) {
                Log::Error("%s", error.c_str());
                Engine::Current()->FailLoad();
            }
        });
    }
}
