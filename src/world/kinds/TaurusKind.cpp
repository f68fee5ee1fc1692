/*
 * Registers the boss and leaves the building to TaurusBuilder, which receives the object's centre
 * and the map's own object.
 */
#include "enemies/taurus/TaurusBuilder.hpp"
#include "world/EntityKind.hpp"

namespace {
const EntityRegistration kTaurus([] {
    EntityKind k("Taurus", "the Taurus boss: waits at the object's point (its hips) until its BossZone wakes it",
                 0xA0402A);
    k.build = [](EntityContext& cx) {
        TaurusBuilder::Build(cx.Center(), cx.object());
        return true;
    };
    return k;
}());
}  // namespace
