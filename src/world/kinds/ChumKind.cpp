/*
 * Registers the breakable pot: TrapBuilder receives the map's own object, its bottom centre and
 * the hit points set in the map, 30 unless changed.
 */
#include "enemies/TrapBuilder.hpp"
#include "world/EntityKind.hpp"

namespace {
const EntityRegistration kChum([] {
    EntityKind k("Chum", "a clay pot to break (counts as an enemy): stands on the bottom centre of its point or rectangle",
                 0xD08A4A);
    k.properties = {
        {"maxHP", PropertyType::Float, 30.f, "hit points"},
    };
    k.build = [](EntityContext& cx) {
        TrapBuilder::Chum(cx.Bottom(), cx.Float("maxHP"), cx.object());
        return true;
    };
    return k;
}());
}  // namespace
