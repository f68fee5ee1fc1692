// The Necro as a level entity.
#include "enemies/necro/NecroBuilder.hpp"
#include "world/EntityKind.hpp"

namespace {
// The lambda is called at once to initialise this constant, so the kind registers itself during
// static initialisation.
const EntityRegistration kNecro([] {
    EntityKind k("Necro", "the floating sorcerer boss: hovers at this point (its hips), unseen until its BossZone "
                          "(bossType Necro) wakes it", 0x5A3F86);
    k.build = [](EntityContext& cx) {
        // Builds onto the entity's own object.
        NecroBuilder::Build(cx.Center(), cx.object());
        return true;
    };
    return k;
}());
}  // namespace
