// The orc as a level entity.
#include "enemies/orc/OrcController.hpp"
#include "enemies/orc/OrcPrefabs.hpp"
#include "engine/core/GameObject.hpp"
#include "world/EntityKind.hpp"

namespace {
// The lambda is called on the spot, so the kind is put together and registered during static
// initialisation.
const EntityRegistration kOrc([] {
    EntityKind k("Orc", "a heavy orc guard that patrols its stretch (from its feet here), charges and leaps; "
                        "its death does not end the level", 0x7A8A3A);
    // The defaults are the prefab's own constants, so a level orc left untouched matches one made
    // from the catalog.
    k.properties.push_back({"maxHP", PropertyType::Float, OrcPrefabs::kHP, "hit points (before level scaling)"});
    k.properties.push_back({"speed", PropertyType::Float, OrcPrefabs::kSpeed, "walking speed, units per second"});
    k.properties.push_back({"distanceLeft", PropertyType::Float, OrcPrefabs::kStretch, "stretch on its left, units"});
    k.properties.push_back({"distanceRight", PropertyType::Float, OrcPrefabs::kStretch, "stretch on its right, units"});
    k.properties.push_back({"detectDistance", PropertyType::Float, OrcPrefabs::kDetect, "how far it notices the hero, units"});
    k.properties.push_back({"isStupid", PropertyType::Bool, false, "never charges or leaps"});
    // Stops at the first bad value and reports only that one. Speed must be positive because walk
    // and charge times are divided by it. A detectDistance of 0 is allowed and gives an orc that
    // never notices the hero, as no distance is below 0.
    k.check = [](EntityContext& cx) {
        if (cx.Float("maxHP") <= 0) return cx.Fail("maxHP", "must be above 0");
        if (cx.Float("speed") <= 0) return cx.Fail("speed", "must be above 0");
        for (const char* p : {"distanceLeft", "distanceRight", "detectDistance"})
            if (cx.Float(p) < 0) return cx.Fail(p, "must not be negative");
        return true;
    };
    k.build = [](EntityContext& cx) {
        GameObject* go = cx.object();
        if (!go) return cx.Fail("", "no object to build on");
        const Vec2 feet = cx.Bottom();
        go->transform()->SetPosition(Vec3{feet.x, feet.y, 0});
        // Fill adds the OrcController fetched next and writes the default values, so the level's
        // own settings have to come after it.
        OrcPrefabs::Fill(*go);
        auto* orc = go->GetComponent<OrcController>();
        // Both are set, since Fill has already given the two of them the default.
        orc->maxHP = orc->currentHP = cx.Float("maxHP");
        orc->speed = cx.Float("speed");
        orc->distanceLeft = cx.Float("distanceLeft");
        orc->distanceRight = cx.Float("distanceRight");
        orc->detectDistance = cx.Float("detectDistance");
        orc->isStupid = cx.Bool("isStupid");
        return true;
    };
    return k;
}());
}  // namespace
