/*
 * Runs the troll as a state machine: tween callbacks only write currentState, and Update compares
 * it with previousState and enters the new state once. Idle leads to Moving, or to Attack on first
 * sight of the hero; Moving ends in Idle or Attack; Attack passes to Fleeing, or to Idle when he
 * is too far; Fleeing returns to Attack. Each state keeps its tween in its own handle, and OnDead
 * must kill these so that none acts for a dead troll. The stab works through a separate trigger
 * box opened by SetSpear, the throw through a pooled spear.
 */
#include "enemies/troll/TrollController.hpp"

#include <algorithm>
#include <cmath>

#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/troll/TrollSpearThrow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/skeleton/AnimationState.hpp"
#include "services/SoundManager.hpp"

namespace {
constexpr float kForever = 1.0e6f;  // s; per-frame callbacks are killed when their state ends
float Now() { return float(Time::time()); }
}  // namespace

const char* TrollStateName(TrollState s) {
    switch (s) {
    case TrollState::None: return "None";
    case TrollState::Idle: return "Idle";
    case TrollState::Moving: return "Moving";
    case TrollState::Fleeing: return "Fleeing";
    case TrollState::Attack: return "Attack";
    }
    // Reached only by a value outside the enum.
    return "None";
}

// Looks the hero up by tag if no one has set him, then accepts only a collider on his own
// transform. The window closes after the first touch, so leaving and re-entering the box during
// one stab costs him nothing more.
void TrollSpear::OnTriggerEnter2D(Collider2D* other) {
    if (!canAttack || !other) return;
    if (!player)
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
    if (!player || other->transform() != player.Get()) return;
    if (TrollController* p = parent.Get()) p->DamagePlayer(kDamage);
    canAttack = false;
}

namespace {
// Made while the level loads: a thrown spear or two in the air per troll.
constexpr int kSpearsPerTroll = 2;
// Reserves spears by the number of trolls in the scene, so three trolls ask for six; a scene
// without trolls asks for none.
void PlanSpears(const Scene& scene, PrefabReserve&) {
    const int n = PrefabsManager::CountIn<TrollController>(scene);
    if (n > 0) PrefabsManager::Reserve("TrollSpearThrow", n * kSpearsPerTroll);
}
// Initialising this constant registers the planner at program start.
const bool kPlanned = PrefabReserve::AddPlanner(PlanSpears);
}  // namespace

void TrollController::Start() {
    InitMonster();
    UpdateHpForLevel();
    // previousState differs from currentState here, which makes the first Update enter Idle.
    currentState = TrollState::Idle;
    previousState = TrollState::None;
    OnMonsterDead = [this] { OnDead(); };
    OnMonsterHit = [this] { OnHit(); };
    if (GameObject* spear = trollSpear.Get()) {
        // The box may come without its component; it is added here, because SetSpear and the
        // damage both go through it.
        TrollSpear* s = spear->GetComponent<TrollSpear>();
        if (!s) s = spear->AddComponent<TrollSpear>();
        s->parent = this;
        s->player = player;
        MirrorWithFacing(spear->transform());
    }
    if (!trollSpearThrow)
        if (const Prefab* p = PrefabsManager::Instance()->GetPrefabs("TrollSpearThrow")) trollSpearThrow = *p;
    Face(false);
}

void TrollController::Update() {
    if (!CheckActive() || currentHP <= 0) return;
    if (currentState != previousState) {
        // Recorded before Enter, because entering may itself change the state: DoAttack sets Idle
        // when the hero is too far, and the next Update must still see that as a change.
        previousState = currentState;
        Enter(currentState);
    }
}

void TrollController::Enter(TrollState s) {
    switch (s) {
    case TrollState::Idle: DoIdle(); break;
    case TrollState::Moving: DoMoving(); break;
    case TrollState::Fleeing: DoFlee(); break;
    case TrollState::Attack: DoAttack(); break;
    default: break;
    }
}

