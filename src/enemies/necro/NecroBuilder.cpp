/*
 * Assembles the Necro as a tree of objects and supplies the effect prefabs its fight spawns. Build
 * puts body and rig on the root first, because the hand, skull, blood effect and shadow are
 * followers tied to bones of that rig. Once those parts exist, their references and the tuning are
 * handed to a NecroController, which is left disabled. AddTo registers three effects under the
 * names that NecroController later looks up through Template, so a name changed here must change
 * there too.
 */
#include "enemies/necro/NecroBuilder.hpp"

#include "core/Constants.hpp"
#include "enemies/EnemyPrefabs.hpp"
#include "enemies/OneShotEffect.hpp"
#include "enemies/boss/BossParts.hpp"
#include "enemies/necro/NecroController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "world/Layers.hpp"

namespace {

// Adds an emitter that gives off particles at a steady rate. With lifetimes of 0.4 to 0.8 seconds,
// a rate of 50 keeps about 30 particles alive at once (50 x 0.6), so raising the rate or the
// lifetime raises the drawing load in proportion.
ParticleSystem* Glow(GameObject* go, float rate, MinMax size, Color a, Color b, int order) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = rate;
    ps->startLifetime = {0.4f, 0.8f};
    ps->startSpeed = {0.3f, 1.2f};
    ps->startSize = size;
    ps->shapeDirection = 90;
    ps->shapeAngle = 60;
    ps->shape = ParticleSystem::ShapeKind::Circle;
    ps->shapeRadius = 0.3f;
    ps->startColor = a;
    ps->startColor2 = b;
    // Alpha stays full for the first half of a particle's life and falls to zero at its end, so
    // particles do not vanish abruptly.
    ps->colorOverLifetime = {{0, Color::White()}, {0.5f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    ps->sizeOverLifetime = {{0, 1}, {1, 0.2f}};
    ps->blend = BlendMode::Additive;
    ps->SetSortingOrder(order);
    return ps;
}

// Adds an emitter that fires once: looping is off and the steady rate is zero, so the one burst
// entry supplies the whole count. Drag slows the particles after their fast start, and gravity is
// left to the caller.
ParticleSystem* Burst(GameObject& go, int count, MinMax speed, MinMax size, Color a, Color b, float gravity) {
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {ParticleSystem::Burst{0, count, 1, 0}};
    ps->shape = ParticleSystem::ShapeKind::Circle;
    ps->shapeRadius = 0.15f;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startLifetime = {0.4f, 0.9f};
    ps->startColor = a;
    ps->startColor2 = b;
    ps->gravityModifier = gravity;
    ps->drag = 2.f;
    ps->colorOverLifetime = {{0, Color::White()}, {0.6f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    ps->sizeOverLifetime = {{0, 1}, {1, 0.3f}};
    // One order above the burst sprite that DeathBlast puts at kEffectOrder.
    ps->SetSortingOrder(EnemyPrefabs::kEffectOrder + 1);
    return ps;
}

const Color kGhostGreen = Color::FromHex(0x9CFFB4FF), kDeepGreen = Color::FromHex(0x2FBF5AFF);
const Color kVioletLight = Color::FromHex(0xD7B8FFFF), kViolet = Color::FromHex(0x6A3CC8FF);

// The ring is a child while the glow sits on the root itself, so both go when the root goes. The
// ring's order is 12 below the glow's.
void AttackMagic(GameObject& root) {
    GameObject* ring = GameObject::Create("Ring", root.transform());
    auto* sr = ring->AddComponent<SpriteRenderer>();
    sr->SetImage("art/fx/appear_ring.svg");
    sr->SetSize({3.2f, 3.2f});
    sr->color = kGhostGreen;
    sr->SetSortingOrder(EnemyPrefabs::kEffectOrder - 12);
    Glow(&root, 40, {0.15f, 0.4f}, kGhostGreen, kViolet, EnemyPrefabs::kEffectOrder);
}

// The size applies to the flash sprite only; the particles keep their own size and speed ranges,
// and a larger blast gets more of them through count. OneShotEffect sits on the root, next to the
// particles and above the sprite child.
void DeathBlast(GameObject& root, float size, int count) {
    GameObject* burst = GameObject::Create("Burst", root.transform());
    auto* sr = burst->AddComponent<SpriteRenderer>();
    sr->SetImage("art/fx/burst.svg");
    sr->SetSize({size, size});
    sr->color = kVioletLight;
    sr->SetSortingOrder(EnemyPrefabs::kEffectOrder);
    Burst(root, count, {2, 6}, {0.14f, 0.34f}, kGhostGreen, kViolet, 0.3f);
    auto* fx = root.AddComponent<OneShotEffect>();
    fx->popSeconds = 0.2f;
    fx->fadeSeconds = 0.4f;
}

}  // namespace

void NecroBuilder::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"FX_AttackMagic3", AttackMagic});
    // The captureless lambdas fix size and count, since a catalog entry takes a function of the
    // root alone.
    catalog.push_back({"FX_BCT_Dead", [](GameObject& root) { DeathBlast(root, 1.6f, 14); }});
    catalog.push_back({"FX_BCT_Dead02", [](GameObject& root) { DeathBlast(root, 4.f, 36); }});
}

