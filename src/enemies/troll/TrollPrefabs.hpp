#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class GameObject;

// The spear troll and its thrown spear.
struct TrollPrefabs {
    // Defaults of the level's troll (hit points before level scaling, units, units per second).
    static constexpr float kHP = 50;
    static constexpr float kSpeed = 2.f;
    static constexpr float kStretch = 3.f;
    static constexpr float kDetect = 11.f;
    static void Fill(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
