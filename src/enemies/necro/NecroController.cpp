/*
 * Runs the Necro's fight as a state machine driven by timers. EnterState hands each state to its
 * Do method, which starts an animation and schedules a tween whose last callback picks the next
 * state; cutting such a tween without changing state would leave the boss standing still. Idle is
 * the hub where IdleDecision chooses between gliding, swooping and a special. DamageMonster can
 * break into idling and gliding from outside, so it kills their tweens first, and OnDead kills
 * them all.
 */
#include "enemies/necro/NecroController.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/PrefabsManager.hpp"
#include "enemies/necro/NecroBuilder.hpp"
#include "enemies/necro/NecroHand.hpp"
#include "enemies/necro/NecroSkull.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/skeleton/AnimationState.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"


const char* NecroStateName(NecroState state) {
    switch (state) {
    case NecroState::None: return "None";
    case NecroState::Idle: return "Idle";
    case NecroState::Moving: return "Moving";
    case NecroState::Attack: return "Attack";
    case NecroState::Grab: return "Grab";
    case NecroState::SpecialAttack: return "SpecialAttack";
    case NecroState::Defense: return "Defense";
    case NecroState::Dead: return "Dead";
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer.
    return "None";
}

const char* NecroSpecialName(NecroSpecialAttackPseudo attack) {
    switch (attack) {
    case NecroSpecialAttackPseudo::Skull: return "Skull";
    case NecroSpecialAttackPseudo::StealBlood: return "StealBlood";
    case NecroSpecialAttackPseudo::Summon: return "Summon";
    }
    return "Skull";
}

NecroController::NecroController() {
    using P = NecroSpecialAttackPseudo;
    // The chooser takes its weights from the enum values, so at full weight the three stand at 60,
    // 40 and 39 out of 139.
    for (P p : {P::Skull, P::StealBlood, P::Summon}) specialSeed.Add(p);
}

std::string NecroController::LastSpecialName() const {
    // Empty until the first special has been chosen, since lastSpecial_ holds Skull from the
    // start.
    return hasChosenSpecial_ ? NecroSpecialName(lastSpecial_) : "";
}

// Runs once the boss zone enables the controller: the fight starts with the fade-in.
void NecroController::Start() {
    CreateHudBar(NecroBuilder::kPortrait, &LanguageController::NecroName);
    ShowHpBar(true);
    InitMonster();
    CalculateBound();
    RememberTint();
    // This alpha is the target of the fade below and of each reappearance during a drain, so it
    // must be opaque although the skeleton's own alpha is 0 at this point.
    baseTint_.a = 1;  // the art waits unseen for the fight
    // The hand gets its boss directly; NecroHand::Start searches by name only when this reference
    // is unset.
    if (Transform* h = necroHand.Get()) h->gameObject()->AddComponent<NecroHand>()->necro = gameObject();
    bloodOutFx = Template("FX_Blood");
    summonSkeFx = Template("FX_AttackMagic3");
    summonSkeGroundFx = Template("FX_SkeletonAppear");
    // A skeleton prefab assigned beforehand is kept.
    if (!skeletonPref) skeletonPref = Template("Skeleton");
    // Assigned rather than passed to ChangeState, so no state handler runs while the boss fades
    // in.
    currentState = previousState = NecroState::None;
    // Gives 4 or 5, as the integer Range leaves out its upper bound. Idle decisions and blocks
    // each take one off, and the special comes when the count reaches zero.
    nextBossSpecial = float(Random::Range(4, 6));
    SetAlpha(0);
    // The hovering height that every swoop returns to.
    startY = transform()->position().y;
    // The skeleton is looked up again on each call instead of being captured, so the fade copes
    // with a skeleton that is missing.
    Tween::Fade([this] { return skeleton() ? skeleton()->color : Color::White(); },
                [this](Color c) { if (Skeleton* sk = skeleton()) sk->color = c; }, baseTint_.a, kFadeInSeconds)
        .SetTarget(this)
        .OnComplete([this] {
            if (GameObject* s = skull.Get()) s->SetActive(true);
            if (Transform* shadow = necroShadow.Get()) shadow->gameObject()->SetActive(true);
            JoinCamera(kCameraInfluenceH, kCameraInfluenceV, kCameraOffset);
            ChangeState(NecroState::Idle);
        });
}

float NecroController::Alpha() const {
    const Skeleton* sk = skeleton();
    return sk ? sk->color.a : 1.f;
}

void NecroController::SetAlpha(float alpha) {
    if (Skeleton* sk = skeleton()) sk->color.a = alpha;
}

NecroHand* NecroController::hand() const {
    Transform* h = necroHand.Get();
    // Null until Start has added the component, which is why the two setters below check it.
    return h ? h->gameObject()->GetComponent<NecroHand>() : nullptr;
}

void NecroController::SetHandAttack(bool on) {
    if (NecroHand* h = hand()) h->canAttack = on;
}

void NecroController::SetHandGrab(bool on) {
    if (NecroHand* h = hand()) h->canGrab = on;
}

bool NecroController::HeroInFront() const {
    const Transform* hero = player.Get();
    // With no hero nothing counts as frontal. The comparison is strict, so a hero at exactly the
    // boss's x is not in front either and his blow does full damage.
    if (!hero) return false;
    const float hx = hero->position().x, bx = transform()->position().x;
    return FacingRight() ? hx > bx : hx < bx;
}

int32_t NecroController::LivingSummons() const {
    int32_t n = 0;
    // References to destroyed skeletons stay in the list until the next one is raised, so its size
    // alone would count too many.
    for (const Ref<GameObject>& s : summons_) n += s.Get() ? 1 : 0;
    return n;
}

// ---- the fight -----------------------------------------------------------------------------

void NecroController::EnterState(NecroState state) {
    switch (state) {
    case NecroState::None: break;
    case NecroState::Idle: DoIdle(); break;
    case NecroState::Moving: DoMoving(); break;
    case NecroState::Attack: DoAttack(); break;
    case NecroState::Grab: break;  // only marks the boss as busy during a drain
    case NecroState::SpecialAttack: DoSpecialAttack(); break;
    case NecroState::Defense: DoDefend(); break;
    case NecroState::Dead: OnDead(); break;
    }
}

void NecroController::DoIdle() {
    PlayStateAnim(anim_idle, true);
    // Entering Idle again must not leave an older decision pending, or two would fire.
    nextMove.Kill();
    // At bossSpeed 1 the wait is 0.5 to 1 second; at 2 it would be 0.25 to 0.5.
    nextMove = Tween::DelayedCall(Random::Range(kIdleWaitMin, kIdleWaitMax) / bossSpeed, [this] { IdleDecision(); }, true)
                   .SetTarget(this);
}

// A due special goes first, then the two limits that prevent monotony, then a coin toss. With
// nextBossSpecial at 4, three decisions bring it to 1 and the fourth to 0, which starts the
// special. The move and attack counts are totals since their last reset, not unbroken runs: a
// glide between two attacks does not clear attackCount.
void NecroController::IdleDecision() {
    nextBossSpecial -= 1;
    if (nextBossSpecial <= 0) {
        ChangeState(NecroState::SpecialAttack);
        // Gives 3 or 4, so two or three ordinary decisions lie between specials unless blocks
        // shorten the count.
        nextBossSpecial = float(Random::Range(3, 5));
    } else if (movingCount >= kMovesBeforeAttack) {
        movingCount = 0;
        ChangeState(NecroState::Attack);
    } else if (attackCount >= kAttacksBeforeMove) {
        attackCount = 0;
        ChangeState(NecroState::Moving);
    } else if (Random::Range(0, 2) == 1) {
        ++attackCount;
        ChangeState(NecroState::Attack);
    } else {
        ++movingCount;
        ChangeState(NecroState::Moving);
    }
}

void NecroController::DoMoving() {
    PlayStateAnim(anim_come, true);
    const float x = transform()->localPosition().x;
    bool right;
    // At or beyond an edge the direction is forced back inward; in between it is a coin toss.
    if (x <= boundLeft) right = true;
    else if (x >= boundRight) right = false;
    else right = Random::Range(0, 2) == 1;
    Face(right);
    // A random length cut to the room left on that side. For example, at x 12 with boundRight 15,
    // a glide of 5 to the right becomes 3 and, at the builder's speed of 1.6, takes 1.875 seconds.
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
                 .OnComplete([this] { ChangeState(NecroState::Idle); });
}

// The hand can hurt for half a second, from 0.5 to 1 second after this call. A hit closes it
// sooner, as NecroHand clears the flag itself. Both calls are kept in handles so that OnDead can
// cancel them.
void NecroController::OpenHandWindow() {
    attackBegin = Tween::DelayedCall(kHandOpensAfter, [this] {
                      SetHandAttack(true);
                      Sound(SoundID::Attack);
                  }, true).SetTarget(this);
    attackEnd = Tween::DelayedCall(kHandClosesAfter, [this] { SetHandAttack(false); }, true).SetTarget(this);
}

void NecroController::DoAttack() {
    const Transform* hero = player.Get();
    const Vec3 b = transform()->position();
    const Vec3 h = hero ? hero->position() : b;
    const bool right = h.x > b.x;
    Face(right);
    // The return goes to the x held on entry but to startY, not to the entry height, because a
    // drain leaves the boss down at the hero's level.
    const float backX = b.x;
    // Clamped because an animation shorter than the swoop would give a negative interval.
    const float hold = std::max(0.f, GetCurrentAnimTime() - kSwoopSeconds);
    // Stops 2 units from the hero on the side it comes from: with the hero at 10, a boss at 4
    // stops at 8 and one at 16 stops at 12.
    const Vec3 target{right ? h.x - kSwoopStopShort : h.x + kSwoopStopShort, h.y, 0};
    attack = Tween::NewSequence()
                 .Append(Tween::Move(transform(), target, kSwoopSeconds).SetEase(Ease::OutSine))
                 .InsertCallback(kSwoopSeconds * 0.5f, [this] {
                     // The strike starts halfway through the swoop, so the hand opens 1 second in,
                     // just as the boss arrives.
                     PlayStateAnim(anim_normalAtk, false);
                     OpenHandWindow();
                 })
                 .AppendInterval(hold)
                 .AppendCallback([this] { PlayStateAnim(anim_go, true); })
                 .Append(Tween::Move(transform(), Vec3{backX, startY, 0}, kSwoopBackSeconds).SetEase(Ease::Linear))
                 .AppendCallback([this] { ChangeState(NecroState::Idle); })
                 .SetTarget(this);
}

// The counterblow after a block, struck on the spot. It does not change state, so the boss stays
// in Defense until the animation ends and a further frontal hit cannot start another block. Its
// timer reuses the defend handle, which has already fired by then.
void NecroController::DoNormalAttack() {
    if (const Transform* hero = player.Get()) Face(hero->position().x > transform()->position().x);
    PlayStateAnim(anim_normalAtk, false);
    OpenHandWindow();
    defend = Tween::DelayedCall(GetCurrentAnimTime(), [this] { ChangeState(NecroState::Idle); }, true).SetTarget(this);
}

void NecroController::DoDefend() {
    defend.Kill();
    PlayStateAnim(anim_defend, false);
    Sound(SoundID::SupperShurikenImpact);
    // Each block counts towards the special like an idle decision does, so hitting the boss from
    // the front brings it on sooner.
    nextBossSpecial -= 1;
    defend = Tween::DelayedCall(kDefendSeconds, [this] {
                 if (nextBossSpecial <= 0) {
                     ChangeState(NecroState::SpecialAttack);
                     nextBossSpecial = float(Random::Range(4, 8));
                 } else {
                     DoNormalAttack();
                 }
             }, true).SetTarget(this);
}

NecroSpecialAttackPseudo NecroController::RandomSpecial() {
    return specialSeed.Choose(Random::value(), NecroSpecialAttackPseudo::Skull);
}

void NecroController::DoSpecialAttack() {
    lastSpecial_ = RandomSpecial();
    hasChosenSpecial_ = true;
    switch (lastSpecial_) {
    case NecroSpecialAttackPseudo::Skull: Skull(); break;
    case NecroSpecialAttackPseudo::StealBlood: StealBlood(); break;
    case NecroSpecialAttackPseudo::Summon: Summon(); break;
    }
}

// ---- damage and death ----------------------------------------------------------------------

void NecroController::DamageMonster(int32_t value, Collider2D*) {
    // A frontal blow does half damage in every state, rounded down by the integer division: 5
    // becomes 2, and 1 becomes 0. Only an idle, gliding or not yet started boss also goes into its
    // block; other states carry on undisturbed.
    if (HeroInFront()) {
        const NecroState s = currentState;
        if (s == NecroState::None || s == NecroState::Idle || s == NecroState::Moving) {
            // Both end in a state change, so either one left running would break the block off.
            nextMove.Kill();
            moving.Kill();
            ChangeState(NecroState::Defense);
        }
        BossDamaging(value / 2);
        return;
    }
    BossDamaging(value);
    // Checked after the damage, so a boss that has just died does not attack. Hits count only
    // while gliding, but the count carries over from one glide to the next; the second one
    // provokes a swoop.
    if (currentState == NecroState::Moving && ++bossGetHit >= 2) {
        bossGetHit = 0;
        moving.Kill();
        ChangeState(NecroState::Attack);
    }
}

void NecroController::BossDamaging(int32_t value) {
    switch (TakeBossDamage(value, currentState != NecroState::SpecialAttack)) {
    case Intake::Ignored: return;
    case Intake::Killed: currentState = NecroState::Dead; return;
    case Intake::Survived: break;
    }
    const NecroState s = currentState;
    // The damage has been taken, but no flinch is played: it would replace an animation that the
    // running attack or block relies on.
    if (s == NecroState::Attack || s == NecroState::Grab || s == NecroState::SpecialAttack ||
        s == NecroState::Defense)
        return;
    PlayStateAnim(anim_beHit, false);
    // Back to the loop of what it was doing once the flinch is over.
    AddStateAnim(s == NecroState::Moving ? anim_come : anim_idle, true, 0);
}

void NecroController::OnDead() {
    Sound(SoundID::NecroDeath);
    PlayStateAnim(anim_dead, false);
    // Track 1 carries the skull attack's overlay, which would otherwise keep playing on top of the
    // death animation.
    if (AnimationState* st = animState()) st->ClearTrack(1);
    // Each of these can still change the state or the hand's flags, and so pull a dead boss back
    // into the fight.
    for (TweenRef* h : std::initializer_list<TweenRef*>{&special, &attack, &moving, &defend, &nextMove, &attackBegin,
                                                       &attackEnd})
        h->Kill();
    KillBossTweens();
    // The calls that would have closed the hand may just have been killed, so it is closed here
    // directly.
    SetHandAttack(false);
    SetHandGrab(false);
    isPlayerGrabed = false;
    // Their switching off also hangs on tweens of the fight, so it cannot be left to them.
    for (const Ref<GameObject>& fx : {summonSkullFx, bloodInFx})
        if (GameObject* go = fx.Get()) go->SetActive(false);
    // Its raised dead fall with it.
    for (Ref<GameObject>& s : summons_)
        if (GameObject* go = s.Get()) Destroy(go);
    summons_.clear();
    dieFXSmall = Template("FX_BCT_Dead");
    dieFXLarge = Template("FX_BCT_Dead02");
    // The small blasts go off at 0, 0.3, 0.6, 0.9 and 1.2 seconds. They must be scheduled after
    // the kills above.
    for (int32_t i = 0; i < kDeathBlasts; ++i)
        Tween::DelayedCall(float(i) * kDeathBlastEvery, [this] {
            if (!dieFXSmall) return;
            const Vec3 p = transform()->position();
            // Whole-unit offsets with the upper bound left out: -2 to 1 across and -3 to 2 up.
            const Vec3 at{p.x + float(Random::Range(-2, 2)), p.y + float(Random::Range(-3, 3)), 0};
            Destroy(Instantiate(*dieFXSmall, at), kDeathBlastLife);
        }, true).SetTarget(this);
    Tween::DelayedCall(kDeathBigAt, [this] {
        Sound(SoundID::ExploseLong);
        if (dieFXLarge) Destroy(Instantiate(*dieFXLarge, transform()->position()), kDeathBigLife);
    }, true).SetTarget(this);
    // The added 1 makes kDeathCoinsMax itself reachable.
    CoinShower(Random::Range(kDeathCoinsMin, kDeathCoinsMax + 1));
    OpenWinLater();
}
