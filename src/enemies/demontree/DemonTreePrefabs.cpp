/*
 * Builds the tree, its poison ball and the ball's burst in code. Fill makes a non-dynamic body and
 * adds the controller with its default numbers. AddTo puts the three builders in the catalog under
 * the names that the controller and DemonTreeBullet use to look them up.
 */
#include "enemies/demontree/DemonTreePrefabs.hpp"

#include "enemies/EnemyBody.hpp"
#include "enemies/OneShotEffect.hpp"
#include "enemies/demontree/DemonTreeBullet.hpp"
#include "enemies/demontree/DemonTreeController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace {

void PoisonBall(GameObject& root) {
    EnemyBody::Projectile(root, {0.55f, 0.55f}, false);
    GameObject* art = GameObject::Create("Ball", root.transform());
    EnemyBody::Sprite(*art, "art/enemies/fx/poison_ball.svg", {0.7f, 0.7f}, EnemyBody::kProjectileOrder);
    ParticleSystem* drip = EnemyBody::Trail(root, 36, {0.14f, 0.3f}, {0.35f, 0.6f}, Color::FromHex(0xB8FF5AE0),
                                            Color::FromHex(0x4FA52AC0), EnemyBody::kProjectileOrder - 1, false);
    drip->gravityModifier = 0.25f;
    drip->SetImage("art/enemies/fx/poison_drop.svg");
    // The ball carries its bullet component from the start, but disabled; Arm enables it for each
    // flight.
    root.AddComponent<DemonTreeBullet>()->SetEnabled(false);
}

void PoisonBurst(GameObject& root) {
    GameObject* splash = GameObject::Create("Splash", root.transform());
    EnemyBody::Sprite(*splash, "art/enemies/fx/poison_splash.svg", {1.8f, 1.8f}, EnemyBody::kProjectileOrder + 1);
    ParticleSystem* ps = EnemyBody::Burst(root, 20, {2, 5}, {0.12f, 0.28f}, {0.4f, 0.8f}, Color::FromHex(0xC8FF6AFF),
                                          Color::FromHex(0x3F8F2AFF), 0.8f, EnemyBody::kProjectileOrder + 2);
    ps->SetImage("art/enemies/fx/poison_drop.svg");
    auto* fx = root.AddComponent<OneShotEffect>();
    // Pop, delay and fade add up to 0.8 s, within the 1 s after which DemonTreeBullet returns the
    // burst to the pool.
    fx->popSeconds = 0.2f;
    fx->fadeDelay = 0.1f;
    fx->fadeSeconds = 0.5f;
}
}  // namespace

void DemonTreePrefabs::Fill(GameObject& root) {
    EnemyBody::Shape shape;
    shape.rig = "rigs/enemies/demon_tree.json";
    shape.hitSize = {1.7f, 3.0f};
    // A box 3 units high centred at 1.65 reaches from 0.15 to 3.15 above the root, which sits at
    // the tree's foot.
    shape.hitCenter = {0, 1.65f};
    shape.dynamic = false;  // rooted
    EnemyBody::Fill(root, shape);
    auto* c = root.AddComponent<DemonTreeController>();
    c->maxHP = c->currentHP = kHP;
    c->detectDistance = kDetect;
    c->distanceLeft = c->distanceRight = 0;
    c->terrainMask = EnemyBody::TerrainMask();
}

void DemonTreePrefabs::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"DemonTree", Fill});
    catalog.push_back({"FX_PoisonBall", PoisonBall});
    catalog.push_back({"FX_PoisonBall_Explosion", PoisonBurst});
}
