/*
 * Ties scene names to the functions that build them. The sequence of calls matters, so a scene
 * inserted in the middle shifts the index of those after it.
 */
#include "scenes/SceneRegistry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "scenes/BossShowcaseScene.hpp"
#include "scenes/EnemyShowcaseScene.hpp"
#include "scenes/HeroGalleryScene.hpp"
#include "scenes/MenuScene.hpp"
#include "scenes/PopupGalleryScene.hpp"
#include "scenes/ShowcaseScene.hpp"
#include "scenes/StoryLevelScene.hpp"
#include "scenes/TrapShowcaseScene.hpp"
#include "scenes/TutorialScene.hpp"
#include "scenes/WeatherShowcaseScene.hpp"

void RegisterScenes(SceneManager& scenes) {
    scenes.Register("Menu", BuildMenuScene);
    // Whatever RegisterAll() adds takes the build indices between "Menu" and "Tutorial".
    StoryLevelScene::RegisterAll(scenes);
    scenes.Register("Tutorial", BuildTutorialScene);
    scenes.Register("Showcase", BuildShowcaseScene);
    scenes.Register("HeroGallery", BuildHeroGalleryScene);
    scenes.Register("PopupGallery", BuildPopupGalleryScene);
    scenes.Register("TrapShowcase", BuildTrapShowcaseScene);
    scenes.Register("EnemyShowcase", BuildEnemyShowcaseScene);
    // Boss review.
    scenes.Register("BossShowcase", BossShowcaseScene::Build);
    // Adding a scene at the end leaves the earlier indices unchanged.
    scenes.Register("WeatherShowcase", BuildWeatherShowcaseScene);
}
