/*
 * Runs the fight as a loop of states, where entering a state starts timed work and the end of that
 * work picks the next state. Idle counts down to the next special and otherwise leads to a drift;
 * drifts and specials lead back to Idle. Control passes through tween callbacks, so killing a
 * tween midway without changing state stops the loop. Start has to run first, as it fetches the
 * templates, links the slam zone and sets the countdown. Damage leaves the loop alone until the
 * killing blow, after which OnDead stops the tweens and pays out.
 */
#include "enemies/buddha/BuddhaController.hpp"

#include <algorithm>
#include <cmath>

#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/boss/BossParts.hpp"
#include "enemies/buddha/BuddhaBuilder.hpp"
#include "enemies/buddha/BuddhaSmash.hpp"
#include "enemies/orc/OrcController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/skeleton/AnimationState.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"


const char* BuddhaStateName(BuddhaState state) {
    switch (state) {
    case BuddhaState::None: return "None";
    case BuddhaState::Idle: return "Idle";
    case BuddhaState::Moving: return "Moving";
    case BuddhaState::SpecialAttack: return "SpecialAttack";
    case BuddhaState::Defense: return "Defense";
    case BuddhaState::Dead: return "Dead";
    }
    // Reached only by a number that matches no enumerator.
    return "None";
}

const char* BuddhaSpecialName(BuddhaSpecialAttackPseudo attack) {
    switch (attack) {
    case BuddhaSpecialAttackPseudo::Fireball: return "Fireball";
    case BuddhaSpecialAttackPseudo::Pyroblast: return "Pyroblast";
    case BuddhaSpecialAttackPseudo::Smash: return "Smash";
    case BuddhaSpecialAttackPseudo::Summon: return "Summon";
    }
    return "Fireball";
}

BuddhaController::BuddhaController() {
    using P = BuddhaSpecialAttackPseudo;
    // The weights add up to 115, so while all stand at full weight a fireball volley comes up 50
    // times in 115, about 43%, and a summon 15 in 115, about 13%.
    for (P p : {P::Fireball, P::Pyroblast, P::Smash, P::Summon}) specialSeed.Add(p);
}

std::string BuddhaController::LastSpecialName() const {
    // lastSpecial_ starts out as Fireball, so without the flag this would report an attack that
    // never took place.
    return hasChosenSpecial_ ? BuddhaSpecialName(lastSpecial_) : "";
}

// No start call: the fight begins on the first frame the controller runs.
void BuddhaController::Start() {
    CreateHudBar(BuddhaBuilder::kPortrait, &LanguageController::BuddhaName);
    ShowHpBar(true);
    InitMonster();
    RememberTint();
    // The volley, the blast and the summon each test their template before use, so an empty one
    // costs a shot or an orc but does not halt the fight.
    fireBall = Template("FX_FireBall_Bird");
    pyroBlast = Template("BuddhaFireball");
    exFx = Template("FX_BanTayDapDat");
    summonFx = Template("FX_BanTaySummon");
    deadFx = Template("FX_BanTayDead");
    orcSmashFx = Template("FX_OrcSkillDown");
    // A template set beforehand is kept.
    if (!orgeRedSummon) orgeRedSummon = Template("Orc");
    if (GameObject* zone = buddhaSmash.Get()) {
        auto* s = zone->GetComponent<BuddhaSmash>();
        // Build makes the zone without this component, so it is added here.
        if (!s) s = zone->AddComponent<BuddhaSmash>();
        s->parent = this;
        s->player = player;
    }
    // Comes after the component is in place, because SetSmash does nothing without it.
    SetSmash(false);
    currentState = BuddhaState::Idle;
    previousState = BuddhaState::None;
    // The upper bound is excluded, so this gives 4 or 5. With 4, three idles end in a drift and
    // the fourth in a special.
    nextBossSpecial = float(Random::Range(4, 6));
}

// The tween callbacks hold a bare `this` and must not run once the component is gone.
void BuddhaController::OnDestroy() { KillBossTweens(); }

BuddhaSmash* BuddhaController::smash() const {
    GameObject* zone = buddhaSmash.Get();
    return zone ? zone->GetComponent<BuddhaSmash>() : nullptr;
}

void BuddhaController::SetSmash(bool on) {
    BuddhaSmash* s = smash();
    if (!s) return;
    // Raised before the box is enabled, so that a touch reported at once already counts.
    s->canAttack = on;
    // The zone exists only while the slam is live, so that a hero already under it is touched then.
    if (auto* box = s->gameObject()->GetComponent<Collider2D>()) box->SetEnabled(on);
}

void BuddhaController::FaceHero() {
    // Without a hero it keeps its facing; exactly level with him it turns left.
    if (const Transform* hero = player.Get()) Face(hero->position().x > transform()->position().x);
}

// ---- the fight -----------------------------------------------------------------------------

void BuddhaController::EnterState(BuddhaState state) {
    switch (state) {
    case BuddhaState::None: break;
    case BuddhaState::Idle: DoIdle(); break;
    case BuddhaState::Moving: DoMoving(); break;
    case BuddhaState::SpecialAttack: DoSpecialAttack(); break;
    case BuddhaState::Defense: break;  // nothing puts it there
    case BuddhaState::Dead: OnDead(); break;
    }
}

