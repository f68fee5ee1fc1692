// A boss arena's camera framing as a level entity.
#include "engine/core/GameObject.hpp"
#include "world/ArenaCamera.hpp"
#include "world/EntityKind.hpp"

namespace {
// The initializer of this constant registers the kind during static initialization, so no other
// code has to call it.
const EntityRegistration kArenaCamera([] {
    EntityKind k("ArenaCamera", "spans a boss arena from wall to wall; frames it once the fight has started",
                 0xF2C14E);
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"zone", PropertyType::Object, {}, "the BossZone whose fight starts the framing", Required::Yes},
    };
    k.build = [](EntityContext& cx) {
        auto* framing = cx.object()->AddComponent<ArenaCamera>();
        // The walls come from the rectangle's centre and width: a centre at 10 and a width of 40
        // give -10 and 30. Its height is not used.
        framing->left = cx.Center().x - cx.Size().x * 0.5f;
        framing->right = cx.Center().x + cx.Size().x * 0.5f;
        framing->zone = cx.Referenced("zone");
        return true;
    };
    return k;
}());
}  // namespace
