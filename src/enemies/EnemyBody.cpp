/*
 * Assembles the parts that enemy templates share: a rigged body, weapon boxes, projectiles,
 * sprites and particles. An enemy has two separate colliders, a trigger on the root that takes
 * blows and an optional solid box on a child, because each needs its own layer. Helpers that
 * create a component or child return it, so a builder can adjust it afterwards.
 */
#include "enemies/EnemyBody.hpp"

#include "core/Constants.hpp"
#include "enemies/Monster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "world/Layers.hpp"

// Moving platforms count as ground too, so the mask joins the bits of both layers.
uint32_t EnemyBody::TerrainMask() { return Layers::Mask(Layers::Terrain) | Layers::Mask(Layers::MovingPlatform); }

void EnemyBody::Fill(GameObject& root, const Shape& shape) {
    Physics2D::SetLayerName(kBodyLayer, "EnemyBody");
    // These rules belong to the physics layers, not to this object, so building another enemy
    // merely sets them again. Terrain is not among the ignored pairs, which lets the body stand on
    // it.
    Physics2D::IgnoreLayerCollision(kBodyLayer, Layers::Player, true);
    Physics2D::IgnoreLayerCollision(kBodyLayer, kBodyLayer, true);
    Physics2D::IgnoreLayerCollision(kBodyLayer, Monster::kEnemyLayer, true);
    Physics2D::IgnoreLayerCollision(kBodyLayer, Monster::kEnemyAttackLayer, true);
    root.SetTag(Constants::EnemyTag);
    root.SetLayer(Monster::kEnemyLayer);
    auto* anim = root.AddComponent<SkeletonAnimation>();
    anim->Initialize(shape.rig);
    anim->SetSortingOrder(kEnemyOrder);
    auto* rb = root.AddComponent<Rigidbody2D>();
    rb->SetBodyType(shape.dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
    rb->SetGravityScale(shape.gravityScale);
    rb->SetFreezeRotation(true);
    auto* hit = root.AddComponent<BoxCollider2D>();
    hit->SetTrigger(true);
    hit->SetSize(shape.hitSize);
    hit->SetOffset(shape.hitCenter);
    // Both sides must be positive: a size of {0.8, 0} makes no solid body, leaving only the hit
    // trigger.
    if (shape.bodySize.x > 0 && shape.bodySize.y > 0) {
        GameObject* body = GameObject::Create("Body", root.transform());
        body->SetLayer(kBodyLayer);
        auto* box = body->AddComponent<BoxCollider2D>();
        // Mass grows with the box: density 2 on a 0.8 by 1.5 body gives 2.4. A resized body
        // therefore reacts differently to push-back unless its density is changed as well.
        box->density = shape.bodyDensity;
        box->SetSize(shape.bodySize);
        box->SetOffset(shape.bodyCenter);
    }
}

GameObject* EnemyBody::WeaponBox(GameObject& root, const char* name, Vec2 center, Vec2 size) {
    GameObject* go = GameObject::Create(name, root.transform());
    go->SetLayer(Monster::kEnemyAttackLayer);
    // The centre goes into the child's position and the collider keeps its own offset, so moving
    // the child moves the whole weapon area.
    go->transform()->SetLocalPosition({center.x, center.y, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize(size);
    box->SetEnabled(false);  // the owner opens it for each blow
    return go;
}

SpriteRenderer* EnemyBody::Sprite(GameObject& go, const std::string& image, Vec2 size, int order) {
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->SetImage(image);
    sr->SetSize(size);
    sr->SetSortingOrder(order);
    return sr;
}

ParticleSystem* EnemyBody::Burst(GameObject& go, int count, Vec2 speed, Vec2 size, Vec2 life, Color a, Color b,
                                 float gravity, int order) {
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    // With no steady rate, the particles come from the single burst of `count` below.
    ps->rateOverTime = 0;
    ps->bursts = {ParticleSystem::Burst{0, count, 1, 0}};
    ps->shape = ParticleSystem::ShapeKind::Circle;
    ps->shapeRadius = 0.15f;
    ps->startSpeed = {speed.x, speed.y};
    ps->startSize = {size.x, size.y};
    ps->startLifetime = {life.x, life.y};
    ps->startColor = a;
    ps->startColor2 = b;
    ps->gravityModifier = gravity;
    ps->drag = 2.f;
    // Full strength lasts to 0.6 of the life, then fades out: a particle living 0.5 s begins to
    // fade at 0.3 s.
    ps->colorOverLifetime = {{0, Color::White()}, {0.6f, Color::White()}, {1, Color::White().WithAlpha(0)}};
    ps->sizeOverLifetime = {{0, 1}, {1, 0.3f}};
    ps->SetSortingOrder(order);
    return ps;
}

// Emits steadily, unlike Burst, so density follows rate times life: 40 per second living 0.3 to
// 0.5 s keeps about 16 particles alive.
ParticleSystem* EnemyBody::Trail(GameObject& go, float rate, Vec2 size, Vec2 life, Color a, Color b, int order,
                                 bool additive) {
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->rateOverTime = rate;
    ps->startLifetime = {life.x, life.y};
    ps->startSpeed = {0.1f, 0.5f};
    ps->startSize = {size.x, size.y};
    ps->shape = ParticleSystem::ShapeKind::Circle;
    ps->shapeRadius = 0.12f;
    ps->startColor = a;
    ps->startColor2 = b;
    ps->colorOverLifetime = {{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
    ps->sizeOverLifetime = {{0, 1}, {1, 0.2f}};
    if (additive) ps->blend = BlendMode::Additive;
    ps->SetSortingOrder(order);
    return ps;
}

void EnemyBody::Projectile(GameObject& root, Vec2 size, bool falling) {
    root.SetLayer(Monster::kEnemyAttackLayer);
    auto* rb = root.AddComponent<Rigidbody2D>();
    // A falling projectile is moved by gravity; a kinematic one has gravity 0 and keeps whatever
    // motion its own code gives it.
    rb->SetBodyType(falling ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
    rb->SetGravityScale(falling ? 1.f : 0.f);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize(size);
}
