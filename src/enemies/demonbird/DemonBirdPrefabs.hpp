#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class GameObject;

// The demon bird and its fireball.
struct DemonBirdPrefabs {
    static void Fill(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
