#pragma once
class SceneManager;

// Registers every scene of the game in build order (build index 0 is the first scene).
void RegisterScenes(SceneManager& scenes);
