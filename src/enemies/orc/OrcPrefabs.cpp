/*
 * Builds the orc and its landing burst from code and lists both in the prefab catalog. Fill makes
 * the body, shadow, health bar and three closed damage boxes, then adds the controller and hands
 * it references to them. The boxes carry no blow logic yet; the controller adds that when it
 * starts.
 */
#include "enemies/orc/OrcPrefabs.hpp"

#include "enemies/EnemyBody.hpp"
#include "enemies/Monster.hpp"
#include "enemies/OneShotEffect.hpp"
#include "enemies/orc/OrcController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {
// One damage box as a child of the orc, placed relative to its feet for an orc facing right.
Transform* Blow(GameObject& root, const char* name, Vec2 center, Vec2 size) {
    GameObject* go = GameObject::Create(name, root.transform());
    go->SetLayer(Monster::kEnemyAttackLayer);
    go->transform()->SetLocalPosition({center.x, center.y, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize(size);
    box->SetEnabled(false);  // opened for each blow
    return go->transform();
}

}  // namespace

// Safe to repeat: a preset already known by this name is left alone, so filling many orcs adds it
// once.
void OrcPrefabs::RegisterShake() {
    if (CameraRig::FindShakePreset(OrcController::kShakePreset)) return;
    ShakePreset p;
    p.name = OrcController::kShakePreset;
    p.duration = 0.45f;  // s
    p.strength = {0.5f, 0.7f};  // units
    CameraRig::AddShakePreset(p);
}

void OrcPrefabs::Fill(GameObject& root) {
    root.SetName("Orc");
    EnemyBody::Shape shape;
    shape.rig = kRig;
    shape.hitSize = {2.0f, 3.4f};
    shape.hitCenter = {0, 1.75f};
    shape.bodySize = {1.2f, 2.2f};
    shape.bodyCenter = {0, 1.1f};
    shape.bodyDensity = 4.f;
    // The same value that landing and death restore after a leap has set gravity to 0.
    shape.gravityScale = OrcController::kLandedGravity;
    EnemyBody::Fill(root, shape);
    RegisterShake();

    GameObject* shadow = GameObject::Create("OrcShadow", root.transform());
    shadow->transform()->SetLocalPosition({0, 0.05f, 0});
    EnemyBody::Sprite(*shadow, "art/fx/shadow.svg", kShadowSize, EnemyBody::kEnemyOrder - 1);

    // The fill hangs from the bar's left end so that it shrinks towards it.
    GameObject* bar = GameObject::Create("OrcHPBar", root.transform());
    bar->transform()->SetLocalPosition({0, kBarAbove, 0});
    EnemyBody::Sprite(*bar, "art/ui/bar_frame.svg", kBarSize, EnemyBody::kEnemyOrder + 1);
    GameObject* fillFrom = GameObject::Create("OrcHPFill", bar->transform());
    // With a width of 1.78 the pivot sits at -0.89 and the fill at +0.89 from it, so a full bar is
    // centred. Scaled to half, the pivot's child spans -0.89 to 0.
    fillFrom->transform()->SetLocalPosition({-kBarFill.x * 0.5f, 0, 0});
    GameObject* fill = GameObject::Create("Fill", fillFrom->transform());
    fill->transform()->SetLocalPosition({kBarFill.x * 0.5f, 0, 0});
    EnemyBody::Sprite(*fill, "art/ui/bar_fill_boss.svg", kBarFill, EnemyBody::kEnemyOrder + 2);

    auto* c = root.AddComponent<OrcController>();
    // The controller gets the pivot to scale, not the sprite, and the whole bar separately to show
    // or hide.
    c->hpBar = fillFrom;
    c->hpBarHolder = bar;
    c->maxHP = c->currentHP = kHP;
    c->speed = kSpeed;
    c->distanceLeft = c->distanceRight = kStretch;
    c->detectDistance = kDetect;
    c->terrainMask = EnemyBody::TerrainMask();
    // The box reaches 2.4 + 1.7 = 4.1 units ahead, just over the 4 units at which a swing starts.
    c->orcWeapon = Blow(root, "OrcWeapon", kWeaponCenter, kWeaponSize);
    c->orcCharge = Blow(root, "OrcCharge", kChargeCenter, kChargeSize);
    c->orcSmash = Blow(root, "OrcSmash", kSmashCenter, kSmashSize);
    c->orcShadow = shadow->transform();
}

// A ring of dust and stone chips bursting from the landing point.
void OrcPrefabs::SkillDown(GameObject& root) {
    root.SetName("FX_OrcSkillDown");
    ParticleSystem* dust = EnemyBody::Burst(root, 26, {2.f, 5.f}, {0.5f, 1.1f}, {0.4f, 0.8f},
                                            Color::FromHex(0xB89A74D0), Color::FromHex(0x6E5A44B0), 0.2f,
                                            EnemyBody::kEnemyOrder + 2);
    dust->shape = ParticleSystem::ShapeKind::Box;
    dust->shapeBox = {2.4f, 0.3f};
    dust->shapeDirection = 90;
    dust->shapeAngle = 70;
    // The dust swells from 0.6 to 1.5 times its size as it ages.
    dust->sizeOverLifetime = {{0, 0.6f}, {1, 1.5f}};
    ParticleSystem* chips = EnemyBody::Burst(root, 14, {4.f, 8.f}, {0.12f, 0.26f}, {0.4f, 0.7f},
                                             Color::FromHex(0x5A4A3CFF), Color::FromHex(0x8A7A66FF), 2.5f,
                                             EnemyBody::kEnemyOrder + 3);
    chips->shapeDirection = 90;
    // A narrower spread than the dust's 70.
    chips->shapeAngle = 50;
    root.AddComponent<OneShotEffect>();
}

// The burst's name here must stay the one the controller looks up when it starts.
void OrcPrefabs::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"Orc", Fill});
    catalog.push_back({"FX_OrcSkillDown", SkillDown});
}
