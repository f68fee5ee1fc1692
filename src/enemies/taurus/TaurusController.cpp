/*
 * Runs the Taurus fight from landing to death. BossStart brings him down to the floor; after that
 * EnterState starts each state's animation together with delayed calls whose ends ask for the next
 * state through ChangeState. Idle is the hub: IdleDecision picks a special, a grab, a blow or a
 * walk, and blows and grabs end in Idle again. Timers open and close the weapon through canAttack,
 * so code that kills a closing timer has to close the weapon itself, as OnDead does.
 */
#include "enemies/taurus/TaurusController.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/HeroLink.hpp"
#include "enemies/taurus/TaurusBuilder.hpp"
#include "enemies/taurus/TaurusHand.hpp"
#include "enemies/taurus/TaurusWeapon.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"


const char* TaurusStateName(TaurusState state) {
    switch (state) {
    case TaurusState::None: return "None";
    case TaurusState::Idle: return "Idle";
    case TaurusState::Moving: return "Moving";
    case TaurusState::Attack: return "Attack";
    case TaurusState::Grab: return "Grab";
    case TaurusState::SpecialAttack: return "SpecialAttack";
    case TaurusState::Defense: return "Defense";
    case TaurusState::Dead: return "Dead";
    }
    return "None";
}

const char* TaurusSpecialName(TaurusSpecialAttackPseudo attack) {
    switch (attack) {
    case TaurusSpecialAttackPseudo::Charge: return "Charge";
    case TaurusSpecialAttackPseudo::Fireball: return "Fireball";
    case TaurusSpecialAttackPseudo::Smash: return "Smash";
    case TaurusSpecialAttackPseudo::Spike: return "Spike";
    case TaurusSpecialAttackPseudo::Jump: return "Jump";
    }
    return "Smash";
}

// Enters the five specials once each into the pool that RandomSpecial draws from.
TaurusController::TaurusController() {
    using P = TaurusSpecialAttackPseudo;
    for (P p : {P::Charge, P::Fireball, P::Smash, P::Spike, P::Jump}) specialSeed.Add(p);
}

std::string TaurusController::LastSpecialName() const {
    return hasChosenSpecial_ ? TaurusSpecialName(lastSpecial_) : "";
}

void TaurusController::Start() {
    CreateHudBar(TaurusBuilder::kPortrait, &LanguageController::TaurusName);
    InitMonster();
    RememberTint();
    if (Transform* w = taurusWeapon.Get()) {
        auto* c = w->gameObject()->AddComponent<TaurusWeapon>();
        c->parent = this;
        c->player = player;
    }
    if (Transform* h = taurusHand.Get()) h->gameObject()->AddComponent<TaurusHand>()->taurus = gameObject();
    currentState = previousState = TaurusState::None;
    // Counts decisions, not seconds: IdleDecision and DoDefend each take one off. Starting from 4,
    // the special comes on the fourth.
    nextBossSpecial = float(Random::Range(4, 6));
}

// Null when no weapon transform was given or Start hasn't added the component yet, so callers
// check it.
TaurusWeapon* TaurusController::weapon() const {
    Transform* w = taurusWeapon.Get();
    return w ? w->gameObject()->GetComponent<TaurusWeapon>() : nullptr;
}

TaurusHand* TaurusController::hand() const {
    Transform* h = taurusHand.Get();
    return h ? h->gameObject()->GetComponent<TaurusHand>() : nullptr;
}

void TaurusController::SetWeaponAttack(bool on) {
    if (TaurusWeapon* w = weapon()) w->canAttack = on;
}

// Differs from HeroInFront only when both share the same x and the boss faces left: here the hero
// counts as faced, there he isn't in front. Without a hero both return false.
bool TaurusController::FacesHero() const {
    const Transform* hero = player.Get();
    if (!hero) return false;
    const float hx = hero->position().x, bx = transform()->position().x;
    return FacingRight() ? hx > bx : hx <= bx;
}

bool TaurusController::HeroInFront() const {
    const Transform* hero = player.Get();
    if (!hero) return false;
    const float hx = hero->position().x, bx = transform()->position().x;
    return FacingRight() ? hx > bx : hx < bx;
}

// Wants the hero within kGrabReach sideways, less than kGrabAbove over the boss, and on the side
// he faces. There is no lower limit on height.
bool TaurusController::GrabCheck() const {
    const Transform* hero = player.Get();
    if (!hero) return false;
    const Vec3 h = hero->position(), b = transform()->position();
    return std::fabs(h.x - b.x) < kGrabReach && h.y < b.y + kGrabAbove && FacesHero();
}

// ---- the fight -----------------------------------------------------------------------------

