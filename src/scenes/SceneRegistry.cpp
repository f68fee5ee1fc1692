#include "scenes/SceneRegistry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "scenes/ShowcaseScene.hpp"

void RegisterScenes(SceneManager& scenes) {
    // Stands in for the title screen until it is built.
    scenes.Register("Placeholder", [](Scene&) { GameObject::Create("Main Camera"); });
    scenes.Register("Showcase", BuildShowcaseScene);
}
