/*
 * Assembles the boss in code: a root with body and rig, followers that carry the hand, weapon and
 * shadow along on their bones, and last the controller, which is given references to them. The
 * fireball, spike and earth split are handed over as fill functions inside Prefabs, so none of
 * them is built here. The hand and weapon get only their triggers at this point;
 * TaurusController::Start adds the components that go with them.
 */
#include "enemies/taurus/TaurusBuilder.hpp"

#include "core/Constants.hpp"
#include "enemies/EnemyPrefabs.hpp"
#include "enemies/boss/BossParts.hpp"
#include "enemies/taurus/TaurusController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "world/Layers.hpp"

namespace {

// Shared by the fireball's trail and the weapon's flame. Particles shrink to a fifth of their size
// over their life and begin to fade halfway through it. The system is returned so that a caller
// can adjust it, as the fireball does with startSpeed.
ParticleSystem* Flames(GameObject* go, float rate, MinMax size, int order) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = rate;
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSpeed = {0.4f, 1.4f};
    ps->startSize = size;
    ps->shapeDirection = 90;
    ps->shapeAngle = 35;
    ps->shape = ParticleSystem::ShapeKind::Circle;
    ps->shapeRadius = 0.35f;
    ps->startColor = Color::FromHex(0xFFE27AFF);
    ps->startColor2 = Color::FromHex(0xFF4A14FF);
    ps->colorOverLifetime = {{0, Color::White()}, {0.5f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    ps->sizeOverLifetime = {{0, 1}, {1, 0.2f}};
    ps->blend = BlendMode::Additive;
    ps->SetSortingOrder(order);
    return ps;
}

void FireballTemplate(GameObject& root) {
    root.SetName("TaurusFireball");
    root.SetLayer(Monster::kEnemyAttackLayer);
    BossParts::KinematicBody(root, {0.9f, 0.9f});
    auto* sprite = root.AddComponent<SpriteRenderer>();
    sprite->SetImage("art/bosses/taurus/fireball.svg");
    sprite->SetSize({1.3f, 2.0f});
    sprite->SetSortingOrder(EnemyPrefabs::kEffectOrder - 1);
    // One order behind the sprite, so the flames don't cover the ball.
    ParticleSystem* trail = Flames(&root, 70, {0.3f, 0.6f}, EnemyPrefabs::kEffectOrder - 2);
    trail->shapeDirection = 90;
    trail->startSpeed = {1.f, 2.5f};
}

void SpikeTemplate(GameObject& root) {
    root.SetName("TaurusSpike");
    root.SetLayer(Monster::kEnemyAttackLayer);
    BossParts::KinematicBody(root, {1.7f, 0.55f});
    // The sprite sits on a child, so it can be moved or scaled without touching the collider on
    // the root.
    GameObject* look = GameObject::Create("Look", root.transform());
    auto* sprite = look->AddComponent<SpriteRenderer>();
    sprite->SetImage("art/bosses/taurus/spike.svg");
    sprite->SetSize({2.3f, 0.9f});
    sprite->SetSortingOrder(EnemyPrefabs::kEffectOrder - 1);
}

void EarthSplitTemplate(GameObject& root) {
    root.SetName("TaurusEarthSplit");
    root.SetLayer(Monster::kEnemyAttackLayer);
    BossParts::KinematicBody(root, {4.4f, 1.7f}, {0, 0.05f});
    auto* anim = root.AddComponent<SkeletonAnimation>();
    anim->Initialize(TaurusBuilder::kEarthSplitRig);
    anim->SetSortingOrder(TaurusBuilder::kOrder + 3);
    // Played once, not looped: each split opens the ground a single time.
    if (AnimationState* s = anim->state()) s->SetAnimation(0, "Split", false);
}

}  // namespace

GameObject* TaurusBuilder::Build(Vec2 position, GameObject* into) {
    // Comes first because layers are used further down, by SetLayer and by Mask.
    Layers::Register();
    GameObject* go = into ? into : GameObject::Create("Taurus");
    go->SetName("Taurus");
    go->SetTag(Constants::EnemyTag);
    go->SetLayer(Monster::kEnemyLayer);
    go->transform()->SetPosition(position);
    BossParts::KinematicBody(*go, kBodyBox, kBodyOffset);
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->Initialize(kRig);
    anim->SetSortingOrder(kOrder);
    // Loops until BossStart plays the landing flight over it.
    if (AnimationState* s = anim->state()) s->SetAnimation(0, "Falling2", true);

    GameObject* hand = BossParts::Follower("TaurusHand", go, anim, "hand_b");
    hand->SetLayer(Monster::kEnemyAttackLayer);
    BossParts::Trigger(hand, kHandBox);

    GameObject* weapon = BossParts::Follower("TaurusWeapon", go, anim, "weapon");
    weapon->SetLayer(Monster::kEnemyAttackLayer);
    BossParts::Trigger(weapon, kWeaponBox, {kWeaponBoxAlong, 0});
    GameObject* flame = GameObject::Create("WeaponFireballFx", weapon->transform());
    flame->transform()->SetLocalPosition(Vec3{kWeaponHeadAlong, 0, 0});
    Flames(flame, 90, {0.35f, 0.8f}, kOrder + 1);
    flame->SetActive(false);

    GameObject* shadow = BossParts::Follower("TaurusShadow", go, anim, "shadow");
    if (auto* f = shadow->GetComponent<BoneFollower>()) {
        // The shadow takes its place from the bone but neither the bone's tilt nor the skeleton's
        // mirroring, so it stays level when he leans or turns.
        f->followBoneRotation = false;
        f->followSkeletonFlip = false;
    }
    auto* shadowSprite = shadow->AddComponent<SpriteRenderer>();
    shadowSprite->SetImage("art/fx/shadow.svg");
    shadowSprite->SetSize(kShadowSize);
    shadowSprite->SetSortingOrder(kOrder - 1);

    // Added after the children, because it is given their transforms below. Both hit point fields
    // are set so that he starts with a full bar.
    auto* boss = go->AddComponent<TaurusController>();
    boss->maxHP = kMaxHP;
    boss->currentHP = kMaxHP;
    boss->currentSpeed = kWalkSpeed;
    boss->distanceLeft = kReachLeft;
    boss->distanceRight = kReachRight;
    boss->distanceBot = kThrowDrop;
    boss->terrainMask = Layers::Mask(Layers::Terrain);
    boss->taurusHand = hand->transform();
    boss->taurusWeapon = weapon->transform();
    boss->taurusShadow = shadow->transform();
    boss->weaponFireballFx = flame;
    boss->fireballPref = Prefab{"TaurusFireball", FireballTemplate};
    boss->spikePref = Prefab{"TaurusSpike", SpikeTemplate};
    boss->earthSplitPref = Prefab{"TaurusEarthSplit", EarthSplitTemplate};
    return go;
}