void TaurusController::BossStart() {
    PlayStateAnim(anim_landFly, true);
    ShowHpBar(true);
    const Vec3 p = transform()->position();
    Tween::Move(transform(), Vec3{p.x, kFloorY, 0}, kLandSeconds)
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .OnComplete([this] {
            // The bounds are worked out only once he has landed, and before Idle, since walks,
            // slashes and throws aim by them.
            CalculateBound();
            ChangeState(TaurusState::Idle);
            JoinCamera(kCameraInfluenceH, kCameraInfluenceV, kCameraOffset);
        });
}

void TaurusController::EnterState(TaurusState state) {
    switch (state) {
    case TaurusState::None: break;
    case TaurusState::Idle: DoIdle(); break;
    case TaurusState::Moving: DoMoving(); break;
    case TaurusState::Attack: DoAttack(); break;
    case TaurusState::Grab: DoGrab(); break;
    case TaurusState::SpecialAttack: DoSpecialAttack(); break;
    case TaurusState::Defense: DoDefend(); break;
    case TaurusState::Dead: OnDead(); break;
    }
}

// The random wait is divided by bossSpeed, so doubling that halves the pause. The old wait is
// killed first so that re-entering Idle leaves a single decision pending.
void TaurusController::DoIdle() {
    PlayStateAnim(anim_idle, true);
    nextMove.Kill();
    nextMove = Tween::DelayedCall(Random::Range(kIdleWaitMin, kIdleWaitMax) / bossSpeed, [this] { IdleDecision(); }, true)
                   .SetTarget(this);
}

// A due special goes first, then a grab if the hero is in reach, then the balance. The counters
// add up coin-flip picks and aren't cleared by a pick of the other kind: with a limit of 2, walk,
// blow, walk brings movingCount to 2, and the next turn is a forced blow that resets it.
void TaurusController::IdleDecision() {
    nextBossSpecial -= 1;
    if (nextBossSpecial <= 0) {
        ChangeState(TaurusState::SpecialAttack);
        nextBossSpecial = float(Random::Range(3, 5));
        return;
    }
    if (GrabCheck()) {
        ChangeState(TaurusState::Grab);
    } else if (movingCount >= kBalanceLimit) {
        movingCount = 0;
        ChangeState(TaurusState::Attack);
    } else if (attackCount >= kBalanceLimit) {
        attackCount = 0;
        ChangeState(TaurusState::Moving);
    } else if (Random::Range(0, 2) == 1) {
        ++attackCount;
        ChangeState(TaurusState::Attack);
    } else {
        ++movingCount;
        ChangeState(TaurusState::Moving);
    }
}

void TaurusController::DoMoving() {
    ChangeState(TaurusState::Moving);
    PlayStateAnim(anim_walk, true);
    const float x = transform()->localPosition().x;
    bool right;
    if (x <= boundLeft) right = true;
    else if (x >= boundRight) right = false;
    else right = Random::Range(0, 2) == 1;
    Face(right);
    // The walk is cut to the room left on that side: at x = 5 with the bound at 7, a roll of 6
    // becomes 2 units, which take 1 s at a speed of 2.
    float a = Random::Range(0.f, std::max(distanceLeft, distanceRight));
    const float room = right ? boundRight - x : x - boundLeft;
    if (room < 0) {
        right = !right;
        Face(right);
    } else if (a > room) {
        a = room;
    }
    moving = Tween::MoveX(transform(), right ? a : -a, a / currentSpeed)
                 .SetRelative()
                 .SetEase(Ease::Linear)
                 .SetTarget(this)
                 .OnUpdate([this] {
                     // A hero who comes in reach ends the walk early; the kill keeps it from
                     // finishing and asking for Idle after the grab was chosen.
                     if (currentHP > 0 && GrabCheck()) {
                         moving.Kill();
                         ChangeState(TaurusState::Grab);
                     }
                 })
                 .OnComplete([this] { ChangeState(TaurusState::Idle); });
}

void TaurusController::DoAttack() {
    if (Random::Range(0, 2) == 1) Strike();
    else LungingSlash();
}

// Picks the clip by whether the hero is higher than the boss and times the weapon by its length:
// open from kStrikeLead before the clip's end until kStrikeTail after it. Without a hero he
// strikes the way he faces.
void TaurusController::Strike() {
    const Transform* hero = player.Get();
    const bool higher = hero && hero->position().y > transform()->position().y;
    Face(hero ? hero->position().x > transform()->position().x : FacingRight());
    PlayStateAnim(higher ? anim_normalAtk2 : anim_normalAtk1, false);
    const float length = GetCurrentAnimTime();
    attackBegin = Tween::DelayedCall(length - kStrikeLead, [this] {
                      SetWeaponAttack(true);
                      Sound(SoundID::Attack);
                  }, true).SetTarget(this);
    attackEnd = Tween::DelayedCall(length + kStrikeTail, [this] {
                    ChangeState(TaurusState::Idle);
                    SetWeaponAttack(false);
                }, true).SetTarget(this);
}

