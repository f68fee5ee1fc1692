#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

// The HUD icons that fly from a collected pickup to the coin counter, one per kind.
struct CoinIcons {
    static constexpr float kSize = 56;  // reference pixels
    static void AddTo(std::vector<Prefab>& catalog);
};
