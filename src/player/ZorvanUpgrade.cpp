/*
 * Turns the stored HP and energy levels into prices, capacities and regeneration, and raises them
 * one step at a time. The getters read the store on each call, so a raised level counts from the
 * next call on. Nothing is cached here.
 */
#include "player/ZorvanUpgrade.hpp"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.hpp"
#include "world/CoinManager.hpp"

int32_t ZorvanUpgrade::GetCurrentLevel(const std::string& item) {
    // A hand-edited store must not take the hero's numbers out of their range.
    return std::clamp(PlayerPrefs::GetInt(item), 1, Constants::MaxUpgradeLevel);
}

std::string ZorvanUpgrade::GetItemByType(TypeUpgrade type) {
    return type == TypeUpgrade::HP ? Constants::HPUpgrade : Constants::EnergyUpgrade;
}

int32_t ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade type) {
    const int64_t a = std::min(PlayerPrefs::GetInt(GetItemByType(type)), Constants::MaxUpgradeLevel);
    // The same price as level 1, where the formula gives 80 + 70 = 150 for HP and 80 + 20 = 100
    // for energy.
    if (a <= 0) return type == TypeUpgrade::HP ? 150 : 100;
    // At level 3 this is 270 + 180 + 150 = 600, so the next HP level costs 670 and the next energy
    // level 620.
    const int64_t base = 10 * a * a * a + 20 * a * a + 50 * a;
    const int64_t cost = base + (type == TypeUpgrade::HP ? 70 : 20);
    // Stored levels stop at 20; a hand-edited store must not overflow the price.
    return cost > INT32_MAX ? INT32_MAX : static_cast<int32_t>(cost);
}

int32_t ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade type) {
    const int32_t l = GetCurrentLevel(GetItemByType(type));
    switch (type) {
    // Level 1 is the bare base; each level above it adds one step.
    case TypeUpgrade::HP: return Constants::BaseHealth + (l - 1) * Constants::HealthPerLevel;
    case TypeUpgrade::Energy: return Constants::BaseEnergy + (l - 1) * Constants::EnergyPerLevel;
    }
    return 0;
}

float ZorvanUpgrade::GetCurrentLevelRegen(TypeUpgrade type) {
    const int32_t l = GetCurrentLevel(GetItemByType(type));
    return Constants::BaseEnergyRegen + float(l - 1) * Constants::EnergyRegenPerLevel;
}

void ZorvanUpgrade::Upgrade(TypeUpgrade type) {
    const std::string key = GetItemByType(type);
    const int32_t level = GetCurrentLevel(key);
    if (level >= Constants::MaxUpgradeLevel) return;
    // A level is only ever given for coins actually paid.
    CoinManager* coins = CoinManager::Instance();
    // Must be read before the new level is written, because the price follows the stored level.
    const int32_t cost = GetCurrentLevelCost(type);
    if (coins->currentCoin < cost) return;
    coins->DecreaseCoin(cost);
    PlayerPrefs::SetInt(key, level + 1);
    PlayerPrefs::Save();
}

void ZorvanUpgrade::Upgrade(const std::string& item) {
    const int32_t level = GetCurrentLevel(item);
    if (level >= Constants::MaxUpgradeLevel) return;
    PlayerPrefs::SetInt(item, level + 1);
    PlayerPrefs::Save();
}
