#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class GameObject;

// The skeleton swordsman, his knight brother, and the ground effect they rise from.
struct SkeletonPrefabs {
    // Defaults of the level's skeleton (hit points before level scaling, units, units per second).
    static constexpr float kHP = 40;
    static constexpr float kSpeed = 2.2f;
    static constexpr float kStretch = 4.f;
    static constexpr float kDetect = 8.f;
    // The knight: the same swordsman in bronze and ash, harder to put down and a little quicker.
    static constexpr float kKnightHP = 60;
    static constexpr float kKnightSpeed = 2.5f;
    static void Fill(GameObject& root);
    static void FillKnight(GameObject& root);
    static void AddTo(std::vector<Prefab>& catalog);
};
