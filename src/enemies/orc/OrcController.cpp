/*
 * Drives the orc as a state machine: EnterState starts a state's animation and tween, and the
 * tween's callbacks pick the next state through ChangeState. Idle waits and then chooses between
 * walking, attacking and a special, and the others lead back to it unless a special comes first.
 * nextBossSpecial is the shared countdown to that special, spent by idle decisions, noticing walks
 * and finished strikes. Damage boxes open only for part of a strike, charge or leap. Death has to
 * kill the tweens before it closes the boxes, or a pending callback could open one again.
 */
#include "enemies/orc/OrcController.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Constants.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/orc/OrcWeapon.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "services/SoundManager.hpp"

namespace {
constexpr float kForever = 1e9f;  // s: a per-frame callback that only a kill ends

// Null when the child is gone or not wired yet: the prefab builds bare boxes and Start adds the
// blow components. SetBlow accepts that null.
OrcBlow* BlowOn(const Ref<Transform>& t) {
    Transform* tr = t.Get();
    return tr ? tr->gameObject()->GetComponent<OrcBlow>() : nullptr;
}

// Puts a blow component on one of the prefab's boxes and links it to the orc. The hero is copied
// as it stands at this moment, so orc->player has to be set before the call. A missing child is
// skipped.
template <class Blow>
void Wire(const Ref<Transform>& t, OrcController* orc) {
    Transform* tr = t.Get();
    if (!tr) return;
    auto* c = tr->gameObject()->AddComponent<Blow>();
    c->parent = orc;
    c->player = orc->player;
}
}  // namespace

const char* OrcStateName(OrcState state) {
    switch (state) {
    case OrcState::None: return "None";
    case OrcState::Idle: return "Idle";
    case OrcState::Moving: return "Moving";
    case OrcState::Attack: return "Attack";
    case OrcState::SpecialAttack: return "SpecialAttack";
    case OrcState::Dead: return "Dead";
    }
    // Only a value outside the enum gets here, as each named state returns above.
    return "None";
}

const char* OrcSpecialName(OrcSpecialAttackPseudo attack) {
    return attack == OrcSpecialAttackPseudo::Charge ? "Charge" : "Smash";
}

OrcController::OrcController() {
    specialSeed.Add(OrcSpecialAttackPseudo::Charge);
    specialSeed.Add(OrcSpecialAttackPseudo::Smash);
}

// lastSpecial_ starts out as Smash, so the flag is what tells a real choice from none made yet.
std::string OrcController::LastSpecialName() const { return hasChosenSpecial_ ? OrcSpecialName(lastSpecial_) : ""; }

void OrcController::Start() {
    // An effect assigned beforehand is kept; the catalog's burst is only the fallback.
    if (!smashFx) smashFx = Template("FX_OrcSkillDown");
    // Condemned before it first woke (its summoner died while it came down): it wakes dead.
    const bool condemned = currentState == OrcState::Dead;
    InitMonster();
    RememberTint();
    Wire<OrcWeapon>(orcWeapon, this);
    Wire<OrcSmash>(orcSmash, this);
    Wire<OrcCharge>(orcCharge, this);
    currentState = condemned ? OrcState::Dead : OrcState::Idle;
    previousState = OrcState::None;
    // The prefab and the level kind both fill in full hit points, and the walk and strike
    // callbacks take currentHP above 0 to mean alive, so a condemned orc needs 0 here.
    if (condemned) currentHP = 0;
    nextBossSpecial = float(Random::Range(2, 4));
}

OrcBlow* OrcController::weapon() const { return BlowOn(orcWeapon); }
OrcBlow* OrcController::smashBlow() const { return BlowOn(orcSmash); }
OrcBlow* OrcController::chargeBlow() const { return BlowOn(orcCharge); }

// Flag and box change together. A null blow is ignored, so callers can pass weapon() and its like
// unchecked.
void OrcController::SetBlow(OrcBlow* blow, bool on) {
    if (!blow) return;
    blow->canAttack = on;
    // The box exists only while its window is open, so that a hero already inside it when the
    // window opens is touched then.
    if (auto* box = blow->gameObject()->GetComponent<Collider2D>()) box->SetEnabled(on);
}

void OrcController::Face(bool right) {
    BossController::Face(right);
    // The blows reach out in front: mirror their boxes with the rig.
    for (const Ref<Transform>* r : {&orcWeapon, &orcCharge}) {
        if (Transform* t = r->Get()) {
            Vec3 p = t->localPosition();
            p.x = right ? std::fabs(p.x) : -std::fabs(p.x);
            t->SetLocalPosition(p);
        }
    }
}

