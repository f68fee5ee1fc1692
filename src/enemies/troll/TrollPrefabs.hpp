#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class GameObject;

// The spear troll and its thrown spear.
struct TrollPrefabs {
    static void Fill(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
