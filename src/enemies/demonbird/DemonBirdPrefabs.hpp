#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class GameObject;

// The demon bird and its fireball.
struct DemonBirdPrefabs {
    // Defaults of the level's demonbird (hit points before level scaling, units, units per second).
    static constexpr float kHP = 30;
    static constexpr float kSpeed = 2.5f;
    static constexpr float kStretch = 4.f;
    static constexpr float kRise = 1.5f;
    static constexpr float kDetect = 10.f;
    static void Fill(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
