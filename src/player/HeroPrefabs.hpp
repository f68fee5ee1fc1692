#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

// The hero's templates: "FX_Jump", "FX_Land" (dust), "FX_Throw" (the star) and, unless another
// part already defines it, "FX_PickItem" (the pick-up sparkle).
struct HeroPrefabs {
    static void AddTo(std::vector<Prefab>& catalog);
    static constexpr int kFxOrder = 12;    // over the hero's skeleton (10)
    static constexpr int kDustOrder = 9;   // behind his feet
};
