/*
 * Drives a skeleton as a polled state machine. Tweens, hits and the ledge check ask for a state by
 * writing currentState; the next Update sees that it differs from previousState and calls Enter,
 * which kills the four movement tweens and starts the one for the new state. In the usual round a
 * charge ends in Strike, Strike in a retreat, and the retreat in a new charge. Strike's sword
 * timers have handles of their own, apart from those Enter kills.
 */
#include "enemies/skeleton/SkeletonController.hpp"

#include <cmath>

#include "core/PrefabsManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/skeleton/AnimationState.hpp"
#include "services/SoundManager.hpp"

namespace {
// Long enough to outlast any fight; per-frame callbacks are killed when their state ends.
constexpr float kForever = 1.0e6f;
}  // namespace

const char* SkeletonStateName(SkeletonState s) {
    switch (s) {
    case SkeletonState::None: return "None";
    case SkeletonState::Idle: return "Idle";
    case SkeletonState::Moving: return "Moving";
    case SkeletonState::Fleeing: return "Fleeing";
    case SkeletonState::Attack: return "Attack";
    case SkeletonState::Defense: return "Defense";
    case SkeletonState::Dead: return "Dead";
    }
    return "None";
}

void SkeletonSword::OnTriggerEnter2D(Collider2D* other) {
    if (!canAttack || !other) return;
    if (!player)
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
    if (!player || other->transform() != player.Get()) return;
    if (SkeletonController* p = parent.Get()) p->DamagePlayer(kDamage);
    canAttack = false;
}

void SkeletonController::Start() {
    InitMonster();
    OnMonsterDead = [this] { OnDead(); };
    OnMonsterHit = [this] { OnHit(); };
    if (GameObject* sword = skeletonSword.Get()) {
        SkeletonSword* s = sword->GetComponent<SkeletonSword>();
        if (!s) s = sword->AddComponent<SkeletonSword>();
        s->parent = this;
        s->player = player;
        MirrorWithFacing(sword->transform());
    }
    Face(false);
    PlayStateAnim(anim_summon, false);
    if (riseEffect)
        if (const Prefab* p = PrefabsManager::Instance()->GetPrefabs("FX_SkeletonAppear"))
            PlayEffect(p, transform()->position(), kRiseFxSeconds);
    // Both states are None while it rises, so Update finds no change and starts nothing. Once the
    // timer sets Idle against a None previousState, the next Update enters it.
    rise_ = Tween::DelayedCall(kRiseSeconds, [this] {
                currentState = SkeletonState::Idle;
                previousState = SkeletonState::None;
            }).SetTarget(this);
}

void SkeletonController::Update() {
    if (!CheckActive() || currentHP <= 0) return;
    // The ledge check comes before the comparison so that its switch to Moving is entered in the
    // same frame.
    if (currentState == SkeletonState::Fleeing || currentState == SkeletonState::Attack ||
        currentState == SkeletonState::Defense)
        LedgeCheck();
    if (currentState != previousState) {
        previousState = currentState;
        Enter(currentState);
    }
}

void SkeletonController::Enter(SkeletonState s) {
    // A state's entry replaces the per-frame callbacks of the one before it: a strike cut short
    // by a hit can otherwise leave a charge or a retreat running alongside the new state.
    idle.Kill();
    moving.Kill();
    attack.Kill();
    flee.Kill();
    switch (s) {
    case SkeletonState::Idle: DoIdle(); break;
    case SkeletonState::Moving: DoMoving(); break;
    case SkeletonState::Fleeing: DoFlee(); break;
    case SkeletonState::Attack: DoAttack(); break;
    default: break;
    }
}

// Probes the ground half a unit ahead: at x = 3 facing right it looks below x = 3.5. A drop of
// exactly kLedgeDrop still passes; a deeper one sends it back to patrolling, which picks a new
// spot.
void SkeletonController::LedgeCheck() {
    const Vec2 me = transform()->position().xy();
    const Vec2 ahead{me.x + (FacingRight() ? kLedgeAhead : -kLedgeAhead), me.y};
    if (GroundDepthBelow(ahead) <= kLedgeDrop) return;
    attack.Kill();
    flee.Kill();
    currentState = SkeletonState::Moving;
}

