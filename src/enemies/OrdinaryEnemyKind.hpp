#pragma once
#include <cstdint>

#include "world/EntityKind.hpp"

// The level-entity entry of an ordinary enemy: its Tiled properties (hit points, speed, the
// stretch it keeps to, how far it sees, the coin it drops) and a builder that places it. Each
// enemy kind registers one from its own file.
struct OrdinaryEnemyKind {
    struct Defaults {
        float maxHP = 100, speed = 0, stretch = 0, rise = 0, detect = 10;
        bool moves = true;   // has a speed and a stretch
        bool flies = false;  // also a height range; stands at the object's centre, not its bottom
    };
    static EntityKind Make(const char* type, const char* meaning, uint32_t color, const Defaults& d);
};