// Distance is measured in a straight line, height included: with detectDistance 9, a hero 6 units
// aside and 7 above is about 9.2 away and goes unnoticed. The ends of the stretch count as inside.
bool OrcController::Detects() const {
    const Transform* hero = player.Get();
    if (!hero) return false;
    const Vec2 h = hero->position().xy(), o = transform()->position().xy();
    return (h - o).Length() < detectDistance && h.x >= boundLeft && h.x <= boundRight;
}

void OrcController::EnterState(OrcState state) {
    switch (state) {
    case OrcState::None: break;
    case OrcState::Idle: DoIdle(); break;
    case OrcState::Moving: DoMoving(); break;
    case OrcState::Attack: DoAttack(); break;
    case OrcState::SpecialAttack: DoSpecialAttack(); break;
    case OrcState::Dead: OnDead(); break;
    }
}

// The caller takes its 1 off the countdown first. For an orc with isStupid set the countdown just
// runs on below zero and `otherwise` is taken each time.
void OrcController::SpecialOr(OrcState otherwise) {
    if (nextBossSpecial <= 0 && !isStupid) {
        ChangeState(OrcState::SpecialAttack);
        nextBossSpecial = float(Random::Range(3, 5));
    } else {
        ChangeState(otherwise);
    }
}

// Waits half a second to a second, then lets IdleDecision choose. The wait is cut short when the
// hero is first noticed, which leads straight to an attack. Killing the old wait first keeps two
// decisions from being pending at once.
void OrcController::DoIdle() {
    PlayStateAnim(anim_idle, true);
    ShowHpBar(true);  // again for an orc the pool brings back
    nextMove.Kill();
    nextMove = Tween::DelayedCall(Random::Range(kIdleWaitMin, kIdleWaitMax), [this] { IdleDecision(); })
                   .SetTarget(this)
                   .OnUpdate([this] {
                       // Without a hero the pending decision is dropped, so this wait ends in no
                       // new state.
                       if (!player) {
                           nextMove.Kill();
                           return;
                       }
                       // Only the first sighting counts. Once wasDetected is set, the full wait
                       // runs and IdleDecision weighs the options, until it finds the hero out of
                       // range and clears the flag.
                       if (!wasDetected && Detects()) {
                           nextMove.Kill();
                           wasDetected = true;
                           ChangeState(OrcState::Attack);
                       }
                   });
}

// An orc that has noticed nobody patrols. Otherwise it tries, in this order, forgetting a distant
// hero, a special, a choice forced by the balance counters, and a coin toss.
void OrcController::IdleDecision() {
    if (!wasDetected) {
        ChangeState(OrcState::Moving);
        return;
    }
    const Transform* hero = player.Get();
    // Only distance matters here, not the stretch, so a hero who steps past its end but stays near
    // is still remembered.
    if (!hero || (hero->position().xy() - transform()->position().xy()).Length() > detectDistance) {
        wasDetected = false;
        DoIdle();
        return;
    }
    nextBossSpecial -= 1;
    if (nextBossSpecial <= 0 && !isStupid) {
        ChangeState(OrcState::SpecialAttack);
        nextBossSpecial = float(Random::Range(3, 5));
    } else if (movingCount >= kBalanceLimit) {
        // The counters add up random picks and are not cleared by the opposite pick: after three
        // random walks, even with attacks in between, the next decision that reaches this test is
        // an attack. A forced pick adds to neither counter.
        movingCount = 0;
        ChangeState(OrcState::Attack);
    } else if (attackCount >= kBalanceLimit) {
        attackCount = 0;
        ChangeState(OrcState::Moving);
    } else if (Random::Range(0, 2) == 1) {
        ++attackCount;
        ChangeState(OrcState::Attack);
    } else {
        ++movingCount;
        ChangeState(OrcState::Moving);
    }
}

// Walks to a random point of the stretch at a steady pace and then idles, unless the hero is
// noticed on the way.
void OrcController::DoMoving() {
    ChangeState(OrcState::Moving);
    const float x = transform()->position().x;
    const float target = Random::Range(boundLeft, boundRight);
    Face(target > x);
    PlayStateAnim(anim_walk, true);
    moving.Kill();
    // The move is relative, so it takes the offset and not the target. At speed 2.5, going from x
    // 0 to 5 takes 2 seconds; the test on speed avoids dividing by zero.
    moving = Tween::MoveX(transform(), target - x, speed > 0 ? std::fabs(target - x) / speed : 0)
                 .SetRelative()
                 .SetEase(Ease::Linear)
                 .SetTarget(this)
                 .OnUpdate([this] {
                     if (currentHP > 0 && Detects()) {
                         moving.Kill();
                         nextBossSpecial -= 1;
                         SpecialOr(OrcState::Attack);
                     }
                 })
                 .OnComplete([this] { ChangeState(OrcState::Idle); });
}

