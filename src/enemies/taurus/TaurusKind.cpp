// The Taurus as a level entity.
#include "enemies/taurus/TaurusBuilder.hpp"
#include "world/EntityKind.hpp"

namespace {
// Filled in by a lambda called on the spot during static initialisation; build runs later, when
// called with an entity's context.
const EntityRegistration kTaurus([] {
    EntityKind k("Taurus", "the first boss: waits at this point (its hips) above its arena until its BossZone wakes it",
                 0xB4473A);
    k.build = [](EntityContext& cx) {
        TaurusBuilder::Build(cx.Center(), cx.object());
        return true;
    };
    return k;
}());
}  // namespace
