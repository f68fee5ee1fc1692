#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

class EffectManager;

// The one-shot effects the level's effect spawner places: dust, impacts, blood, smoke, fire and
// light. Each plays once and removes itself.
struct EffectPrefabs {
    static constexpr float kLifetime = 1.5f;  // seconds of game time before an effect is gone
    // Gives the spawner its nine templates.
    static void Fill(EffectManager& effects);
    // The blood splash also serves under its registry name "FX_Blood".
    static void AddTo(std::vector<Prefab>& catalog);
};
