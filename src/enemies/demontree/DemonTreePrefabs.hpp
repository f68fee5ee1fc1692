#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class GameObject;

// The demon tree, its poison ball and the ball's burst.
struct DemonTreePrefabs {
    // Defaults of the level's demontree (hit points before level scaling, units, units per second).
    static constexpr float kHP = 60;
    static constexpr float kDetect = 12.f;
    static void Fill(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
