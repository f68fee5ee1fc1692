#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

// The level map's effect templates, UI objects in canvas units: the ring on the current level
// ("Circle"), the glows behind a newly red flag ("FlagBlur", "FlagBlurBig"), the burst of a boss
// level opening ("FX_Flag_EnableBoss") and the dust of a landing flag ("FX_Dust_Flag").
struct MapPrefabs {
    static constexpr float kRingSize = 150.f;
    static constexpr float kGlowSize = 170.f;
    static constexpr float kGlowBigSize = 250.f;
    static constexpr float kBurstSize = 320.f;
    static constexpr float kDustSize = 130.f;
    static constexpr float kRingPulse = 1.12f;      // scale at the top of a beat
    static constexpr float kRingBeatSeconds = 0.6f;
    static constexpr float kBurstSeconds = 0.9f;

    static void AddTo(std::vector<Prefab>& catalog);
};
