// The Buddha as a level entity.
#include "enemies/buddha/BuddhaBuilder.hpp"
#include "world/EntityKind.hpp"

namespace {
// Registers the kind during static initialisation, with no explicit call.
const EntityRegistration kBuddha([] {
    EntityKind k("Buddha", "the hovering fire sage: floats at this point (under its seat) until its BossZone "
                           "(bossType Buddha) wakes it; its drift box is 8 units either side", 0xE0A030);
    // Builds onto the entity's own object when there is one, instead of creating another.
    k.build = [](EntityContext& cx) {
        BuddhaBuilder::Build(cx.Center(), cx.object());
        return true;
    };
    return k;
}());
}  // namespace
