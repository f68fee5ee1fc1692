/*
 * Builds the troll and its thrown spear as prefabs and lists them in the catalog. The troll gets
 * its body, a stab box and a controller holding the defaults; the spear gets a projectile body,
 * art, a trail and its flight component. The name "TrollSpearThrow" must stay the one
 * TrollController uses to reserve and fetch the spear.
 */
#include "enemies/troll/TrollPrefabs.hpp"

#include "enemies/EnemyBody.hpp"
#include "enemies/troll/TrollController.hpp"
#include "enemies/troll/TrollSpearThrow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace {
// Together with kStabSize this spans x from 0.7 to 3.1 and y from 1.0 to 1.9.
constexpr Vec2 kStabCenter{1.9f, 1.45f};
constexpr Vec2 kStabSize{2.4f, 0.9f};
constexpr Vec2 kThrownSize{2.2f, 0.32f};

void ThrownSpear(GameObject& root) {
    EnemyBody::Projectile(root, {0.5f, 0.5f}, true);
    // The collider covers the point, which leads (-x).
    if (auto* box = root.GetComponent<BoxCollider2D>()) box->SetOffset({-0.45f, 0});
    GameObject* art = GameObject::Create("Spear", root.transform());
    EnemyBody::Sprite(*art, "art/enemies/troll/spear_thrown.svg", kThrownSize, EnemyBody::kProjectileOrder);
    GameObject* trail = GameObject::Create("Trail", root.transform());
    // The trail sits at the tail, opposite the leading point.
    trail->transform()->SetLocalPosition({0.5f, 0, 0});
    EnemyBody::Trail(*trail, 40, {0.12f, 0.22f}, {0.2f, 0.35f}, Color::FromHex(0xF2E6C8B0),
                     Color::FromHex(0xC9B58AA0), EnemyBody::kProjectileOrder - 1, false);
    // Disabled until Launch: the touch handler ignores the hero while the component is off.
    root.AddComponent<TrollSpearThrow>()->SetEnabled(false);
}
}  // namespace

void TrollPrefabs::Fill(GameObject& root) {
    EnemyBody::Shape shape;
    shape.rig = "rigs/enemies/troll.json";
    shape.hitSize = {1.6f, 2.8f};
    shape.hitCenter = {0, 1.55f};
    // Half of its height equals its centre's y, so the body's bottom lies at the root's origin.
    shape.bodySize = {0.9f, 1.8f};
    shape.bodyCenter = {0, 0.9f};
    shape.bodyDensity = 2.f;  // about 7.7 in all, with the hit trigger
    EnemyBody::Fill(root, shape);
    GameObject* spear = EnemyBody::WeaponBox(root, "TrollSpear", kStabCenter, kStabSize);
    auto* c = root.AddComponent<TrollController>();
    c->maxHP = c->currentHP = kHP;
    c->speed = kSpeed;
    c->distanceLeft = c->distanceRight = kStretch;
    c->detectDistance = kDetect;
    c->terrainMask = EnemyBody::TerrainMask();
    c->trollSpear = spear;
}

void TrollPrefabs::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"Troll", Fill});
    catalog.push_back({"TrollSpearThrow", ThrownSpear});
}
