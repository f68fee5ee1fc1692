#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class GameObject;

// The demon tree, its poison ball and the ball's burst.
struct DemonTreePrefabs {
    static void Fill(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