// Opens or closes the stab. The flag is set before the collider, so that a touch reported on
// enabling already finds canAttack true.
void TrollController::SetSpear(bool open) {
    GameObject* box = trollSpear.Get();
    if (!box) return;
    if (TrollSpear* w = box->GetComponent<TrollSpear>()) w->canAttack = open;
    // The box only exists while the blow is live, so a hero already standing in its reach is
    // struck the moment it opens.
    if (Collider2D* c = box->GetComponent<Collider2D>()) c->SetEnabled(open);
}

void TrollController::DoIdle() {
    idle.Kill();
    PlayStateAnim(anim_idle, true);
    idle = Tween::DelayedCall(float(Random::Range(1, 3)), [this] {
               if (!wasDetected) {
                   currentState = TrollState::Moving;
               } else if (!Hero()) {
                   // Nobody to look for: it stands until the hero is back in the scene.
               } else if (HeroDistance() > detectDistance) {
                   // The state is Idle already, so Update would see no change and the wait must be
                   // restarted by hand. With wasDetected cleared, the next sighting leads straight
                   // to Attack again.
                   wasDetected = false;
                   DoIdle();
               } else {
                   currentState = TrollState::Moving;
               }
           })
               .OnUpdate([this] {
                   if (!wasDetected && Detects()) {
                       idle.Kill();
                       wasDetected = true;
                       currentState = TrollState::Attack;
                   }
               })
               .SetTarget(this);
}

void TrollController::DoMoving() {
    moving.Kill();
    const float x = transform()->position().x;
    bool right;
    if (x <= boundLeft) right = true;
    else if (x >= boundRight) right = false;
    else right = Random::Range(0, 2) == 0;
    Face(right);
    PlayStateAnim(anim_walk, true);
    // Picks a random length and cuts it to the room left before the bound. With bounds at -3 and 3
    // and the troll at 2 walking right, b is 1, so a draw of 2.5 becomes 1 and takes 0.5 s at
    // speed 2.
    float a = Random::Range(0.f, std::max(distanceLeft, distanceRight));
    const float b = right ? boundRight - x : x - boundLeft;
    // Only possible when boundRight lies left of boundLeft; otherwise a troll past one edge has
    // already been turned towards the other.
    if (b < 0) {
        right = !right;
        Face(right);
    } else if (a > b) {
        a = b;
    }
    moving = Tween::LocalMoveX(transform(), right ? a : -a, a / speed)
                 .SetRelative()
                 .SetEase(Ease::Linear)
                 .OnUpdate([this] {
                     if (!Hero()) {
                         moving.Kill();
                     } else if (HeroNear()) {
                         moving.Kill();
                         currentState = TrollState::Attack;
                     }
                 })
                 .OnComplete([this] { currentState = TrollState::Idle; })
                 .SetTarget(this);
}

void TrollController::DoAttack() {
    attack.Kill();
    attackBegin.Kill();
    whoosh_.Kill();
    if (!Hero()) return;
    whoosh_ = Tween::DelayedCall(kWhooshDelay, [this] { Sound(SoundID::Whoosh4); }).SetTarget(this);
    const float d = HeroDistance();
    // Three bands decide the attack. With a detectDistance of 11, a hero at 4 units is stabbed, at
    // 8 gets a thrown spear, and at 12 sends the troll back to Idle.
    if (d < kStabReach) {
        PlayStateAnim(anim_melee, false);
        attackBegin = Tween::DelayedCall(kSpearOpens, [this] { SetSpear(true); }).SetTarget(this);
        // Ends the stab with its animation. ToFleeing only sets the state, so the box is closed
        // before Update enters Fleeing.
        attack = Tween::DelayedCall(GetCurrentAnimTime(), [this] {
                     ToFleeing();
                     SetSpear(false);
                 }).SetTarget(this);
    } else if (d > detectDistance) {
        currentState = TrollState::Idle;
    } else {
        PlayStateAnim(anim_attack, false);
        FaceHero();
        // The second interval starts at the throw, not at the start of the attack: with an
        // animation of 1 s the spear leaves at 0.4 s and the troll flees at 1.4 s.
        attack = Tween::NewSequence()
                     .AppendInterval(kThrowAt)
                     .AppendCallback([this] { ThrowSpear(); })
                     .AppendInterval(GetCurrentAnimTime())
                     .AppendCallback([this] { ToFleeing(); })
                     .SetTarget(this);
    }
}

