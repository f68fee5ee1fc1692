/*
 * Assembles the boss object in code and supplies the templates for its charged blast and three of
 * its effects. AddTo pairs each template name with a function that fills a root object; the
 * controller's Start later asks for the same names, so the strings must match on both sides. Build
 * puts the body, the rig, four bone-following muzzles and the slam zone together, then hands the
 * muzzles and the zone to a controller that it leaves disabled. The followers take the rig's
 * animation component, so that is added and initialised before them.
 */
#include "enemies/buddha/BuddhaBuilder.hpp"

#include "core/Constants.hpp"
#include "enemies/EnemyBody.hpp"
#include "enemies/EnemyPrefabs.hpp"
#include "enemies/OneShotEffect.hpp"
#include "enemies/boss/BossParts.hpp"
#include "enemies/buddha/BuddhaController.hpp"
#include "enemies/orc/OrcPrefabs.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "world/Layers.hpp"

namespace {

const Color kFlameLight = Color::FromHex(0xFFF0A0FF), kFlame = Color::FromHex(0xFF7A1AFF);
const Color kEmber = Color::FromHex(0xD0300EFF), kGold = Color::FromHex(0xFFD45AFF);

// The charged blast: a big sun of fire with a flickering corona and a long trail.
void Pyroblast(GameObject& root) {
    root.SetName("BuddhaFireball");
    EnemyBody::Projectile(root, {1.3f, 1.3f}, false);
    GameObject* art = GameObject::Create("Sun", root.transform());
    EnemyBody::Sprite(*art, "art/bosses/buddha/pyroblast.svg", {2.1f, 2.1f}, EnemyBody::kProjectileOrder);
    // One sorting step below the sun, so the trail is drawn behind it.
    EnemyBody::Trail(root, 90, {0.35f, 0.8f}, {0.3f, 0.6f}, kFlameLight, kFlame, EnemyBody::kProjectileOrder - 1,
                     true);
}

// A ring of fire bursting outwards along the ground with flying embers.
void SlamImpact(GameObject& root) {
    GameObject* ring = GameObject::Create("Ring", root.transform());
    EnemyBody::Sprite(*ring, "art/bosses/buddha/fire_ring.svg", {5.6f, 1.8f}, EnemyPrefabs::kEffectOrder);
    // The layers stack upwards from kEffectOrder: the ring at the bottom, the flames one step
    // above it, the chips two.
    ParticleSystem* flames = EnemyBody::Burst(root, 34, {2.f, 6.f}, {0.4f, 0.9f}, {0.35f, 0.7f}, kFlameLight, kFlame,
                                              -0.3f, EnemyPrefabs::kEffectOrder + 1);
    // The flames start all along a flat strip 3.6 wide instead of at one point, and fan out around
    // straight up (90 degrees).
    flames->shape = ParticleSystem::ShapeKind::Box;
    flames->shapeBox = {3.6f, 0.3f};
    flames->shapeDirection = 90;
    flames->shapeAngle = 70;
    flames->blend = BlendMode::Additive;
    ParticleSystem* chips = EnemyBody::Burst(root, 16, {4.f, 8.f}, {0.12f, 0.24f}, {0.4f, 0.8f},
                                             Color::FromHex(0x4A3A36FF), Color::FromHex(0x8A5A3AFF), 2.5f,
                                             EnemyPrefabs::kEffectOrder + 2);
    chips->shapeDirection = 90;
    chips->shapeAngle = 55;
    // Even laid end to end, these times make 1.4 seconds, which fits in the 2 seconds the slam
    // lends the effect for.
    auto* fx = root.AddComponent<OneShotEffect>();
    fx->popSeconds = 0.2f;
    fx->fadeDelay = 0.3f;
    fx->fadeSeconds = 0.9f;
}

// A golden sigil glowing over the Buddha while it calls its orc down.
void SummonGlow(GameObject& root) {
    GameObject* sigil = GameObject::Create("Sigil", root.transform());
    // Twelve steps under the motes, so the sparks rise in front of the sigil.
    auto* sr = EnemyBody::Sprite(*sigil, "art/fx/appear_ring.svg", {3.6f, 3.6f}, EnemyPrefabs::kEffectOrder - 12);
    sr->color = kGold;
    ParticleSystem* motes = EnemyBody::Trail(root, 45, {0.15f, 0.4f}, {0.6f, 1.1f}, kGold, kFlame,
                                             EnemyPrefabs::kEffectOrder, true);
    motes->shape = ParticleSystem::ShapeKind::Circle;
    motes->shapeRadius = 1.4f;
    motes->shapeDirection = 90;
    motes->shapeAngle = 30;
    auto* fx = root.AddComponent<OneShotEffect>();
    fx->popSeconds = 0.4f;
    fx->fadeDelay = 2.2f;
    fx->fadeSeconds = 0.7f;
}

// The Buddha bursts into light and embers.
void DeathBurst(GameObject& root) {
    GameObject* burst = GameObject::Create("Burst", root.transform());
    // OnDead places the effect at the boss's origin, under the seat. The lift of 1.9 equals
    // kBodyOffset.y, so the light opens at the middle of the body.
    burst->transform()->SetLocalPosition({0, 1.9f, 0});
    auto* sr = EnemyBody::Sprite(*burst, "art/fx/burst.svg", {6.f, 6.f}, EnemyPrefabs::kEffectOrder);
    sr->color = kFlameLight;
    // Added to the raised child and not to the root, so the embers share its lift.
    ParticleSystem* embers = EnemyBody::Burst(*burst, 60, {2.f, 7.f}, {0.15f, 0.4f}, {0.8f, 1.6f}, kGold, kEmber,
                                              -0.2f, EnemyPrefabs::kEffectOrder + 1);
    embers->shape = ParticleSystem::ShapeKind::Circle;
    embers->shapeRadius = 1.2f;
    embers->blend = BlendMode::Additive;
    auto* fx = root.AddComponent<OneShotEffect>();
    fx->popSeconds = 0.5f;
    fx->fadeDelay = 1.2f;
    fx->fadeSeconds = 2.f;
}

}  // namespace

