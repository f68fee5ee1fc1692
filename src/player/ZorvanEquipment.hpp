#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.hpp"

struct ItemAttribute {
    std::string image;
    int32_t Damage = 0;
    int32_t MovementSpeed = 0;
    int32_t HP = 0;
    float HPRegen = 0;
    int32_t Energy = 0;
    float EnergyRegen = 0;
    int32_t Critical = 0;
};

// Equipment items by kind. No screen offers equipment yet; the model keeps its stored slots.
struct ZorvanEquipment {
    std::vector<ItemAttribute> itemRingAttributes;
    std::vector<ItemAttribute> itemNeckAttributes;
    std::vector<ItemAttribute> itemEarsAttributes;

    // Puts an item into a free slot (see the slot rules in the .cpp).
    static bool EquipItem(ItemType type, int32_t index);
    // Ring items for type 0, neck items for any other type; none past the end.
    std::optional<ItemAttribute> GetCurrentItemAttributes(ItemType type, int32_t index) const;
};