// Runs at the hero, turning towards him each frame, until he is within reach or the orc has left
// its stretch. The strike animation is drawn here and used later by Swing.
void OrcController::DoAttack() {
    ChangeState(OrcState::Attack);
    strikeB_ = Random::Range(0, 2) == 1;
    PlayStateAnim(anim_walk, true);
    attack.Kill();
    // The delayed call has nothing to do at its end; it is there for its OnUpdate, and both ways
    // out kill it.
    attack = Tween::DelayedCall(kForever, [] {})
                 .SetTarget(this)
                 .OnUpdate([this] {
                     const Transform* hero = player.Get();
                     const float x = transform()->position().x;
                     const float hx = hero ? hero->position().x : x;
                     Face(hx > x);
                     // Tested before the step, so the orc may pass the end by one frame's step and
                     // gives up on the next frame.
                     if (x < boundLeft || x > boundRight) {
                         attack.Kill();
                         ChangeState(OrcState::Idle);
                         return;
                     }
                     const float step = speed * kApproachSpeedFactor * Time::deltaTime();
                     Vec3 p = transform()->position();
                     p.x += FacingRight() ? step : -step;
                     transform()->SetPosition(p);
                     if (hero && std::fabs(hx - p.x) < kStrikeReach) {
                         attack.Kill();
                         Swing();
                     }
                 });
}

// Plays the strike and sets two timers: one opens the weapon box 0.3 seconds in, the other closes
// it when the animation is over and moves on. The animation has to be started first, since its
// length is read for the second timer.
void OrcController::Swing() {
    Sound(SoundID::Attack);
    PlayStateAnim(strikeB_ ? anim_normalAtk2 : anim_normalAtk1, false);
    Sound(strikeB_ ? SoundID::Whoosh2 : SoundID::Whoosh1);
    attackBegin = Tween::DelayedCall(kStrikeOpens, [this] { SetBlow(weapon(), true); }).SetTarget(this);
    attackEnd = Tween::DelayedCall(GetCurrentAnimTime(), [this] {
                    SetBlow(weapon(), false);
                    // The box is closed by now even for a dead orc, but a dead one must not be
                    // sent into a new state.
                    if (currentHP <= 0) return;
                    moving.Kill();
                    nextBossSpecial -= 1;
                    SpecialOr(OrcState::Idle);
                }).SetTarget(this);
}

OrcSpecialAttackPseudo OrcController::RandomSpecial() {
    return specialSeed.Choose(Random::value(), OrcSpecialAttackPseudo::Smash);
}

void OrcController::DoSpecialAttack() {
    ChangeState(OrcState::SpecialAttack);
    lastSpecial_ = RandomSpecial();
    hasChosenSpecial_ = true;
    if (lastSpecial_ == OrcSpecialAttackPseudo::Charge) Charge();
    else Leap();
}

// The direction is fixed at the start, and the run goes to that end of the stretch wherever the
// hero moves meanwhile. The charge box opens only after the one-second wind-up and closes on
// arrival.
void OrcController::Charge() {
    const Transform* hero = player.Get();
    const float x = transform()->position().x;
    const bool right = hero ? hero->position().x > x : FacingRight();
    Face(right);
    PlayStateAnim(anim_skillRun1, false);
    Sound(SoundID::TaurusAngy2);
    const float end = right ? boundRight : boundLeft;
    // At speed 2.5, 7 units take 7 / 2.5 * 0.25 = 0.7 seconds, or 10 units per second.
    const float seconds = speed > 0 ? std::fabs(end - x) / speed * kChargeSecondsPerUnitFactor : 0;
    special.Kill();
    special = Tween::NewSequence()
                  .AppendInterval(kChargeWindUp)
                  .AppendCallback([this] {
                      PlayStateAnim(anim_skillRun2, true);
                      Sound(SoundID::LongImpact);
                      SetBlow(chargeBlow(), true);
                  })
                  .Append(Tween::MoveX(transform(), end, seconds).SetEase(Ease::Linear))
                  .SetTarget(this)
                  .OnComplete([this] {
                      SetBlow(chargeBlow(), false);
                      ChangeState(OrcState::Idle);
                  });
}

// Turns collisions between the orc's solid colliders and the terrain on or off. Triggers are left
// as they are. Each call with false needs a later one with true, which Landed or OnDead makes.
void OrcController::TerrainContact(bool on) {
    GameObject* terrain = GameObject::FindWithTag(Constants::TerrainsTag);
    Collider2D* ground = terrain ? terrain->GetComponent<Collider2D>() : nullptr;
    if (!ground) return;
    std::vector<Collider2D*> mine;
    gameObject()->GetComponentsInChildren(mine, true);
    for (Collider2D* c : mine)
        if (!c->isTrigger()) Physics2D::IgnoreCollision(c, ground, !on);
}

// The shadow is a child of the orc and would rise with it, so each update of the leap puts it back
// at the height of the take-off.
void OrcController::HoldShadow() {
    if (Transform* s = orcShadow.Get()) {
        const Vec3 p = s->position();
        s->SetPosition(Vec3{p.x, groundY_, p.z});
    }
}

