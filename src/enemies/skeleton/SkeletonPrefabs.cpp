/*
 * Builds both skeletons through one routine, FillWith, which takes only name, rig, hit points and
 * speed as differences, and the cracked-ground effect through Appear. AddTo lists all three in the
 * catalog by name; SkeletonController::Start asks for the effect as "FX_SkeletonAppear", so the
 * two strings must stay the same.
 */
#include "enemies/skeleton/SkeletonPrefabs.hpp"

#include "enemies/EnemyBody.hpp"
#include "enemies/OneShotEffect.hpp"
#include "enemies/skeleton/SkeletonController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace {
constexpr Vec2 kSwordCenter{1.15f, 1.15f};
constexpr Vec2 kSwordSize{1.5f, 1.5f};

// Puts the crack one order below the enemies and the dirt and wisps one above, so the skeleton is
// drawn between them. fadeDelay and fadeSeconds add up to 2 s, the same as kRiseFxSeconds in the
// controller.
void Appear(GameObject& root) {
    GameObject* crack = GameObject::Create("Crack", root.transform());
    crack->transform()->SetLocalPosition({0, 0.05f, 0});
    EnemyBody::Sprite(*crack, "art/enemies/fx/ground_crack.svg", {2.6f, 0.7f}, EnemyBody::kEnemyOrder - 1);
    ParticleSystem* dirt = EnemyBody::Burst(root, 26, {2, 5}, {0.08f, 0.22f}, {0.5f, 0.9f},
                                            Color::FromHex(0x8A6A4AFF), Color::FromHex(0x4A3428FF), 1.2f,
                                            EnemyBody::kEnemyOrder + 1);
    dirt->shape = ParticleSystem::ShapeKind::Box;
    dirt->shapeBox = {1.6f, 0.1f};
    dirt->shapeDirection = 90;
    dirt->shapeAngle = 35;
    dirt->SetImage("art/enemies/fx/pebble.svg");
    ParticleSystem* wisps = EnemyBody::Burst(root, 14, {0.6f, 1.6f}, {0.3f, 0.6f}, {0.8f, 1.4f},
                                             Color::FromHex(0xB58CFFC0), Color::FromHex(0x6A3FD0A0), -0.1f,
                                             EnemyBody::kEnemyOrder + 1);
    wisps->shape = ParticleSystem::ShapeKind::Box;
    wisps->shapeBox = {1.8f, 0.1f};
    wisps->shapeDirection = 90;
    wisps->blend = BlendMode::Additive;
    auto* fx = root.AddComponent<OneShotEffect>();
    fx->popSeconds = 0.35f;
    fx->fadeDelay = 1.2f;
    fx->fadeSeconds = 0.8f;
}

void FillWith(GameObject& root, const char* kind, const char* rig, float hp, float speed) {
    EnemyBody::Shape shape;
    shape.rig = rig;
    shape.hitSize = {1.0f, 2.2f};
    shape.hitCenter = {0, 1.25f};
    shape.bodySize = {0.5f, 2.0f};
    shape.bodyCenter = {0, 1.0f};
    // The body box covers 0.5 x 2.0 = 1 square unit, so it adds 4.6; the other 2.2 fits the 1.0 x
    // 2.2 hit box at a density of 1.
    shape.bodyDensity = 4.6f;  // about 6.8 in all, with the hit trigger
    EnemyBody::Fill(root, shape);
    // Only the box is made here; the controller's Start adds the SkeletonSword component when the
    // box has none.
    GameObject* sword = EnemyBody::WeaponBox(root, "SkeletonSword", kSwordCenter, kSwordSize);
    auto* c = root.AddComponent<SkeletonController>();
    c->maxHP = c->currentHP = hp;
    c->speed = speed;
    c->distanceLeft = c->distanceRight = SkeletonPrefabs::kStretch;
    c->detectDistance = SkeletonPrefabs::kDetect;
    c->terrainMask = EnemyBody::TerrainMask();
    c->skeletonSword = sword;
    c->kindName = kind;
}
}  // namespace

void SkeletonPrefabs::Fill(GameObject& root) { FillWith(root, "Skeleton", "rigs/enemies/skeleton.json", kHP, kSpeed); }

void SkeletonPrefabs::FillKnight(GameObject& root) {
    FillWith(root, "SkeletonKnight", "rigs/enemies/skeleton_knight.json", kKnightHP, kKnightSpeed);
}

void SkeletonPrefabs::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"Skeleton", Fill});
    catalog.push_back({"SkeletonKnight", FillKnight});
    catalog.push_back({"FX_SkeletonAppear", Appear});
}
