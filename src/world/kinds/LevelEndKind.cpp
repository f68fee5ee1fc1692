/*
 * Turns a map rectangle into the finish: a trigger of the same size on the Areas layer, with
 * Level1Controller on the same object and the flag built by FinishFlag. The kind asks for the Late
 * build pass.
 */
#include "core/Level1Controller.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "world/EntityKind.hpp"
#include "world/FinishFlag.hpp"
#include "world/Layers.hpp"

namespace {
const EntityRegistration kLevelEnd([] {
    EntityKind k("LevelEnd", "the finish zone: the hero wins the level inside it", 0xF0E040);
    k.shape = EntityShape::Rectangle;
    k.pass = BuildPass::Late;
    k.build = [](EntityContext& cx) {
        GameObject* go = cx.object();
        auto* zone = go->AddComponent<BoxCollider2D>();
        zone->SetTrigger(true);
        zone->SetSize(cx.Size());
        go->SetLayer(Layers::Areas);
        go->AddComponent<Level1Controller>();
        FinishFlag::Build(go, cx.Size());
        return true;
    };
    return k;
}());
}  // namespace