// Builds onto the given object, or onto a new one when into is null, and returns whichever was
// used. The order matters: the rig must exist before the followers, and the parts before the
// controller fields that refer to them.
GameObject* NecroBuilder::Build(Vec2 position, GameObject* into) {
    Layers::Register();
    GameObject* go = into ? into : GameObject::Create("Necro");
    // Set even on an object passed in, because NecroHand and NecroSkull fall back to finding the
    // boss by this exact name.
    go->SetName("Necro");
    go->SetTag(Constants::EnemyTag);
    go->SetLayer(Monster::kEnemyLayer);
    go->transform()->SetPosition(position);
    // Kinematic because the controller's tweens place the boss; gravity and collisions must not
    // move it as well.
    BossParts::KinematicBody(*go, kBodyBox, kBodyOffset);
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->Initialize(kRig);
    anim->SetSortingOrder(kOrder);
    if (AnimationState* s = anim->state()) s->SetAnimation(0, "Idle", true);
    // Invisible until the fight fades it in.
    if (Skeleton* sk = anim->skeleton()) sk->color.a = 0;

    // Only the trigger is made here. The NecroHand component that reacts to it is added by
    // NecroController::Start.
    GameObject* hand = BossParts::Follower("NecroHand", go, anim, "hand");
    hand->SetLayer(Monster::kEnemyAttackLayer);
    BossParts::Trigger(hand, kHandBox);

    GameObject* skull = BossParts::Follower("NecroSkullObject", go, anim, "skull");
    skull->SetLayer(Monster::kEnemyAttackLayer);
    // The skull sprite stays upright while the hand's animation turns the bone. In flight
    // NecroSkull sets the rotation itself, and ResetSkull puts it back to zero.
    if (auto* f = skull->GetComponent<BoneFollower>()) f->followBoneRotation = false;
    BossParts::Trigger(skull, {kSkullSize, kSkullSize});
    auto* skullSprite = skull->AddComponent<SpriteRenderer>();
    skullSprite->SetImage(kSkullImage);
    skullSprite->SetSize({kSkullSize, kSkullSize});
    skullSprite->SetSortingOrder(kOrder + 1);
    // A child of the skull, so it travels with it and is hidden whenever the skull is.
    // NecroSkull::Start switches it on and ResetSkull switches it off.
    GameObject* flying = GameObject::Create("FlyingSkullFx", skull->transform());
    Glow(flying, 50, {0.12f, 0.3f}, kGhostGreen, kDeepGreen, kOrder);
    flying->SetActive(false);

    // Shown while the skull is being conjured, until ReleaseSkull hides it. Its order is one above
    // the skull sprite, whereas the flight trail's is one below.
    GameObject* conjure = GameObject::Create("SummonSkullFx", skull->transform());
    Glow(conjure, 60, {0.2f, 0.5f}, kGhostGreen, kViolet, kOrder + 2);
    conjure->SetActive(false);

    GameObject* bloodIn = BossParts::Follower("BloodInFx", go, anim, "body");
    Glow(bloodIn, 45, {0.15f, 0.35f}, Color::FromHex(0xFF5060FF), Color::FromHex(0x8A0A1AFF), kOrder + 2);
    bloodIn->SetActive(false);

    GameObject* shadow = BossParts::Follower("NecroShadow", go, anim, "shadow");
    if (auto* f = shadow->GetComponent<BoneFollower>()) {
        // The shadow takes only its place from the bone: neither a leaning pose nor a turn of the
        // boss may tilt or mirror it.
        f->followBoneRotation = false;
        f->followSkeletonFlip = false;
    }
    auto* shadowSprite = shadow->AddComponent<SpriteRenderer>();
    shadowSprite->SetImage("art/fx/shadow.svg");
    shadowSprite->SetSize(kShadowSize);
    shadowSprite->SetSortingOrder(kOrder - 1);

    auto* boss = go->AddComponent<NecroController>();
    boss->maxHP = kMaxHP;
    boss->currentHP = kMaxHP;
    boss->currentSpeed = kGlideSpeed;
    boss->distanceLeft = kReachLeft;
    boss->distanceRight = kReachRight;
    // Summon's downward ray uses this mask, so only the terrain layer can give the height for the
    // skeletons.
    boss->terrainMask = Layers::Mask(Layers::Terrain);
    boss->necroHand = hand->transform();
    boss->necroShadow = shadow->transform();
    boss->skull = skull;
    boss->summonSkullFx = conjure;
    boss->flyingSkullFx = flying;
    boss->bloodInFx = bloodIn;
    // The skull and the shadow show once the boss has faded in.
    skull->SetActive(false);
    shadow->SetActive(false);
    // The boss zone enables it: that starts the fight.
    boss->SetEnabled(false);
    return go;
}
