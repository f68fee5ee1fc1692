/*
 * Launches pooled fireballs and flies them until they hit the hero or terrain or go too far.
 * Action starts the attack animation, Launch places a ball 0.2 s later and then calls Fire, and
 * the ball's own component moves it, bursts it and hands it back to the pool. A planner counts a
 * scene's launchers and reserves balls, bursts and bullet storage ahead of play.
 */
#include "enemies/TrapFireballController.hpp"

#include <algorithm>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"

namespace {
// Made while the level loads: each launcher has a few balls in the air and bursting at once.
constexpr int kBallsPerLauncher = 6;
constexpr int kMostBalls = 24;
void PlanFireballs(const Scene& scene, PrefabReserve&) {
    const int n = PrefabsManager::CountIn<TrapFireballController>(scene);
    if (n == 0) return;
    // Two launchers reserve 12 balls, four reach the cap of 24, and five still get 24.
    PrefabsManager::Reserve("FX_FireBall_Hoa", std::min(n * kBallsPerLauncher, kMostBalls));
    PrefabsManager::Reserve("FX_FireBall_Explosion", std::min(n * kBallsPerLauncher, kMostBalls));
    RecycledStorage<TrapFireballBullet>::Reserve(size_t(std::min(n * kBallsPerLauncher, kMostBalls)));
}
// Initializing this constant is what registers the planner.
const bool kPlanned = PrefabReserve::AddPlanner(PlanFireballs);
}  // namespace

void TrapFireballController::Start() {
    InitTrap();
    if (const Prefab* p = PrefabsManager::Instance()->GetPrefabs("FX_FireBall_Hoa")) bulletPref = *p;
    PlayStateAnim(anim_idle, true);
}

void TrapFireballController::Action() {
    PlayStateAnim(anim_attack, false);
    // Targets this trap, so killing the trap's tweens also cancels a shot still waiting.
    launch_ = Tween::DelayedCall(kLaunchDelay, [this] { Launch(); }, false).SetTarget(this);
}

void TrapFireballController::Launch() {
    AddStateAnim(anim_idle, true, kIdleDelay);
    if (bulletPref) {
        if (GameObject* ball = ObjectPool::Instance()->GetObject(*bulletPref)) {
            const Vec2 up = transform()->TransformDirection({0, 1});
            ball->transform()->SetPosition(transform()->position() + Vec3(up * kMuzzle));
            // The ball stays upright however the launcher is turned; its course comes from
            // `parent`.
            ball->transform()->SetRotation(0);
            TrapFireballBullet* bullet = ball->GetComponent<TrapFireballBullet>();
            if (!bullet) bullet = ball->AddComponent<TrapFireballBullet>();
            bullet->parent = transform();
        }
    }
    // Runs whether or not a ball came out.
    Fire();
}

void TrapFireballBullet::Start() {
    fireballEx = PrefabsManager::Instance()->GetPrefabs("FX_FireBall_Explosion");
}

void TrapFireballBullet::Update() {
    Transform* from = parent.Get();
    if (!from) return;
    // Read from the launcher every frame, so turning the launcher also bends the path of balls
    // already in flight.
    const Vec2 up = from->TransformDirection({0, 1});
    const float step = speed * Time::deltaTime();
    transform()->Translate(Vec3(up * step));
    flown_ += step;
    // At the default speed of 4 this limit is reached after about 10 s.
    if (flown_ > kMaxFlight) ObjectPool::Instance()->RemoveObject<TrapFireballBullet>(gameObject());
}

void TrapFireballBullet::Explode() {
    // Without a burst template or a pooled object only the effect is missing: the caller still
    // deals the damage and takes the ball back.
    if (!fireballEx) return;
    ObjectPool* pool = ObjectPool::Instance();
    GameObject* ex = pool->GetObject(*fireballEx);
    if (!ex) return;
    ex->transform()->SetPosition(transform()->position());
    // The callback holds nothing of the bullet, which is removed right after this; both refs are
    // tested again because either object may be gone by then.
    Ref<GameObject> exRef = ex;
    Ref<ObjectPool> poolRef = pool;
    Tween::DelayedCall(kExplosionSeconds, [exRef, poolRef] {
        if (exRef && poolRef) poolRef->RemoveObject(exRef.Get());
    }, true);
}

void TrapFireballBullet::OnTriggerEnter2D(Collider2D* other) {
    // An inactive ball ignores contacts still delivered to it, so it neither bursts nor hurts.
    if (!other || !gameObject()->activeInHierarchy()) return;
    if (other->CompareTag(Constants::PlayerTag)) {
        Explode();
        GameObject* hero = other->gameObject();
        HeroLink::OnBulletDamage(hero, Trap::LevelDamage(Setting::commonEnemyDamage));
        HeroLink::PlayHit(hero);
    } else if (other->CompareTag(Constants::TerrainsTag)) {
        Explode();
    } else {
        return;
    }
    ObjectPool::Instance()->RemoveObject<TrapFireballBullet>(gameObject());
}
