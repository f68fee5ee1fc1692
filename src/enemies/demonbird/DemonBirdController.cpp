/*
 * Runs the flying monster as a state machine driven by tweens. Tween callbacks request a state by
 * writing currentState; Update notices that it differs from previousState and has Enter start the
 * matching Do method. Moving and Attack normally lead back to Idle, which picks the next step from
 * the hero's distance. OnHit and OnDead break the cycle by killing the tweens and parking the
 * state at None, which Enter ignores. Shoot takes a fireball from the pool and arms it.
 */
#include "enemies/demonbird/DemonBirdController.hpp"

#include <algorithm>

#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/demonbird/DemonBirdBullet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "services/SoundManager.hpp"

const char* DemonBirdStateName(DemonBirdState s) {
    switch (s) {
    case DemonBirdState::None: return "None";
    case DemonBirdState::Idle: return "Idle";
    case DemonBirdState::Moving: return "Moving";
    case DemonBirdState::Fleeing: return "Fleeing";
    case DemonBirdState::Attack: return "Attack";
    }
    return "None";
}

namespace {
// Made while the level loads: the fireballs a bird has in the air and bursting at once.
constexpr int kBallsPerBird = 3;
// Caps the reserve for the whole scene: 3 birds ask for 9 fireballs, while 5 would ask for 15 and
// get 12.
constexpr int kMostBalls = 12;
void PlanBirdFire(const Scene& scene, PrefabReserve&) {
    const int n = PrefabsManager::CountIn<DemonBirdController>(scene);
    if (n == 0) return;
    PrefabsManager::Reserve("FX_FireBall_Bird", std::min(n * kBallsPerBird, kMostBalls));
    PrefabsManager::Reserve("FX_FireBall_Explosion", std::min(n * kBallsPerBird, kMostBalls));
    // Shoot adds a DemonBirdBullet to a fireball that has none yet, so component storage is
    // reserved in the same number as the fireballs.
    RecycledStorage<DemonBirdBullet>::Reserve(size_t(std::min(n * kBallsPerBird, kMostBalls)));
}
const bool kPlanned = PrefabReserve::AddPlanner(PlanBirdFire);
}  // namespace

void DemonBirdController::Start() {
    InitMonster();
    UpdateHpForLevel();
    if (!fireballPref) fireballPref = PrefabsManager::Instance()->GetPrefabs("FX_FireBall_Bird");
    OnMonsterDead = [this] { OnDead(); };
    OnMonsterHit = [this] { OnHit(); };
    currentState = DemonBirdState::Idle;
    // None differs from Idle, so the first Update that passes its guard enters Idle.
    previousState = DemonBirdState::None;
    Face(false);
}

void DemonBirdController::Update() {
    // While this guard returns, previousState is left alone, so a requested state stays pending
    // until the bird is active again.
    if (!CheckActive() || currentHP <= 0) return;
    // Requesting the state that is already current does nothing here. That is why DoIdle restarts
    // itself with a direct call, and why OnHit goes through None before it asks for Attack.
    if (currentState != previousState) {
        previousState = currentState;
        Enter(currentState);
    }
}

void DemonBirdController::Enter(DemonBirdState s) {
    switch (s) {
    case DemonBirdState::Idle: DoIdle(); break;
    case DemonBirdState::Moving: DoMoving(); break;
    case DemonBirdState::Fleeing: DoFleeing(); break;
    case DemonBirdState::Attack: DoAttack(); break;
    default: break;
    }
}

bool DemonBirdController::OutsideBox() const {
    const Vec3 p = transform()->position();
    return p.x < boundLeft || p.x > boundRight || p.y < boundBot || p.y > boundTop;
}

// Waits up to 2 seconds, but the per-frame check can end the wait early. With a detect distance of
// 10, an alerted bird flees once the hero is closer than 5; if he is farther than 10 when the time
// runs out, it forgets him and idles again. Otherwise it moves on.
void DemonBirdController::DoIdle() {
    idle.Kill();
    PlayStateAnim(anim_idle, true);
    idle = Tween::DelayedCall(kIdleSeconds, [this] {
               if (wasDetected && HeroDistance() > detectDistance) {
                   wasDetected = false;
                   DoIdle();
               } else {
                   currentState = DemonBirdState::Moving;
               }
           })
               .OnUpdate([this] {
                   if (!Hero()) {
                       idle.Kill();
                   } else if (wasDetected && HeroDistance() < detectDistance * 0.5f) {
                       idle.Kill();
                       currentState = DemonBirdState::Fleeing;
                   } else if (!wasDetected && HeroNear()) {
                       idle.Kill();
                       wasDetected = true;
                       currentState = DemonBirdState::Attack;
                   }
               })
               .SetTarget(this);
}

