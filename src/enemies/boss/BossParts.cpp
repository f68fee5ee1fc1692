/*
 * Assembles boss parts and lends out timed effects. KinematicBody gets its box through Trigger,
 * Follower ties a new child to a bone, and Lend books the effect's return as it hands it over.
 */
#include "enemies/boss/BossParts.hpp"

#include "core/ObjectPool.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/tween/Tween.hpp"

void BossParts::KinematicBody(GameObject& go, Vec2 size, Vec2 offset) {
    auto* rb = go.AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetGravityScale(0);
    Trigger(&go, size, offset);
}

BoxCollider2D* BossParts::Trigger(GameObject* go, Vec2 size, Vec2 offset) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize(size);
    box->SetOffset(offset);
    return box;
}

GameObject* BossParts::Follower(const char* name, GameObject* boss, SkeletonAnimation* anim, const char* bone) {
    GameObject* go = GameObject::Create(name, boss->transform());
    go->AddComponent<BoneFollower>()->Bind(anim, bone);
    return go;
}

GameObject* PooledEffect::Lend(const Prefab& prefab, Vec3 at, float seconds) {
    ObjectPool* pool = ObjectPool::Instance();
    // With no pool, or nothing from it, the result is null, so callers must test it before use.
    GameObject* fx = pool ? pool->GetObject(prefab) : nullptr;
    if (!fx) return nullptr;
    fx->transform()->SetPosition(at);
    Ref<GameObject> fxRef = fx;
    Ref<ObjectPool> poolRef = pool;
    // Targets the pool and not a boss, so KillBossTweens cannot cancel the return. Both refs are
    // tested at the end because the effect or the pool may be destroyed first.
    Tween::DelayedCall(seconds, [fxRef, poolRef] {
        if (fxRef && poolRef) poolRef->RemoveObject(fxRef.Get());
    }, true).SetTarget(pool);
    return fx;
}