// Leaves the attack pose at once; the walk begins when Update enters Fleeing.
void TrollController::ToFleeing() {
    PlayStateAnim(anim_idle, true);
    currentState = TrollState::Fleeing;
}

GameObject* TrollController::ThrowSpear() {
    if (!trollSpearThrow) return nullptr;
    GameObject* spear = ObjectPool::Instance()->GetObject(*trollSpearThrow);
    if (!spear) return nullptr;
    const Vec3 me = transform()->position();
    spear->transform()->SetPosition({me.x, me.y + kSpearHeight, 0});
    // The spear's point is its -x end, at 180 degrees when unrotated. Turning by -135 aims it at
    // 45 degrees, up and right; -45 aims it at 135, up and left. This matches the launch
    // direction, and it must be set, like the position, before Launch.
    spear->transform()->SetRotation(HeroIsRight() ? -135.f : -45.f);
    TrollSpearThrow* flight = spear->GetComponent<TrollSpearThrow>();
    if (!flight) flight = spear->AddComponent<TrollSpearThrow>();
    flight->player = player;
    flight->Launch();
    return spear;
}

void TrollController::DoFlee() {
    flee.Kill();
    PlayStateAnim(anim_walk, true);
    // The delayed call itself does nothing; it only carries the per-frame callback until the state
    // ends.
    flee = Tween::DelayedCall(kForever, [] {})
               .OnUpdate([this] {
                   if (!Hero()) return;
                   FaceHero();
                   const float x = transform()->position().x;
                   // Backs away from the hero while inside its stretch. Once past either edge it
                   // stands, facing him, until the interval has run out.
                   if (x >= boundLeft && x <= boundRight) {
                       const float step = speed * Time::deltaTime();
                       transform()->Translate({HeroIsRight() ? -step : step, 0, 0});
                   } else if (Now() - lastTimeAttack > attackInterval) {
                       // Stamped only here, so attacks begun from Idle or Moving do not restart
                       // the interval. After a stamp at 10 s, the next attack out of Fleeing
                       // starts later than 12 s.
                       lastTimeAttack = Now();
                       flee.Kill();
                       currentState = TrollState::Attack;
                   } else if (AnimationState* s = animState()) {
                       TrackEntryHandle e = s->GetCurrent(0);
                       // Checked by name, since starting the animation each frame would hold it at
                       // its first pose.
                       if (!e || e->animationName() != anim_idle) PlayStateAnim(anim_idle, true);
                   }
               })
               .SetTarget(this);
}

void TrollController::OnHit() {
    // A dead troll must keep its death animation.
    if (currentHP <= 0) return;
    Sound(SoundID::Smash);
    // The flinch plays over whatever loop it was in, which then resumes.
    std::string loop;
    if (AnimationState* s = animState())
        if (TrackEntryHandle e = s->GetCurrent(0); e && e->loop) loop = e->animationName();
    PlayStateAnim(anim_hit, false);
    if (!loop.empty()) AddStateAnim(loop, true, 0);
}

void TrollController::OnDead() {
    // The tweens go first: a pending attackBegin would reopen the spear box, and others would set
    // a new state after None.
    attack.Kill();
    idle.Kill();
    moving.Kill();
    flee.Kill();
    attackBegin.Kill();
    SetSpear(false);
    currentState = TrollState::None;
    Sound(SoundID::DemonBirdDead);
    FaceHero();
    PlayStateAnim(anim_dead, false);
    DeathPuff();
    PushX(HeroIsRight() ? -kDeathImpulse : kDeathImpulse);
    DeactivateLater();
    CreateCommonCoin();
}
