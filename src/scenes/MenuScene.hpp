#pragma once
class Scene;

// The title screen "Menu".
void BuildMenuScene(Scene& scene);
