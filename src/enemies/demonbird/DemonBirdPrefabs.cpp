/*
 * Builds the bird and its fireball in code. Fill makes the body through EnemyBody, then adds the
 * controller and its default numbers. AddTo lists both builders in the catalog under names such as
 * FX_FireBall_Bird, which the controller looks up. The fireball gets no DemonBirdBullet here;
 * Shoot adds it on first use.
 */
#include "enemies/demonbird/DemonBirdPrefabs.hpp"

#include "enemies/EnemyBody.hpp"
#include "enemies/demonbird/DemonBirdController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace {

void Fireball(GameObject& root) {
    EnemyBody::Projectile(root, {0.45f, 0.45f}, false);
    GameObject* art = GameObject::Create("Flame", root.transform());
    EnemyBody::Sprite(*art, "art/enemies/fx/bird_fireball.svg", {0.7f, 0.7f}, EnemyBody::kProjectileOrder);
    EnemyBody::Trail(root, 70, {0.2f, 0.42f}, {0.25f, 0.45f}, Color::FromHex(0xFF8AD8FF), Color::FromHex(0xB02AE0FF),
                     EnemyBody::kProjectileOrder - 1, true);
}
}  // namespace

void DemonBirdPrefabs::Fill(GameObject& root) {
    EnemyBody::Shape shape;
    shape.rig = "rigs/enemies/demon_bird.json";
    shape.hitSize = {1.4f, 1.1f};
    shape.hitCenter = {0, 0};
    shape.bodySize = {0.8f, 0.8f};
    shape.bodyCenter = {0, -0.1f};
    shape.gravityScale = 0;  // it flies; only the dead body falls
    EnemyBody::Fill(root, shape);
    auto* c = root.AddComponent<DemonBirdController>();
    // The controller's Update treats a currentHP of zero or less as dead, so it is filled together
    // with maxHP.
    c->maxHP = c->currentHP = kHP;
    c->speed = kSpeed;
    c->distanceLeft = c->distanceRight = kStretch;
    c->distanceTop = c->distanceBot = kRise;
    c->detectDistance = kDetect;
    c->terrainMask = EnemyBody::TerrainMask();
}

void DemonBirdPrefabs::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"DemonBird", Fill});
    catalog.push_back({"FX_FireBall_Bird", Fireball});
}
