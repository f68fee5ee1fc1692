#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class GameObject;

// The skeleton swordsman and the ground effect it rises from.
struct SkeletonPrefabs {
    // Defaults of the level's skeleton (hit points before level scaling, units, units per second).
    static constexpr float kHP = 40;
    static constexpr float kSpeed = 2.2f;
    static constexpr float kStretch = 4.f;
    static constexpr float kDetect = 8.f;
    static void Fill(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
