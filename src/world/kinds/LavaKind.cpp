/*
 * Fills a map rectangle with lava: a gradient body, a crust sprite and a spark emitter give the
 * look, and a trigger with WaterDamage gives the effect. BuildLava puts the object's origin at the
 * bottom centre of the rectangle, and the parts are placed relative to it. The build callback
 * turns centre and size into the corners that BuildLava expects.
 */
#include "enemies/EnemyPrefabs.hpp"
#include "enemies/WaterDamage.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "world/EntityKind.hpp"

namespace {
constexpr float kSurfaceDrop = 0.12f;  // units the glowing crust sits under the rectangle's top

// Molten rock filling a pit: it throws the hero back out, burnt, and swallows enemies.
void BuildLava(GameObject* go, Vec2 min, Vec2 max, int32_t damage) {
    const Vec2 size = max - min;
    go->SetName("Lava");
    go->transform()->SetPosition({(min.x + max.x) * 0.5f, min.y});
    const float hw = size.x * 0.5f, top = size.y - kSurfaceDrop;
    auto* body = go->AddComponent<ShapeRenderer>();
    body->SetPoints({{-hw, 0}, {hw, 0}, {hw, top}, {-hw, top}});
    body->SetVerticalGradient(Color::FromHex(0xFF8A1FFF), Color::FromHex(0x7A140AFF));
    // The layers take consecutive orders relative to kEffectOrder, body -3, crust -2 and sparks
    // -1, so that each draws over the one before.
    body->SetSortingOrder(EnemyPrefabs::kEffectOrder - 3);  // in front of the hero's legs
    GameObject* crust = GameObject::Create("Surface", go->transform());
    crust->transform()->SetLocalPosition({0, top});
    auto* sr = crust->AddComponent<SpriteRenderer>();
    sr->SetImage("art/traps/lava_crust.svg");
    sr->pivot = {0.5f, 0.6f};
    sr->SetSize({size.x, 0.45f});
    sr->SetSortingOrder(EnemyPrefabs::kEffectOrder - 2);
    GameObject* sparks = GameObject::Create("Sparks", go->transform());
    sparks->transform()->SetLocalPosition({0, top});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->randomSeed = 0x1A7Au;  // a look of its own: no draws from the game's random source
    ps->shape = ParticleSystem::ShapeKind::Box;
    ps->shapeBox = {size.x, 0.1f};
    // A surface 4 units wide gives 10 sparks a second, so wide and narrow pits look equally dense.
    ps->rateOverTime = 2.5f * size.x;  // per unit of surface and second
    ps->startLifetime = {0.5f, 1.1f};
    ps->startSpeed = {0.8f, 2.2f};
    ps->startSize = {0.06f, 0.16f};
    ps->gravityModifier = 0.12f;
    ps->startColor = Color::FromHex(0xFFE27AFF);
    ps->startColor2 = Color::FromHex(0xFF6A1FFF);
    ps->colorOverLifetime = {{0.f, Color::FromHex(0xFFFFFFFF)}, {1.f, Color::FromHex(0xFFFFFF00)}};
    ps->blend = BlendMode::Additive;
    ps->SetSortingOrder(EnemyPrefabs::kEffectOrder - 1);
    auto* zone = go->AddComponent<BoxCollider2D>();
    zone->SetTrigger(true);
    // The trigger covers the lower 60% of the rectangle: at height 2 it is 1.2 high and centred at
    // 0.6, so it runs from 0 to 1.2 and a body must sink below the surface to touch it.
    zone->SetSize({size.x, size.y * 0.6f});
    zone->SetOffset({0, size.y * 0.3f});
    go->AddComponent<WaterDamage>()->damage = damage;
}

const EntityRegistration kLava([] {
    EntityKind k("Lava", "molten rock filling the rectangle: it throws the hero back out, burnt; its surface is the top",
                 0xFF6A1F);
    k.shape = EntityShape::Rectangle;
    k.properties = {
        {"damage", PropertyType::Int, 25, "hit points a fall in takes"},
    };
    k.build = [](EntityContext& cx) {
        // Centre (5, 3) and size (4, 2) give corners (3, 2) and (7, 4), which puts the lava's
        // origin at (5, 2).
        const Vec2 c = cx.Center(), half = cx.Size() * 0.5f;
        BuildLava(cx.object(), c - half, c + half, cx.Int("damage"));
        return true;
    };
    return k;
}());
}  // namespace
