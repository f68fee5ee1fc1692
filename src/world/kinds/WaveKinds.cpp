/*
 * Registers two ways to hold enemies back until a condition is met. Building either one only
 * appends an entry to the level's script lists; nothing here hides or releases an enemy.
 */
#include "world/EntityKind.hpp"
#include "world/MapController.hpp"
#include "world/kinds/ZoneTrigger.hpp"

namespace {
const EntityRegistration kMonsterZone([] {
    EntityKind k("MonsterZone", "a zone whose enemies stay hidden until the hero walks in", 0xE0A03A);
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"monster", PropertyType::ObjectList, {}, "enemies it releases"},
    };
    k.build = [](EntityContext& cx) {
        AddZoneTrigger(cx.object(), cx.Size());
        // The entry names the same object that just received the trigger box, which ties the zone
        // to its monsters.
        cx.Script().monsterTriggers.push_back({cx.object(), cx.Numbered("monster")});
        return true;
    };
    return k;
}());

const EntityRegistration kWave([] {
    EntityKind k("Wave", "enemies that stay hidden until all its guards are dead", 0xE06A3A);
    k.properties = {
        {"guard", PropertyType::ObjectList, {}, "enemies that must fall first"},
        {"monster", PropertyType::ObjectList, {}, "enemies it releases"},
    };
    k.build = [](EntityContext& cx) {
        // Guards come first, then monsters: both are read the same way, so a swap would reverse
        // their roles.
        cx.Script().monsterKillTriggers.push_back({cx.Numbered("guard"), cx.Numbered("monster")});
        return true;
    };
    return k;
}());
}  // namespace