// Restarts the loop only when track 0 is empty or playing another clip, so it can be called every
// frame without setting the clip back to its start.
void SkeletonController::KeepAnim(const std::string& name) {
    AnimationState* s = animState();
    if (!s) return;
    TrackEntryHandle e = s->GetCurrent(0);
    if (!e || e->animationName() != name) PlayStateAnim(name, true);
}

void SkeletonController::SetSword(bool open) {
    GameObject* box = skeletonSword.Get();
    if (!box) return;
    if (SkeletonSword* w = box->GetComponent<SkeletonSword>()) w->canAttack = open;
    // The box only exists while the blow is live, so a hero already standing in its reach is
    // struck the moment it opens.
    if (Collider2D* c = box->GetComponent<Collider2D>()) c->SetEnabled(open);
}

void SkeletonController::DoIdle() {
    idle.Kill();
    PlayStateAnim(anim_idle, true);
    idle = Tween::DelayedCall(float(Random::Range(1, 3)), [this] {
               // Once the hero has been noticed, idling starts no second charge until a wait ends
               // with him beyond detectDistance. That branch calls DoIdle itself, because the
               // state stays Idle and Update would see no change.
               if (wasDetected && HeroDistance() > detectDistance) {
                   wasDetected = false;
                   DoIdle();
               } else {
                   currentState = SkeletonState::Moving;
               }
           })
               .OnUpdate([this] {
                   KeepAnim(anim_idle);
                   if (!wasDetected && Detects()) {
                       idle.Kill();
                       wasDetected = true;
                       currentState = SkeletonState::Attack;
                   }
               })
               .SetTarget(this);
}

void SkeletonController::DoMoving() {
    const float x = transform()->position().x;
    const float target = Random::Range(boundLeft, boundRight);
    Face(target > x);
    PlayStateAnim(anim_walk, true);
    // Duration is distance over speed, so the pace never varies: from 1 to -3.4 at 2.2 units per
    // second is a move of -4.4 in 2 s.
    moving = Tween::LocalMoveX(transform(), target - x, std::fabs(target - x) / speed)
                 .SetRelative()
                 .SetEase(Ease::Linear)
                 .OnUpdate([this] {
                     KeepAnim(anim_walk);
                     if (Detects()) {
                         moving.Kill();
                         currentState = SkeletonState::Attack;
                     }
                 })
                 .OnComplete([this] { currentState = SkeletonState::Idle; })
                 .SetTarget(this);
}

// The endless delayed call is only a carrier for OnUpdate, which does the charging. Leaving the
// patrol bounds turns the charge into a retreat; coming within kStrikeReach starts Strike while
// the state stays Attack, so Update doesn't begin a second charge.
void SkeletonController::DoAttack() {
    PlayStateAnim(anim_walk, true);
    attack = Tween::DelayedCall(kForever, [] {})
                 .OnUpdate([this] {
                     KeepAnim(anim_walk);
                     if (!Hero()) return;
                     FaceHero();
                     const float x = transform()->position().x;
                     if (x < boundLeft || x > boundRight) {
                         attack.Kill();
                         currentState = SkeletonState::Fleeing;
                         return;
                     }
                     const float step = speed * kChargeFactor * Time::deltaTime();
                     transform()->Translate({FacingRight() ? step : -step, 0, 0});
                     if (std::fabs(HeroPosition().x - transform()->position().x) < kStrikeReach) {
                         attack.Kill();
                         Strike();
                     }
                 })
                 .SetTarget(this);
}