void BuddhaBuilder::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"BuddhaFireball", Pyroblast});
    // Also the explosion of the charged blast, through BuddhaPyroblast::kExplosion: a change to
    // this effect shows in both attacks.
    catalog.push_back({"FX_BanTayDapDat", SlamImpact});
    catalog.push_back({"FX_BanTaySummon", SummonGlow});
    catalog.push_back({"FX_BanTayDead", DeathBurst});
}

GameObject* BuddhaBuilder::Build(Vec2 position, GameObject* into) {
    Layers::Register();
    // The slam and the landing of the summoned orc both shake the camera by the preset name in
    // kShakePreset, which they share with the orc.
    OrcPrefabs::RegisterShake();
    GameObject* go = into ? into : GameObject::Create("Buddha");
    go->SetName("Buddha");
    go->SetTag(Constants::EnemyTag);
    go->SetLayer(Monster::kEnemyLayer);
    go->transform()->SetPosition(position);
    BossParts::KinematicBody(*go, kBodyBox, kBodyOffset);
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->Initialize(kRig);
    anim->SetSortingOrder(kOrder);
    // Looping from the start, so the boss hovers in its idle pose while its controller is still
    // disabled.
    if (AnimationState* s = anim->state()) s->SetAnimation(0, "Idle", true);

    GameObject* muzzles[4];
    // The two arrays run in step, and the index also decides the controller field below: 0 is the
    // blast's muzzle, 1 to 3 are the volley's in firing order.
    const char* bones[4] = {"pyro", "fire1", "fire2", "fire3"};
    const char* names[4] = {"Pyro", "Fireball1", "Fireball2", "Fireball3"};
    for (int i = 0; i < 4; ++i) {
        muzzles[i] = BossParts::Follower(names[i], go, anim, bones[i]);
        // Only the bone's position is wanted, since shots are aimed from there at the hero.
        muzzles[i]->GetComponent<BoneFollower>()->followBoneRotation = false;
    }

    GameObject* smash = GameObject::Create("BuddhaSmash", go->transform());
    smash->SetLayer(Monster::kEnemyAttackLayer);
    // The box spans from 1.5 below the seat to 0.9 above it, so at the slam's lowest point, y -5,
    // its lower edge is at -6.5. It starts switched off, and SetSmash opens it for the fall.
    BossParts::Trigger(smash, kSmashBox, kSmashOffset)->SetEnabled(false);

    auto* boss = go->AddComponent<BuddhaController>();
    boss->maxHP = kMaxHP;
    boss->currentHP = kMaxHP;
    boss->currentSpeed = kDriftSpeed;
    boss->distanceLeft = kReachLeft;
    boss->distanceRight = kReachRight;
    // Summon casts its ray against this mask to find the ground for the orc.
    boss->terrainMask = Layers::Mask(Layers::Terrain);
    boss->pyro = muzzles[0]->transform();
    boss->fireball1 = muzzles[1]->transform();
    boss->fireball2 = muzzles[2]->transform();
    boss->fireball3 = muzzles[3]->transform();
    boss->buddhaSmash = smash;
    // The boss zone enables it: that starts the fight.
    boss->SetEnabled(false);
    return go;
}
