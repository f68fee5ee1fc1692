#pragma once
#include <cstdint>
#include <string>

#include "core/Constants.hpp"
#include "core/Singleton.hpp"

// HP and energy upgrade levels (1..20), their prices and the numbers they give the hero.
// The levels live in the preference store only.
class ZorvanUpgrade : public SimpleSingleton<ZorvanUpgrade> {
public:
    static int32_t GetCurrentLevel(const std::string& item);
    static std::string GetItemByType(TypeUpgrade type);
    static int32_t GetCurrentLevelCost(TypeUpgrade type);
    static int32_t GetCurrentLevelAmount(TypeUpgrade type);
    static float GetCurrentLevelRegen(TypeUpgrade type);
    // Buys the next level with coins (the caller checked the balance); saves.
    void Upgrade(TypeUpgrade type);
    // Raises the level stored under `item` by one, free, unless it is at the maximum.
    void Upgrade(const std::string& item);
};
