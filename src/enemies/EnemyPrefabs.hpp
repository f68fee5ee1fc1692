#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

// The templates of enemies and traps: hit effect, explosions, fireball, appearance effect,
// floating damage numbers and the four coin pickups.
struct EnemyPrefabs {
    // Coins credited by each pickup.
    static constexpr int kSilverEarn = 5;
    static constexpr int kGoldenEarn = 10;
    static constexpr int kDiamondEarn = 25;
    static constexpr int kRedDiamondEarn = 50;

    // Draw orders on the default sorting layer.
    static constexpr int kTrapOrder = -2;  // behind the hero
    static constexpr int kPickupOrder = 5;
    static constexpr int kEffectOrder = 20;

    static void AddTo(std::vector<Prefab>& catalog);
};