void SkeletonController::Strike() {
    attackBegin.Kill();
    attackEnd.Kill();
    whoosh_.Kill();
    PlayStateAnim(anim_attack, false);
    whoosh_ = Tween::DelayedCall(kWhooshDelay, [this] { Sound(SoundID::Whoosh4); }).SetTarget(this);
    attackBegin = Tween::DelayedCall(kSwordOpens, [this] { SetSword(true); }).SetTarget(this);
    // Read after the strike clip has started, so the length is that clip's. With a 0.8 s clip the
    // window runs from 0.3 s to 1.3 s, and then the retreat begins.
    attackEnd = Tween::DelayedCall(GetCurrentAnimTime() + kStrikeTail, [this] {
                    SetSword(false);
                    currentState = SkeletonState::Fleeing;
                }).SetTarget(this);
}

// Faces the hero while stepping toward fleeX_, so it may walk backwards. Stopping within
// kFleeArrive, not at the exact point, keeps it from stepping back and forth over the spot.
void SkeletonController::DoFlee() {
    PlayStateAnim(anim_walk, true);
    fleeX_ = Random::Range(boundLeft, boundRight);
    flee = Tween::DelayedCall(kForever, [] {})
               .OnUpdate([this] {
                   if (!Hero()) return;
                   FaceHero();
                   const float x = transform()->position().x;
                   if (std::fabs(fleeX_ - x) >= kFleeArrive) {
                       const float step = speed * Time::deltaTime();
                       transform()->Translate({fleeX_ > x ? step : -step, 0, 0});
                   } else {
                       flee.Kill();
                       currentState = SkeletonState::Attack;
                   }
               })
               .SetTarget(this);
}

// Passing through None makes Update enter Attack afresh even when the hit came during a charge.
// Another hit kills the pending recovery, so the 0.4 s start over.
void SkeletonController::OnHit() {
    Sound(SoundID::Smash);
    idle.Kill();
    attack.Kill();
    moving.Kill();
    flee.Kill();
    hit.Kill();
    currentState = SkeletonState::None;
    PlayStateAnim(anim_hit, false);
    const Vec2 me = transform()->position().xy();
    const bool heroRight = HeroIsRight();
    // For a skeleton at x = 5 with the hero on its right, the ground is probed at x = 3 and the
    // free run is measured leftwards from one unit above its position.
    const float away = heroRight ? -1.f : 1.f;
    // Pushed back only onto ground, and only with a clear run of ground behind it.
    if (GroundDepthBelow({me.x + away * kKnockProbe, me.y}) <= kLedgeDrop &&
        TerrainDistance(me + Vec2{0, 1}, {away, 0}) >= kKnockRoom)
        PushX(away * kKnockImpulse);
    hit = Tween::DelayedCall(kHitRecover, [this] { currentState = SkeletonState::Attack; }).SetTarget(this);
}

void SkeletonController::OnDead() {
    idle.Kill();
    moving.Kill();
    attack.Kill();
    flee.Kill();
    hit.Kill();
    attackBegin.Kill();
    attackEnd.Kill();
    rise_.Kill();
    // attackEnd, which would have closed the sword, was just killed, so it is closed here.
    SetSword(false);
    currentState = SkeletonState::Dead;
    FaceHero();
    Sound(SoundID::ZoombieDeath1);
    PlayStateAnim(anim_dead, false);
    DeathPuff();
    PushX(HeroIsRight() ? -kDeathImpulse : kDeathImpulse);
    DeactivateLater();
    // One roll settles the drop. A silver dropper gives gold for 0 to 9 and silver from 10 up. For
    // the others the thresholds are cumulative: Diamond gets only the rolls from RedDiamondPercent
    // up to DiamondPercent, and higher ones leave coinType as it was.
    const int32_t r = Random::Range(0, 100);
    CoinType kind = coinType;
    if (coinType == CoinType::Silver) {
        kind = r < kGoldenChance ? CoinType::Golden : CoinType::Silver;
    } else if (r < Constants::RedDiamondPercent) {
        kind = CoinType::BigDiamond;
    } else if (r < Constants::DiamondPercent) {
        kind = CoinType::Diamond;
    }
    CreateCoin(kind, kCoinRange, kCoinHigh);
}
