/*
 * Joins a trigger zone of the rectangle's size with MessageOnCollision, whose trigger callbacks do
 * the tinting and logging.
 */
#include "world/EntityKind.hpp"
#include "world/MessageOnCollision.hpp"
#include "world/kinds/ZoneTrigger.hpp"

namespace {
const EntityRegistration kDebugZone([] {
    EntityKind k("DebugZone", "for level designers: a zone that tints and logs what touches it", 0xFF40FF);
    k.shape = EntityShape::Rectangle;
    k.build = [](EntityContext& cx) {
        AddZoneTrigger(cx.object(), cx.Size());
        cx.object()->AddComponent<MessageOnCollision>();
        return true;
    };
    return k;
}());
}  // namespace
