/*
 * Builds the trigger in front of a boss arena: the zone gets a BossTrigger that holds the boss and
 * the wall the map refers to.
 */
#include "world/BossTrigger.hpp"
#include "world/EntityKind.hpp"
#include "world/kinds/ZoneTrigger.hpp"

namespace {
const EntityRegistration kBossZone([] {
    EntityKind k("BossZone", "the zone before a boss arena: entering closes the arena and wakes the boss",
                 0x8A1A2A);
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"boss", PropertyType::Object, {}, "the boss it wakes"},
        {"block", PropertyType::Object, {}, "the wall that closes behind the hero (hidden until then)"},
        {"bossType", PropertyType::Enum, {}, "how the boss is woken", Required::No, {"Taurus", "Necro", "Buddha"}},
    };
    k.build = [](EntityContext& cx) {
        GameObject* go = cx.object();
        AddZoneTrigger(go, cx.Size());
        auto* zone = go->AddComponent<BossTrigger>();
        zone->boss = cx.Referenced("boss");
        zone->block = cx.Referenced("block");
        // The wall has to start switched off, or it would already stand there when the hero
        // arrives; a null reference is skipped.
        if (GameObject* b = zone->block.Get()) b->SetActive(false);
        // Taurus, or no bossType at all, leaves the type that BossTrigger starts with.
        if (cx.String("bossType") == "Necro") zone->type = BossType::Necro;
        if (cx.String("bossType") == "Buddha") zone->type = BossType::Buddha;
        return true;
    };
    return k;
}());
}  // namespace