void TaurusController::LungingSlash() {
    const Transform* hero = player.Get();
    const float hx = hero ? hero->position().x : transform()->position().x;
    Face(hx > transform()->position().x);
    // The goal is fixed before the wind-up, so a hero who moves during it can get out of the way.
    // The clamp keeps the run inside the bounds.
    slashTarget_ = std::clamp(hx, boundLeft, boundRight);
    SetStateAnimTimeScale(kSlashWindUpScale);
    PlayStateAnim(anim_attackBegin, false);
    Sound(SoundID::Whoosh1);
    attack = Tween::DelayedCall(GetCurrentAnimTime(), [this] {
                 SetStateAnimTimeScale(1);
                 AddStateAnim(anim_attackCharge, true, 0);
                 Sound(SoundID::Whoosh2);
                 SetWeaponAttack(true);
                 // Stops kSlashStopShort before the goal, or goes right to it when he is already
                 // that near. The time comes from the full distance: with 5 units to go and a stop
                 // of 1, he covers 4 units in the time of 5.
                 const float bx = transform()->position().x;
                 float end = slashTarget_;
                 if (std::fabs(bx - slashTarget_) > kSlashStopShort)
                     end = FacingRight() ? slashTarget_ - kSlashStopShort : slashTarget_ + kSlashStopShort;
                 moving = Tween::MoveX(transform(), end, std::fabs(slashTarget_ - bx) * kSlashSecondsPerUnit)
                              .SetTarget(this)
                              .OnComplete([this] {
                                  SetWeaponAttack(false);
                                  AddStateAnim(anim_attackEnd, false, 0);
                                  attackEnd = Tween::DelayedCall(GetCurrentAnimTime(), [this] {
                                                  ChangeState(TaurusState::Idle);
                                              }, true).SetTarget(this);
                              });
             }, true).SetTarget(this);
}

void TaurusController::HoldHero() {
    Transform* hero = player.Get();
    Transform* h = taurusHand.Get();
    if (!hero || !h) return;
    const Vec3 at = h->position();
    if (auto* body = hero->gameObject()->GetComponent<Rigidbody2D>()) body->SetPosition(at.xy());
    else hero->SetPosition(Vec3{at.x, at.y, hero->position().z});
}

// The hand may catch only after the tween has passed the fraction kGrabOpensAt, so the early part
// of the reach doesn't count. Once isPlayerGrabed is set, each update pins the hero to the hand,
// until GrabEnds tells a catch from a miss.
void TaurusController::DoGrab() {
    PlayStateAnim(anim_grab, false);
    Sound(SoundID::Whoosh1);
    const float length = GetCurrentAnimTime();
    grab = Tween::DelayedCall(length + kGrabExtra, [this] { GrabEnds(); }, true)
               .SetTarget(this)
               .OnUpdate([this] {
                   TaurusHand* h = hand();
                   if (h && !h->canGrab && grab.ElapsedPercentage() > kGrabOpensAt) h->canGrab = true;
                   if (isPlayerGrabed) {
                       if (OnPlayerGrabed) OnPlayerGrabed();
                       HoldHero();
                   }
               });
}

void TaurusController::GrabEnds() {
    if (!isPlayerGrabed) {
        PlayStateAnim(anim_ungrab, false);
        grab = Tween::DelayedCall(GetCurrentAnimTime(), [this] { ChangeState(TaurusState::Idle); }, true)
                   .SetTarget(this);
        return;
    }
    PlayStateAnim(anim_throw, false);
    Sound(SoundID::Whoosh3);
    // The sign of x picks the side: at -2 he faces right and the hero flies to boundRight; at
    // exactly 0 he throws left.
    const bool leftHalf = transform()->position().x < 0;
    Face(leftHalf);
    const float length = GetCurrentAnimTime();
    // Reuses the grab handle: its updates keep the hero in the hand until kThrowLead before the
    // clip's end, when the callback lets him fly and deals the damage. attackEnd waits for the
    // whole clip and clears the grab even if there was no hero left to throw.
    grab = Tween::DelayedCall(length - kThrowLead, [this] {
               Transform* hero = player.Get();
               if (!hero) return;
               const float x = transform()->position().x < 0 ? boundRight : boundLeft;
               Tween::LocalMove(hero, Vec3{x, boundBot, 0}, kThrowFlight).SetEase(Ease::InQuad).SetTarget(this);
               HeroLink::OnSwordDamage(hero->gameObject(), kThrowDamage);
           }, true)
               .SetTarget(this)
               .OnUpdate([this] {
                   HoldHero();
                   if (OnPlayerBeingThrow) OnPlayerBeingThrow();
               });
    attackEnd = Tween::DelayedCall(length, [this] {
                    ChangeState(TaurusState::Idle);
                    isPlayerGrabed = false;
                    if (OnPlayerFree) OnPlayerFree();
                }, true).SetTarget(this);
}

