/*
 * Gives enemies their shared senses, facing and death chores. CheckActive turns the distance test
 * into taking the physics body out of the world or putting it back, and Face keeps the rig's flip
 * and the registered children in step. The hero queries all have an answer for a missing hero, so
 * callers need no test of their own. Effects come from the object pool and go back by a timer, and
 * a planner registered at program start reserves the death puffs for each level.
 */
#include "enemies/OrdinaryMonster.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "services/SoundManager.hpp"

bool OrdinaryMonster::CheckActive() {
    const bool active = IsInActiveDistance();
    // Once the hit points are gone the body stays as it was, neither removed nor restored by
    // distance while the enemy dies.
    if (currentHP > 0) SetBodyInWorld(active);
    return active;
}

void OrdinaryMonster::SetBodyInWorld(bool in) {
    // CheckActive asks every frame, so the component lookups below run only when the state really
    // changes.
    if (bodyInWorld_ == in) return;
    bodyInWorld_ = in;
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    Collider2D* hit = GetComponent<Collider2D>();
    Collider2D* body = nullptr;
    if (Transform* t = transform()->Find("Body"))
        if (GameObject* go = t->gameObject()) body = go->GetComponent<Collider2D>();
    // Colliders leave before their body (so that they never stand alone as static ones), and
    // come back after it.
    if (!in) {
        if (hit) hit->SetEnabled(false);
        if (body) body->SetEnabled(false);
        if (rb) rb->SetEnabled(false);
    } else {
        if (rb) rb->SetEnabled(true);
        if (hit) hit->SetEnabled(true);
        if (body) body->SetEnabled(true);
    }
}

void OrdinaryMonster::Face(bool right) {
    facingRight_ = right;
    if (Skeleton* sk = skeleton()) sk->flipX = right;
    for (size_t i = 0; i < mirrored_.size(); ++i)
        if (Transform* t = mirrored_[i].Get()) {
            Vec3 p = t->localPosition();
            p.x = right ? mirroredX_[i] : -mirroredX_[i];
            t->SetLocalPosition(p);
        }
}

void OrdinaryMonster::FaceHero() {
    if (Hero()) Face(HeroIsRight());
}

void OrdinaryMonster::MirrorWithFacing(Transform* child) {
    if (!child) return;
    // The two lists are parallel and must grow together. The x is stored without its sign: a child
    // at -0.8 is kept as 0.8, so Face puts it at 0.8 facing right and at -0.8 facing left.
    mirrored_.push_back(child);
    mirroredX_.push_back(std::fabs(child->localPosition().x));
}

Vec2 OrdinaryMonster::HeroPosition() const {
    Transform* hero = Hero();
    // Without a hero this is the enemy's own position, which makes HeroIsRight false.
    return hero ? hero->position().xy() : transform()->position().xy();
}

float OrdinaryMonster::HeroDistance() const {
    Transform* hero = Hero();
    if (!hero) return std::numeric_limits<float>::infinity();
    return Vec2::Distance(hero->position().xy(), transform()->position().xy());
}

bool OrdinaryMonster::Detects() const {
    if (!Hero()) return false;
    const float x = HeroPosition().x;
    // The range test is strict, while the ends of the stretch count as inside. Only the hero's x
    // is held against the stretch, not his height.
    return HeroDistance() < detectDistance && x >= boundLeft && x <= boundRight;
}

float OrdinaryMonster::GroundDepthBelow(Vec2 at) const {
    const RaycastHit2D hit = Physics2D::Raycast(at + Vec2{0, kRayLift}, {0, -1}, Physics2D::Infinity, terrainMask);
    if (!hit) return std::numeric_limits<float>::infinity();
    // The lift is taken off again: ground exactly at `at` is hit after 0.1 and gives 0, and ground
    // 0.05 higher gives -0.05.
    return hit.distance - kRayLift;
}

float OrdinaryMonster::TerrainDistance(Vec2 from, Vec2 dir) const {
    const RaycastHit2D hit = Physics2D::Raycast(from, dir, Physics2D::Infinity, terrainMask);
    return hit ? hit.distance : 0.f;
}

void OrdinaryMonster::PushX(float impulse) {
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->AddForce({impulse, 0}, ForceMode2D::Impulse);
}

void OrdinaryMonster::Sound(SoundID id) const {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(id);
}

namespace {
// Made while the level loads: the puff each of these enemies dies in (a few die close together)
// and the one a rising skeleton comes out of.
constexpr int kDeathPuffs = 4;
void PlanPuffs(const Scene& scene, PrefabReserve&) {
    const int n = PrefabsManager::CountIn<OrdinaryMonster>(scene);
    if (n == 0) return;
    // A level with two of these enemies reserves two puffs of each sort, one with ten reserves
    // four.
    PrefabsManager::Reserve("FX_EnemyDeath", std::min(n, kDeathPuffs));
    PrefabsManager::Reserve("FX_SkeletonAppear", std::min(n, kDeathPuffs));
}
const bool kPlanned = PrefabReserve::AddPlanner(PlanPuffs);
}  // namespace

void OrdinaryMonster::DeactivateLater() {
    // A second call replaces the pending one, so the wait starts again and only one timer is left.
    deactivate_.Kill();
    deactivate_ = Tween::DelayedCall(kDeactivateAfterDeath, [this] { gameObject()->SetActive(false); }).SetTarget(this);
}

void OrdinaryMonster::PlayEffect(const Prefab* effect, Vec3 at, float seconds) {
    if (!effect) return;
    GameObject* fx = ObjectPool::Instance()->GetObject(*effect);
    if (!fx) return;
    fx->transform()->SetPosition(at);
    // The effect may be destroyed before its time is up; the reference is then empty and nothing
    // is handed back.
    Ref<GameObject> ref = fx;
    Tween::DelayedCall(seconds, [ref] {
        if (ref) ObjectPool::Instance()->RemoveObject(ref.Get());
    }, true);
}

void OrdinaryMonster::DeathPuff() {
    // Looked up on the first death and kept. PlayEffect does nothing if the lookup gave null.
    if (!deathFx) deathFx = PrefabsManager::Instance()->GetPrefabs("FX_EnemyDeath");
    PlayEffect(deathFx, transform()->position(), kDeathFxSeconds);
}
