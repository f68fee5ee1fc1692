/*
 * Assembles the traps from a rig or drawn shape, a trigger box and a controller. Each builder
 * either fills the object it is given or creates a new one through Make; Rigged adds the skeleton
 * and Zone the trigger. The root sits at the base of the trap, so boxes and child parts are offset
 * upwards from it. Damage, timing and health are written to the controller right after it is
 * added.
 */
#include "enemies/TrapBuilder.hpp"

#include <string>

#include "core/Constants.hpp"
#include "enemies/ChumController.hpp"
#include "enemies/EnemyPrefabs.hpp"
#include "enemies/Monster.hpp"
#include "enemies/TrapChongController.hpp"
#include "enemies/TrapFireballController.hpp"
#include "enemies/TrapPoisonController.hpp"
#include "enemies/TrapSpikeController.hpp"
#include "enemies/WaterDamage.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

namespace {

// The parent matters only for a new object; one passed in keeps its place in the hierarchy and is
// just renamed.
GameObject* Make(const char* name, GameObject* into, Transform* parent = nullptr) {
    if (!into) return GameObject::Create(name, parent);
    into->SetName(name);
    return into;
}

GameObject* Rigged(const char* name, const char* rig, Vec2 at, Transform* parent = nullptr, GameObject* into = nullptr) {
    GameObject* go = Make(name, into, parent);
    go->transform()->SetPosition(at);
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->Initialize(rig);
    anim->SetSortingOrder(EnemyPrefabs::kTrapOrder);
    return go;
}

BoxCollider2D* Zone(GameObject* go, Vec2 size, Vec2 offset) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize(size);
    box->SetOffset(offset);
    return box;
}

}  // namespace

GameObject* TrapBuilder::SpikeTrap(Vec2 base, GameObject* into) {
    GameObject* go = Rigged("TrapSpike", "rigs/traps/spike_trap.json", base, nullptr, into);
    // Half the height is added to the offset, so the lower edge stays 0.45 above the base whatever
    // the height of the zone.
    Zone(go, kSpikeZone, {0, 0.45f + kSpikeZone.y * 0.5f});
    go->AddComponent<TrapSpikeController>();
    return go;
}

GameObject* TrapBuilder::SpikePit(float centerX, float rimY, float width, float depth, int32_t damage,
                                  GameObject* into) {
    GameObject* go = Make("TrapChong", into);
    // The root lies on the pit floor: a rim at 5 and a depth of 3 put it at 2, and the frame's
    // centre at 3.5.
    go->transform()->SetPosition({centerX, rimY - depth});
    GameObject* frame = GameObject::Create("Frame", go->transform());
    frame->transform()->SetLocalPosition({0, depth * 0.5f});
    auto* sr = frame->AddComponent<SpriteRenderer>();
    sr->SetImage("art/traps/pit.svg");
    // The picture reaches past the pit by 0.2 on either side and by 0.1 above and below.
    sr->SetSize({width + 0.4f, depth + 0.2f});
    sr->SetSortingOrder(EnemyPrefabs::kTrapOrder - 1);
    // Rounds down to whole clusters about 1.9 wide. A width of 5 gives two with a step of 2.5,
    // centred at -1.25 and 1.25 and stretched by about 1.32. Narrow pits take the fixed 1, because
    // a width of 1 would round to 0 and the step would divide by it.
    const int clusters = width > 2.f ? int(width / 1.9f) : 1;
    const float step = width / float(clusters);
    for (int i = 0; i < clusters; ++i) {
        GameObject* spikes = Rigged("Spikes", "rigs/traps/pit_spikes.json", {0, 0}, go->transform());
        // Rigged sets a world position, so the place inside the pit has to be set after it.
        spikes->transform()->SetLocalPosition({-width * 0.5f + step * (float(i) + 0.5f), 0.05f});
        spikes->transform()->SetLocalScale({step / 1.9f, 1, 1});
    }
    // Only the lowest 0.6 of the pit hurts, across its full width, so standing at the rim of a
    // deep pit does no harm.
    Zone(go, {width, 0.6f}, {0, 0.3f});
    go->AddComponent<TrapChongController>()->damage = damage;
    return go;
}