void DemonBirdController::DoMoving() {
    moving.Kill();
    PlayStateAnim(anim_idle, true);
    const Vec3 to{Random::Range(boundLeft, boundRight), Random::Range(boundBot, boundTop), 0};
    const float distance = Vec2::Distance(to.xy(), transform()->position().xy());
    // Distance over speed keeps the pace the same for any target: 5 units at 2.5 units per second
    // take 2 seconds.
    moving = Tween::Move(transform(), to, distance / speed)
                 .SetEase(Ease::Linear)
                 .OnUpdate([this] {
                     if (!Hero()) {
                         moving.Kill();
                         return;
                     }
                     FaceHero();
                     // Only a bird that has not yet noticed the hero breaks off for an attack; an
                     // alerted one finishes the trip and lets Idle decide.
                     if (!wasDetected && HeroNear()) {
                         moving.Kill();
                         wasDetected = true;
                         currentState = DemonBirdState::Attack;
                     }
                 })
                 .OnComplete([this] { currentState = DemonBirdState::Idle; })
                 .SetTarget(this);
}

void DemonBirdController::DoFleeing() {
    // A retreat still under way keeps its clock: the attack comes 2 s after it began.
    if (fleeing.IsActive()) return;
    fleeing = Tween::DelayedCall(kFleeSeconds, [this] { currentState = DemonBirdState::Attack; })
                  .OnUpdate([this] {
                      if (!Hero()) {
                          fleeing.Kill();
                          return;
                      }
                      FaceHero();
                      const Vec2 away = transform()->position().xy() - HeroPosition();
                      // With bird and hero on the same point there is no direction to normalize,
                      // so no step is taken in that frame.
                      if (away.SqrLength() > 0)
                          transform()->Translate(Vec3(away.Normalized() * (speed * Time::deltaTime())));
                      // Leaving the box asks for Moving but does not end this tween, so its
                      // completion still asks for Attack.
                      if (OutsideBox()) currentState = DemonBirdState::Moving;
                  })
                  .SetTarget(this);
}

// The fireball leaves at 0.2 s and Idle is requested at 0.7 s, when the animation speed is also
// put back to 1.
void DemonBirdController::DoAttack() {
    attack.Kill();
    SetStateAnimTimeScale(kAttackTimeScale);
    FaceHero();
    PlayStateAnim(anim_attack, false);
    attack = Tween::NewSequence()
                 .AppendInterval(kShootAt)
                 .AppendCallback([this] { Shoot(); })
                 .AppendInterval(kAttackRest)
                 .AppendCallback([this] {
                     SetStateAnimTimeScale(1);
                     currentState = DemonBirdState::Idle;
                 })
                 .SetTarget(this);
}

GameObject* DemonBirdController::Shoot() {
    if (!fireballPref) return nullptr;
    GameObject* ball = ObjectPool::Instance()->GetObject(*fireballPref);
    if (!ball) return nullptr;
    const Vec3 me = transform()->position();
    // The horizontal offset is mirrored with the facing: a bird at x 3 shoots from 3.8 facing
    // right and from 2.2 facing left.
    ball->transform()->SetPosition({me.x + (FacingRight() ? kMuzzle.x : -kMuzzle.x), me.y + kMuzzle.y, 0});
    ball->transform()->SetRotation(0);
    DemonBirdBullet* b = ball->GetComponent<DemonBirdBullet>();
    if (!b) b = ball->AddComponent<DemonBirdBullet>();
    // Position and player must both be set before Arm, which works out the flight direction from
    // them.
    b->player = player;
    b->Arm();
    Sound(SoundID::EnemyOtherAttack);
    return ball;
}

void DemonBirdController::OnHit() {
    Sound(SoundID::Smash);
    const float away = HeroIsRight() ? -1.f : 1.f;
    // With too little room behind it the bird only makes the sound, and its current state and
    // tweens carry on. The 2.5 units asked for leave half a unit beyond the 2 unit dodge.
    if (TerrainDistance(transform()->position().xy(), {away, 0}) < kDodgeRoom) return;
    // All four tweens go before the state is parked, because a surviving callback could overwrite
    // None in the middle of the dodge.
    attack.Kill();
    moving.Kill();
    idle.Kill();
    fleeing.Kill();
    currentState = DemonBirdState::None;
    // The dodge is kept in the moving handle, so another hit or death stops it like ordinary
    // movement.
    moving = Tween::LocalMoveX(transform(), away * kDodge, kDodgeSeconds)
                 .SetRelative()
                 .SetEase(Ease::OutQuad)
                 .OnComplete([this] { currentState = DemonBirdState::Attack; })
                 .SetTarget(this);
}

void DemonBirdController::OnDead() {
    moving.Kill();
    idle.Kill();
    attack.Kill();
    fleeing.Kill();
    currentState = DemonBirdState::None;
    // The prefab gives the body a gravity scale of 0; raising it here is what makes the dead bird
    // drop.
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->SetGravityScale(kFallGravity);
    PlayStateAnim(anim_dead, false);
    DeathPuff();
    Sound(SoundID::DemonBirdDead);
    DeactivateLater();
    CreateCommonCoin();
}