// A block brings the next special one step closer. If that uses up the count, the special follows
// the guard directly; otherwise he answers with a blow.
void TaurusController::DoDefend() {
    defend.Kill();
    PlayStateAnim(anim_defend2, false);
    Sound(SoundID::SupperShurikenImpact);
    nextBossSpecial -= 1;
    defend = Tween::DelayedCall(kDefendSeconds, [this] {
                 if (nextBossSpecial <= 0) {
                     ChangeState(TaurusState::SpecialAttack);
                     nextBossSpecial = float(Random::Range(4, 8));
                 } else {
                     ChangeState(TaurusState::Attack);
                 }
             }, true).SetTarget(this);
}

TaurusSpecialAttackPseudo TaurusController::RandomSpecial() {
    return specialSeed.Choose(Random::value(), TaurusSpecialAttackPseudo::Smash);
}

void TaurusController::DoSpecialAttack() {
    lastSpecial_ = RandomSpecial();
    hasChosenSpecial_ = true;
    switch (lastSpecial_) {
    case TaurusSpecialAttackPseudo::Charge: Charge(); break;
    case TaurusSpecialAttackPseudo::Fireball: Fireball(); break;
    case TaurusSpecialAttackPseudo::Spike: Spike(); break;
    // Both share one routine, so two of the five entries in the pool lead to Smash.
    case TaurusSpecialAttackPseudo::Smash:
    case TaurusSpecialAttackPseudo::Jump: Smash(); break;
    }
}

// ---- damage and death ----------------------------------------------------------------------

void TaurusController::DamageMonster(int32_t value, Collider2D*) {
    // From the front damage is halved in whole numbers: 25 becomes 12 and 1 becomes 0. The guard
    // goes up before the damage is taken, so that BossDamaging finds Defense and skips the flinch,
    // which would send him to Idle. A blow, grab or special in progress isn't broken off to block.
    if (HeroInFront()) {
        const TaurusState s = currentState;
        if (s != TaurusState::Attack && s != TaurusState::Grab && s != TaurusState::SpecialAttack &&
            s != TaurusState::Defense) {
            nextMove.Kill();
            moving.Kill();
            ChangeState(TaurusState::Defense);
        }
        BossDamaging(value / 2);
        return;
    }
    BossDamaging(value);
}

void TaurusController::BossDamaging(int32_t value) {
    switch (TakeBossDamage(value)) {
    case Intake::Ignored: return;
    case Intake::Killed: currentState = TaurusState::Dead; return;
    case Intake::Survived: break;
    }
    // Busy states run on through a hit; only the others flinch. The walk has to be killed there,
    // or its tween would carry him on during the flinch.
    const TaurusState s = currentState;
    if (s == TaurusState::Attack || s == TaurusState::Grab || s == TaurusState::SpecialAttack ||
        s == TaurusState::Defense)
        return;
    PlayStateAnim(anim_beHit, false);
    // Back to the idle loop once the flinch is over (when already idle, nothing else would).
    AddStateAnim(anim_idle, true, 0);
    moving.Kill();
    ChangeState(TaurusState::Idle);
}

void TaurusController::OnDead() {
    // Death can come during a slash's wind-up, which runs at its own time scale, so the normal
    // pace is restored before the clip plays.
    SetStateAnimTimeScale(1);
    PlayStateAnim(anim_dead, false);
    Sound(SoundID::TaurusDeath);
    // A timer left running could still ask for Idle or open the weapon after death.
    for (TweenHandle* h : {&special, &attack, &moving, &defend, &nextMove, &grab, &attackBegin, &attackEnd}) h->Kill();
    KillBossTweens();
    SetWeaponAttack(false);
    if (GameObject* fx = weaponFireballFx.Get()) fx->SetActive(false);
    if (Transform* shadow = taurusShadow.Get())
        if (Component* follower = shadow->gameObject()->GetComponent<BoneFollower>()) follower->SetEnabled(true);
    CoinShower(Random::Range(kDeathCoinsMin, kDeathCoinsMax + 1));
    OpenWinLater();
}
