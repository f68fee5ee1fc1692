#pragma once
#include <cstdint>

#include "engine/core/Math.hpp"

class GameObject;

// Builds the placed dangers of a level into the scene being built, with their art, rigs and
// colliders. Positions are world units; `base` is the point the object stands on. Each builds a
// new object, or fills `into` (an object the level map made) so that references to it hold.
struct TrapBuilder {
    static GameObject* SpikeTrap(Vec2 base, GameObject* into = nullptr);
    // A pit `width` wide whose rim is at `rimY`, reaching `depth` down.
    static GameObject* SpikePit(float centerX, float rimY, float width, float depth, int32_t damage = 10,
                                GameObject* into = nullptr);
    // Water filling the rectangle from `min` to `max`.
    static GameObject* Water(Vec2 min, Vec2 max, int32_t damage = 10, GameObject* into = nullptr);
    // A launcher standing at `base`, turned `rotation` degrees (0 shoots straight up).
    static GameObject* FireballLauncher(Vec2 base, float rotation = 0, float timeInterval = 2,
                                        GameObject* into = nullptr);
    static GameObject* PoisonVent(Vec2 base, float timeInterval = 2, float duration = 2, float poisonHeight = 2,
                                  GameObject* into = nullptr);
    // A destructible pot.
    static GameObject* Chum(Vec2 base, float maxHP = 30, GameObject* into = nullptr);

    // Sizes of the trigger zones, units.
    static constexpr Vec2 kSpikeZone{1.8f, 0.5f};
    static constexpr Vec2 kChumZone{0.95f, 1.15f};
};
