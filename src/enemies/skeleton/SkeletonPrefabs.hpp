#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class GameObject;

// The skeleton swordsman and the ground effect it rises from.
struct SkeletonPrefabs {
    static void Fill(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