GameObject* TrapBuilder::Water(Vec2 min, Vec2 max, int32_t damage, GameObject* into) {
    GameObject* go = Make("Water", into);
    const Vec2 size = max - min;
    // The origin is the middle of the bottom edge, which is why the outline runs from -hw to hw
    // and upwards from 0.
    go->transform()->SetPosition({(min.x + max.x) * 0.5f, min.y});
    auto* body = go->AddComponent<ShapeRenderer>();
    const float hw = size.x * 0.5f;
    // The body stops 0.12 below the top, at the height where the wave strip is placed, so the
    // strip covers its straight edge.
    body->SetPoints({{-hw, 0}, {hw, 0}, {hw, size.y - 0.12f}, {-hw, size.y - 0.12f}});
    body->SetVerticalGradient(Color::FromHex(0x3FB4D8D0), Color::FromHex(0x0E2F5AF0));
    body->SetSortingOrder(EnemyPrefabs::kEffectOrder - 3);  // in front of the hero's legs
    GameObject* wave = GameObject::Create("Surface", go->transform());
    wave->transform()->SetLocalPosition({0, size.y - 0.12f});
    auto* sr = wave->AddComponent<SpriteRenderer>();
    sr->SetImage("art/traps/water_wave.svg");
    sr->pivot = {0.5f, 0.7f};
    sr->SetSize({size.x, 0.4f});
    sr->SetSortingOrder(EnemyPrefabs::kEffectOrder - 2);
    // The trigger fills the lower 60 percent: water 4 deep gets a box 2.4 high centred at 1.2, and
    // touching only the top 1.6 does nothing.
    Zone(go, {size.x, size.y * 0.6f}, {0, size.y * 0.3f});
    go->AddComponent<WaterDamage>()->damage = damage;
    return go;
}

GameObject* TrapBuilder::FireballLauncher(Vec2 base, float rotation, float timeInterval, GameObject* into) {
    GameObject* go = Rigged("TrapFireball", "rigs/traps/launcher.json", base, nullptr, into);
    go->transform()->SetRotation(rotation);
    go->AddComponent<TrapFireballController>()->timeInterval = timeInterval;
    return go;
}

GameObject* TrapBuilder::PoisonVent(Vec2 base, float timeInterval, float duration, float poisonHeight,
                                    GameObject* into) {
    GameObject* go = Rigged("TrapPoison", "rigs/traps/vent.json", base, nullptr, into);
    // The gas has an object of its own so that it can have the attack layer and be switched on and
    // off while the vent itself stays active.
    GameObject* gas = GameObject::Create("PoisonCollision", go->transform());
    gas->transform()->SetLocalPosition({0, 0.3f});
    gas->SetLayer(Monster::kEnemyAttackLayer);
    // Raised by half its height, so the box starts at the gas object's origin and grows upwards
    // with poisonHeight.
    Zone(gas, {1, poisonHeight}, {0, poisonHeight * 0.5f});
    // Off from the start: the gas touches nothing until this object is activated through the
    // reference the controller receives below.
    gas->SetActive(false);
    GameObject* fx = GameObject::Create("PoisonFx", go->transform());
    fx->transform()->SetLocalPosition({0, 0.3f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Set up but not emitting, so no gas shows until emission is turned on.
    ps->emissionEnabled = false;
    ps->rateOverTime = 45;
    ps->startLifetime = {0.8f, 1.3f};
    // The speed grows with the zone, so that the visible gas keeps pace with the box: a height of
    // 3 gives 2.4 to 4.2.
    ps->startSpeed = {poisonHeight * 0.8f, poisonHeight * 1.4f};
    ps->startSize = {0.5f, 0.95f};
    ps->shapeAngle = 12;
    ps->drag = 0.8f;
    ps->startColor = Color::FromHex(0xC8FF6AD8);
    ps->startColor2 = Color::FromHex(0x5FBF3AC0);
    ps->colorOverLifetime = {{0, Color::White().WithAlpha(0)}, {0.15f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    ps->sizeOverLifetime = {{0, 0.5f}, {1, 1.6f}};
    ps->SetSortingOrder(EnemyPrefabs::kEffectOrder - 1);
    auto* vent = go->AddComponent<TrapPoisonController>();
    vent->timeInterval = timeInterval;
    vent->duration = duration;
    vent->poisonHeight = poisonHeight;
    vent->poisonCollision = gas;
    vent->poisonFx = fx;
    return go;
}

GameObject* TrapBuilder::Chum(Vec2 base, float maxHP, GameObject* into) {
    GameObject* go = Rigged("Chum", "rigs/traps/pot.json", base, nullptr, into);
    // Tag and layer make this object count as an enemy wherever contacts are sorted by them, as in
    // Trap::OnTriggerEnter2D.
    go->SetTag(Constants::EnemyTag);
    go->SetLayer(Monster::kEnemyLayer);
    Zone(go, kChumZone, {0, kChumZone.y * 0.5f});
    auto* chum = go->AddComponent<ChumController>();
    chum->maxHP = maxHP;
    // Set together with maxHP, so that it starts undamaged.
    chum->currentHP = maxHP;
    return go;
}
