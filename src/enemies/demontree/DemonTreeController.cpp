/*
 * Switches the rooted tree between Idle and Attack. Tween callbacks write currentState, and Update
 * enters a state when it differs from previousState. Idle watches for the hero; Attack picks a
 * volley, schedules its balls partway through the animation and returns to Idle while later balls
 * are still to come. OnHit and OnDead kill the idle and attack tweens and park the state at None,
 * which Enter ignores.
 */
#include "enemies/demontree/DemonTreeController.hpp"

#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/demontree/DemonTreeBullet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/core/Random.hpp"
#include "services/SoundManager.hpp"

const char* DemonTreeStateName(DemonTreeState s) {
    switch (s) {
    case DemonTreeState::None: return "None";
    case DemonTreeState::Idle: return "Idle";
    case DemonTreeState::Attack: return "Attack";
    }
    return "None";
}

namespace {
// Made while the level loads: the poison balls in the air and bursting at once.
constexpr int kBallsPerTree = 6;
void PlanPoison(const Scene& scene, PrefabReserve&) {
    const int n = PrefabsManager::CountIn<DemonTreeController>(scene);
    if (n == 0) return;
    // Six per tree covers two volleys of three. Two trees reserve 12 balls and 12 bursts, with no
    // upper cap.
    PrefabsManager::Reserve("FX_PoisonBall", n * kBallsPerTree);
    PrefabsManager::Reserve("FX_PoisonBall_Explosion", n * kBallsPerTree);
}
const bool kPlanned = PrefabReserve::AddPlanner(PlanPoison);
}  // namespace

void DemonTreeController::Start() {
    InitMonster();
    if (!poison)
        if (const Prefab* p = PrefabsManager::Instance()->GetPrefabs("FX_PoisonBall")) poison = *p;
    OnMonsterDead = [this] { OnDead(); };
    OnMonsterHit = [this] { OnHit(); };
    currentState = DemonTreeState::Idle;
    // Set apart from Idle so that the first Update past the guard enters Idle.
    previousState = DemonTreeState::None;
    Face(false);
}

void DemonTreeController::Update() {
    if (!CheckActive() || currentHP <= 0) return;
    if (currentState != previousState) {
        previousState = currentState;
        Enter(currentState);
    }
}

void DemonTreeController::Enter(DemonTreeState s) {
    if (s == DemonTreeState::Idle) DoIdle();
    else if (s == DemonTreeState::Attack) DoAttack();
}

void DemonTreeController::DoIdle() {
    idle.Kill();
    PlayStateAnim(anim_idle, true);
    // The per-frame check ends the wait early only for a hero not yet noticed. After that the full
    // delay runs between attacks, and his distance is looked at again when it ends. DoIdle calls
    // itself directly because the state is already Idle and Update would see no change.
    idle = Tween::DelayedCall(float(Random::Range(2, 5)), [this] {
               if (!wasDetected) {
                   DoIdle();
               } else if (HeroNear()) {
                   currentState = DemonTreeState::Attack;
               } else {
                   wasDetected = false;
                   DoIdle();
               }
           })
               .OnUpdate([this] {
                   if (wasDetected) return;
                   if (!Hero()) {
                       idle.Kill();
                   } else if (HeroNear()) {
                       idle.Kill();
                       wasDetected = true;
                       currentState = DemonTreeState::Attack;
                   }
               })
               .SetTarget(this);
}

void DemonTreeController::DoAttack() {
    attack.Kill();
    PlayStateAnim(anim_attack, false);
    Sound(SoundID::EnemyOtherAttack);
    const int32_t r = Random::Range(0, 100);
    const bool falling = r < chanceToSpecial;
    // Rolling volleys in a row raise the chance from 20 to 40, 60, 80 and 100 percent; a falling
    // volley sets it back to 20.
    chanceToSpecial = falling ? kSpecialStart : chanceToSpecial + kSpecialStep;
    FaceHero();
    // The delay is two thirds of the current animation's time, so the attack animation has to be
    // started first. One of 0.9 s launches at 0.6 s.
    attack = Tween::DelayedCall(GetCurrentAnimTime() * kLaunchAt, [this, falling] {
                 Volley(falling);
                 currentState = DemonTreeState::Idle;
             })
                 .OnUpdate([this] { FaceHero(); })
                 .SetTarget(this);
}

void DemonTreeController::Volley(bool falling) {
    if (!falling) PlayStateAnim(anim_idle, true);
    const float gap = falling ? kFallGap : kRollGap;
    // Rolling balls leave at 0, 0.3 and 0.6 s, falling ones at 0, 0.4 and 0.8 s.
    for (int i = 0; i < kVolley; ++i) {
        if (falling)
            Tween::DelayedCall(gap * float(i), [this] { LaunchFallingBall(); }).SetTarget(this);
        else
            Tween::DelayedCall(gap * float(i), [this] { LaunchRollingBall(); }).SetTarget(this);
    }
}

GameObject* DemonTreeController::LaunchRollingBall() {
    if (!poison) return nullptr;
    GameObject* ball = ObjectPool::Instance()->GetObject(*poison);
    if (!ball) return nullptr;
    const Vec3 me = transform()->position();
    ball->transform()->SetPosition({me.x, me.y + Random::Range(kBallLow, kBallHigh), 0});
    ball->transform()->SetRotation(0);
    DemonTreeBullet* b = ball->GetComponent<DemonTreeBullet>();
    if (!b) b = ball->AddComponent<DemonTreeBullet>();
    b->player = player;
    b->Arm(true, FacingRight());
    return ball;
}

GameObject* DemonTreeController::LaunchFallingBall() {
    if (!poison) return nullptr;
    GameObject* ball = ObjectPool::Instance()->GetObject(*poison);
    if (!ball) return nullptr;
    const Vec3 me = transform()->position();
    ball->transform()->SetPosition({me.x, me.y + Random::Range(kBallLow, kBallHigh), 0});
    ball->transform()->SetRotation(0);
    DemonTreeBullet* b = ball->GetComponent<DemonTreeBullet>();
    if (!b) b = ball->AddComponent<DemonTreeBullet>();
    b->player = player;
    // Arm comes before RiseAndFall: it enables the ball, which the end of the climb checks, and
    // passing false for rolling keeps Update from moving it as well.
    b->Arm(false, FacingRight());
    const float heroY = HeroPosition().y;
    const float apexX = me.x + Random::Range(-kRiseSpread, kRiseSpread);
    b->RiseAndFall({apexX, heroY + kRiseAbove, 0}, kRiseSeconds, kFallBelow, kFallSpeed);
    return ball;
}

void DemonTreeController::OnHit() {
    idle.Kill();
    attack.Kill();
    // Another hit within the half second restarts the recovery, so the tree stays idle-free until
    // 0.5 s after the last one.
    hit.Kill();
    currentState = DemonTreeState::None;
    Sound(SoundID::Smash);
    hit = Tween::DelayedCall(kHitRecover, [this] { currentState = DemonTreeState::Idle; }).SetTarget(this);
}

void DemonTreeController::OnDead() {
    // Stops the waiting idle and attack callbacks; Update also enters no state once currentHP is
    // zero or less.
    idle.Kill();
    attack.Kill();
    currentState = DemonTreeState::None;
    PlayStateAnim(anim_dead, false);
    DeathPuff();
    Sound(SoundID::DemonBirdDead);
    DeactivateLater();
    CreateCommonCoin();
}