void BuddhaController::DoIdle() {
    PlayStateAnim(anim_idle, true);
    // A second pending wait would count the special down twice and change state on its own.
    nextMove.Kill();
    // bossSpeed must not be zero. At 2, the wait of 0.5 to 1 second shrinks to 0.25 to 0.5.
    nextMove = Tween::DelayedCall(Random::Range(kIdleWaitMin, kIdleWaitMax) / bossSpeed, [this] {
                   nextBossSpecial -= 1;
                   if (nextBossSpecial <= 0) {
                       ChangeState(BuddhaState::SpecialAttack);
                       // Gives 3 or 4, so two or three drifts separate one special from the next.
                       nextBossSpecial = float(Random::Range(3, 5));
                   } else {
                       ChangeState(BuddhaState::Moving);
                   }
               }, true).SetTarget(this);
}

void BuddhaController::DoMoving() {
    const float x = transform()->localPosition().x;
    bool right;
    // At or past an edge the direction is forced inwards; in between it is a coin toss.
    if (x <= boundLeft) right = true;
    else if (x >= boundRight) right = false;
    else right = Random::Range(0, 2) == 1;
    Face(right);
    float a = Random::Range(kDriftMin, kDriftMax);
    const float h = Random::Range(kDriftLow, kDriftHigh);
    const float room = std::fabs((right ? boundRight : boundLeft) - x);
    // With bounds 12 and 28 and x at 27.5, a drift to the right has only 0.5 of room, so it turns
    // and keeps its full length. From x 25 there are 3 units, and a drift of 4.5 is cut to 3.
    if (room < kDriftMinRoom) {
        right = !right;
        Face(right);
    } else if (a > room) {
        a = room;
    }
    // A cut drift of 3 units at speed 1.6 lasts 1.875 seconds. Zero speed gives zero time in place
    // of a division by zero.
    const float seconds = currentSpeed > 0 ? a / currentSpeed : 0;
    moving.Kill();
    // The x move is a relative step while h is an absolute height. Both last equally long, so the
    // path is a straight line.
    moving = Tween::NewSequence()
                 .Append(Tween::MoveX(transform(), right ? a : -a, seconds).SetRelative().SetEase(Ease::Linear))
                 .Join(Tween::MoveY(transform(), h, seconds).SetEase(Ease::Linear))
                 .SetTarget(this)
                 .OnComplete([this] { ChangeState(BuddhaState::Idle); });
}

BuddhaSpecialAttackPseudo BuddhaController::RandomSpecial() {
    return specialSeed.Choose(Random::value(), BuddhaSpecialAttackPseudo::Fireball);
}

void BuddhaController::DoSpecialAttack() {
    lastSpecial_ = RandomSpecial();
    hasChosenSpecial_ = true;
    Log::Info("%s", BuddhaSpecialName(lastSpecial_));
    switch (lastSpecial_) {
    case BuddhaSpecialAttackPseudo::Fireball: Fireball(); break;
    case BuddhaSpecialAttackPseudo::Pyroblast: Pyroblast(); break;
    case BuddhaSpecialAttackPseudo::Smash: Smash(); break;
    case BuddhaSpecialAttackPseudo::Summon: Summon(); break;
    }
}

// ---- damage and death ----------------------------------------------------------------------

void BuddhaController::DamageMonster(int32_t value, Collider2D*) { BossDamaging(value); }

// Only a killing blow is acted on here; the cleanup waits in OnDead until the Dead state is
// entered.
void BuddhaController::BossDamaging(int32_t value) {
    // Blows from either side only cost it HP: no flinch, no block, nothing interrupted.
    if (TakeBossDamage(value) == Intake::Killed) currentState = BuddhaState::Dead;
}

void BuddhaController::OnDead() {
    PlayStateAnim(anim_dead, false);
    // Track 1 carries the summon gesture, which would otherwise play over the death animation.
    if (AnimationState* st = animState()) st->ClearTrack(1);
    // The tweens are killed before the vanishing call is scheduled below, since that one has the
    // same target and must survive.
    for (TweenHandle* h : {&special, &attack, &moving, &defend, &nextMove}) h->Kill();
    KillBossTweens();
    // A slam cut off in mid-fall never reaches its own step that closes the zone.
    SetSmash(false);
    // Its orc falls with it, wherever it is.
    OrcController* orc = nullptr;
    if (GameObject* s = summoned_.Get(); s && s->activeInHierarchy()) orc = s->GetComponent<OrcController>();
    // Falls back to whichever orc the search returns, even one that was not summoned here.
    if (!orc) orc = GameObject::FindObjectOfType<OrcController>();
    if (orc) {
        orc->currentState = OrcState::Dead;
        // A corpse takes no more blows and hurts nobody on touch.
        orc->currentHP = 0;
        // Still on its way down: it wakes dead and drops.
        if (!orc->enabled()) {
            // Ends the descent, which is targeted at the orc's object, so that OrcLanded does not
            // follow for a corpse.
            Tween::Kill(orc->gameObject());
            orc->SetEnabled(true);
        }
    }
    const Vec3 at = transform()->position();
    PooledEffect::Lend(deadFx, Vec3{at.x, at.y, 0}, kDeadFxSeconds);
    Tween::DelayedCall(kVanishAfter, [this] { gameObject()->SetActive(false); }, true).SetTarget(this);
    // The upper bound is excluded, hence the + 1: 6 to 9 coins.
    CoinShower(Random::Range(kDeathCoinsMin, kDeathCoinsMax + 1));
    OpenWinLater();
}