// Crouches, rises, hovers over the hero and drops, about 3.3 seconds in all. groundY_ must be
// taken before the rise, as the climb, the fall and the shadow are all measured from it.
void OrcController::Leap() {
    PlayStateAnim(anim_jump1, true);
    Sound(SoundID::TaurusAngy1);
    groundY_ = transform()->position().y;
    auto hover = Tween::DelayedCall(kLeapHover, [] {}).OnUpdate([this] {
        const Transform* hero = player.Get();
        if (!hero) return;
        Vec3 p = transform()->position();
        // Following stops at the ends of the stretch, so a hero beyond them is not landed on.
        p.x = std::clamp(hero->position().x, boundLeft, boundRight);
        transform()->SetPosition(p);
        if (Transform* s = orcShadow.Get()) {
            const Vec3 sp = s->position();
            // The shadow closes this share of the gap per frame; the upper limit keeps a very long
            // frame from carrying it past the orc.
            const float k = std::clamp(Time::deltaTime(), 0.f, 1.f);
            s->SetPosition(Vec3{sp.x + (p.x - sp.x) * k, groundY_, sp.z});
        }
    });
    special.Kill();
    special = Tween::NewSequence()
                  .AppendInterval(kLeapCrouch)
                  .AppendCallback([this] {
                      PlayStateAnim(anim_jump2, true);
                      TerrainContact(false);
                      // Gravity and leftover velocity would pull against the tween that now moves
                      // the body.
                      if (auto* rb = GetComponent<Rigidbody2D>()) {
                          rb->SetGravityScale(0);
                          rb->SetVelocity({0, 0});
                      }
                  })
                  .Append(Tween::MoveY(transform(), groundY_ + kLeapHeight, kLeapRise).SetEase(Ease::OutSine))
                  .AppendCallback([this] {
                      PlayStateAnim(anim_smash, true);
                      if (const Transform* hero = player.Get()) {
                          Vec3 p = transform()->position();
                          p.x = hero->position().x;
                          transform()->SetPosition(p);
                      }
                      // Open from the top of the leap, through hover and fall, until Landed closes
                      // it.
                      SetBlow(smashBlow(), true);
                  })
                  .Append(hover)
                  .Append(Tween::MoveY(transform(), groundY_, kLeapFall).SetEase(Ease::Linear))
                  .SetTarget(this)
                  .OnUpdate([this] { HoldShadow(); })
                  .OnComplete([this] { Landed(); });
}

// Undoes what the take-off changed, terrain contact and gravity, before the orc idles again.
void OrcController::Landed() {
    TerrainContact(true);
    if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetGravityScale(kLandedGravity);
    if (CameraRig* rig = CameraRig::Instance()) rig->Shake(kShakePreset);
    Sound(SoundID::EchoSlam);
    if (smashFx) {
        GameObject* fx = Instantiate(*smashFx, transform()->position());
        Destroy(fx, kBurstSeconds);
    }
    SetBlow(smashBlow(), false);
    if (Transform* s = orcShadow.Get()) {
        const Vec3 p = s->position();
        s->SetPosition(Vec3{transform()->position().x, p.y, p.z});
    }
    ChangeState(OrcState::Idle);
}

void OrcController::DamageMonster(int32_t value, Collider2D*) { BossDamaging(value); }

void OrcController::BossDamaging(int32_t value) {
    // A blow never interrupts the orc: only a killing one changes its state.
    if (TakeBossDamage(value) == Intake::Killed) currentState = OrcState::Dead;
}

void OrcController::OnDead() {
    PlayStateAnim(anim_dead, false);
    ShowHpBar(false);
    Sound(SoundID::ManDead);
    // These go first: a strike timer left running could open the weapon box again, and a leap
    // could go on moving the body.
    for (TweenHandle* h : {&special, &attack, &moving, &defend, &nextMove, &attackBegin, &attackEnd}) h->Kill();
    KillBossTweens();
    // A corpse hurts nobody, and one killed in mid-leap comes down instead of hanging there.
    for (OrcBlow* b : {weapon(), smashBlow(), chargeBlow()}) SetBlow(b, false);
    TerrainContact(true);
    if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetGravityScale(kLandedGravity);
    Sound(SoundID::TaurusDeath);
    if (Transform* s = orcShadow.Get()) s->gameObject()->SetActive(false);
    // Started after the kills above, so they cannot take it along. The object is switched off, not
    // destroyed.
    Tween::DelayedCall(kVanishAfter, [this] { gameObject()->SetActive(false); }, true).SetTarget(this);
    CoinShower(Random::Range(kDeathCoinsMin, kDeathCoinsMax + 1));
    if (OnMonsterDead) OnMonsterDead();
}
