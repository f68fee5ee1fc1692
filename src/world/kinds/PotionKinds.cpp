/*
 * Defines both potions through one factory; they differ only in name, text, colour, kind and
 * default amount, and a map can override the amount.
 */
#include "player/Potion.hpp"
#include "world/EntityKind.hpp"

namespace {
EntityKind PotionKind(const char* type, const char* meaning, uint32_t color, Potion::Kind kind, int amount) {
    EntityKind k(type, meaning, color);
    k.properties = {
        {"amount", PropertyType::Int, amount, "points it gives back"},
    };
    // kind is captured by value because the callback outlives the call to PotionKind, whose
    // parameters are gone once it returns.
    k.build = [kind](EntityContext& cx) {
        Potion::Build(cx.object(), cx.Center(), kind, cx.Int("amount"));
        return true;
    };
    return k;
}

const EntityRegistration kHealthPotion(PotionKind("HealthPotion", "a bottle that gives the hero health back", 0xE05A6A,
                                                  Potion::Kind::Health, Potion::kHealthAmount));
const EntityRegistration kEnergyPotion(PotionKind("EnergyPotion", "a bottle that gives the hero energy back", 0x5A8AE0,
                                                  Potion::Kind::Energy, Potion::kEnergyAmount));
}  // namespace
