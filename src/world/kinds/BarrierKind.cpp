#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "world/EntityKind.hpp"
#include "world/Layers.hpp"
#include "world/MapController.hpp"

namespace {
// The wall of a barrier: a solid child with a stone look.
void BarrierWall(GameObject* go, Vec2 size) {
    GameObject* wall = GameObject::Create("Wall", go->transform());
    wall->SetTag(Constants::TerrainsTag);
    wall->SetLayer(Layers::Terrain);
    wall->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* look = wall->AddComponent<ShapeRenderer>();
    const Vec2 h = size * 0.5f;
    look->SetPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    look->SetVerticalGradient(Color::FromHex(0x9A8A9EFF), Color::FromHex(0x3A2C40FF));
    look->outlineWidth = 0.08f;
    look->outlineColor = Color::FromHex(0x1E1428FF);
}

const EntityRegistration kBarrier([] {
    EntityKind k("Barrier", "a stone wall that slides away once all its guards are dead", 0x6A5A7A);
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"guard", PropertyType::ObjectList, {}, "enemies that hold it shut"},
    };
    k.build = [](EntityContext& cx) {
        BarrierWall(cx.object(), cx.Size());
        cx.Script().triggers.push_back({cx.object(), cx.Numbered("guard")});
        return true;
    };
    return k;
}());
}  // namespace
