// The Buddha's special attacks: the fireball volley, the pyroblast, the slam and the summon.
#include <cmath>
#include <vector>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "enemies/boss/BossParts.hpp"
#include "enemies/buddha/BuddhaController.hpp"
#include "enemies/buddha/BuddhaFireball.hpp"
#include "enemies/buddha/BuddhaPyroblast.hpp"
#include "enemies/orc/OrcController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/skeleton/AnimationState.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "services/SoundManager.hpp"

namespace {

void Shake(const char* preset) {
    if (CameraRig* rig = CameraRig::Instance()) rig->Shake(preset);
}

// From `from` towards the hero, unit length (straight down when on top of him).
Vec2 Aim(Vec3 from, const Transform* hero) {
    if (!hero) return {0, -1};
    const Vec2 d{hero->position().x - from.x, hero->position().y - from.y};
    const float len = d.Length();
    // From (0, 2) to a hero at (3, -2) the offset is (3, -4) with length 5, giving (0.6, -0.8).
    // The threshold keeps a near-zero length out of the division.
    return len > 1e-4f ? Vec2{d.x / len, d.y / len} : Vec2{0, -1};
}

// Turns a pooled object into a shot of the given kind. The direction is fixed at launch, so the
// shot does not home. With dir (0.6, -0.8) and a reach of 50 it travels by (30, -40): a fireball
// takes 5 seconds, 10 units per second on average, and the blast 3 seconds, about 16.7.
template <class Shot>
void Launch(GameObject* go, const Ref<Transform>& player, Vec3 at, Vec2 dir, float reach, float seconds) {
    // The flight is relative, so the object has to stand at the muzzle before the tween starts.
    go->transform()->SetPosition(Vec3{at.x, at.y, 0});
    auto* shot = go->AddComponent<Shot>();
    shot->player = player;
    Ref<GameObject> ref = go;
    shot->flight = Tween::Move(go->transform(), Vec3{dir.x * reach, dir.y * reach, 0}, seconds)
                       .SetRelative()
                       .SetTarget(go)
                       .OnComplete([ref] {
                           // Only a miss gets here, as a hit kills the flight. The object may
                           // still have been destroyed or put back by other means, and an inactive
                           // one must not be returned twice.
                           GameObject* g = ref.Get();
                           if (g && g->activeInHierarchy())
                               if (ObjectPool* pool = ObjectPool::Instance()) pool->RemoveObject<Shot>(g);
                       });
}
}  // namespace

// Facing right means flying to the left edge, so it ends up looking across the arena. The trip
// takes one second whatever the distance. The sequence is returned open, for the caller to append
// its attack.
Sequence BuddhaController::ToFiringSide() {
    const bool right = Random::Range(0, 2) == 1;
    Face(right);
    return Tween::NewSequence().Append(
        Tween::Move(transform(), Vec3{right ? boundLeft : boundRight, kFiringHeight, 0}, kToSideSeconds));
}

// ---- fireball volley -----------------------------------------------------------------------

void BuddhaController::Fireball() {
    special.Kill();
    // One second of flight and 0.8 of wind-up put the shots at 1.8, 2.2 and 2.6 seconds; Idle
    // follows directly after the third.
    special = ToFiringSide()
                  .AppendCallback([this] {
                      // The hero may have changed sides during the flight, so the facing is taken
                      // again on arrival.
                      FaceHero();
                      PlayStateAnim(anim_fireball, false);
                  })
                  .AppendInterval(kVolleyWindUp)
                  .AppendCallback([this] { FireFrom(fireball1); })
                  .AppendInterval(kVolleyEvery)
                  .AppendCallback([this] { FireFrom(fireball2); })
                  .AppendInterval(kVolleyEvery)
                  .AppendCallback([this] { FireFrom(fireball3); })
                  .AppendCallback([this] { ChangeState(BuddhaState::Idle); })
                  .SetTarget(this);
}

void BuddhaController::FireFrom(const Ref<Transform>& muzzle) {
    const Transform* m = muzzle.Get();
    const Vec3 at = m ? m->position() : transform()->position();
    // Aimed afresh for each shot, so the volley follows a hero who moves between shots. Without a
    // muzzle it fires from the boss's origin.
    const Vec2 d = Aim(at, player.Get());
    Sound(SoundID::MineExplose);
    if (!fireBall) return;
    if (GameObject* go = ObjectPool::Instance()->GetObject(*fireBall))
        Launch<BuddhaFireball>(go, player, at, d, kShotReach, kFireballFlight);
}

// ---- pyroblast -----------------------------------------------------------------------------

void BuddhaController::Pyroblast() {
    special.Kill();
    // The blast leaves 3.8 seconds in, after one second of flight and 2.8 of charging. It is aimed
    // at that moment, not when the charge begins.
    special = ToFiringSide()
                  .AppendCallback([this] {
                      FaceHero();
                      PlayStateAnim(anim_pyroBegin, false);
                      Sound(SoundID::BuddhaPrepaid);
                  })
                  .AppendInterval(kPyroCharge)
                  .AppendCallback([this] {
                      const Transform* m = pyro.Get();
                      const Vec3 at = m ? m->position() : transform()->position();
                      const Vec2 d = Aim(at, player.Get());
                      Sound(SoundID::MineExplose);
                      // Leaves this callback only; the next one still returns the boss to Idle.
                      if (!pyroBlast) return;
                      if (GameObject* go = ObjectPool::Instance()->GetObject(*pyroBlast))
                          Launch<BuddhaPyroblast>(go, player, at, d, kShotReach, kPyroblastFlight);
                  })
                  .AppendCallback([this] { ChangeState(BuddhaState::Idle); })
                  .SetTarget(this);
}

// ---- slam ----------------------------------------------------------------------------------

void BuddhaController::Smash() {
    PlayStateAnim(anim_smashUp, true);
    special.Kill();
    // Four seconds in all: two rising to y 10, one falling to y -5 and one recovering.
    special = Tween::NewSequence()
                  .Append(Tween::MoveY(transform(), kSmashTop, kSmashRise))
                  .AppendCallback([this] {
                      PlayStateAnim(anim_smashDown, true);
                      // At the top it jumps to the hero's column and keeps that x for the whole
                      // fall, so he can step aside. This may put it outside its drift bounds, in
                      // which case DoMoving sends it back inwards.
                      if (const Transform* hero = player.Get()) {
                          Vec3 p = transform()->position();
                          p.x = hero->position().x;
                          transform()->SetPosition(p);
                      }
                      // Opened after the sideways jump, so the zone is never live over the old
                      // column.
                      SetSmash(true);
                  })
                  .Append(Tween::MoveY(transform(), kSmashBottom, kSmashFall).SetEase(Ease::InSine))
                  .AppendCallback([this] {
                      PooledEffect::Lend(exFx, transform()->position(), kSmashFxSeconds);
                      Shake(kShakePreset);
                      Sound(SoundID::Fissure);
                      PlayStateAnim(anim_smashEnd, false);
                      // Closed on landing, so the seat does not hurt during the recovery.
                      SetSmash(false);
                  })
                  .AppendInterval(kSmashRecover)
                  .AppendCallback([this] { ChangeState(BuddhaState::Idle); })
                  .SetTarget(this);
}

// ---- summon --------------------------------------------------------------------------------

void BuddhaController::Summon() {
    std::vector<GameObject*> enemies;
    GameObject::FindGameObjectsWithTag(Constants::EnemyTag, enemies);
    // The count includes the Buddha, so an orc comes only when no other tagged enemy is found.
    // Otherwise this special passes without an attack and the boss goes straight back to Idle.
    if (int32_t(enemies.size()) < kSummonBelowEnemies && orgeRedSummon) {
        // Over the idle it returns to at once, so that the call stays readable; then it fades out.
        if (AnimationState* st = animState()) {
            st->SetAnimation(1, anim_summon, false);
            st->AddEmptyAnimation(1, kSummonFadeOut, 0);
        }
        Sound(SoundID::TaurusAngy1);
        const Vec3 p = transform()->position();
        PooledEffect::Lend(summonFx, Vec3{p.x, p.y + kSummonFxAbove, 0}, kSummonFxSeconds);
        if (GameObject* go = ObjectPool::Instance()->GetObject(*orgeRedSummon)) {
            auto* orc = go->GetComponent<OrcController>();
            // The tween alone is to lower the orc, so gravity is off and any speed left from an
            // earlier use is cleared.
            if (auto* rb = go->GetComponent<Rigidbody2D>()) {
                rb->SetGravityScale(0);
                rb->SetVelocity({0, 0});
            }
            if (auto* anim = go->GetComponent<SkeletonAnimation>())
                if (AnimationState* st = anim->state()) st->SetAnimation(0, "JumpAttack03", false);
            // Above the middle of the drift box: with bounds 12 and 28 and the Buddha at y 1, the
            // orc starts at (20, 21).
            const Vec3 at{(boundLeft + boundRight) * 0.5f, p.y + kOrcDropFrom, 0};
            go->transform()->SetPosition(at);
            // The physics body is moved along with the transform, so it does not start from where
            // the pooled orc last stood.
            if (auto* rb = go->GetComponent<Rigidbody2D>()) rb->SetPosition(at.xy());
            if (orc) {
                // Its own controller stays off during the descent; OrcLanded switches it on, or
                // OnDead if the Buddha dies first.
                orc->SetEnabled(false);
                orc->distanceLeft = orc->distanceRight = kOrcStretch;
                orc->InitMonster();
                // A reused orc may still carry the Dead state from its last life.
                orc->currentState = OrcState::Idle;
            }
            // Remembered so that OnDead takes this orc before searching for another.
            summoned_ = go;
            // The ray starts 20 above the Buddha and is 60 long, so it finds ground down to 40
            // below him. If it hits nothing, the orc stops at the Buddha's own height.
            const RaycastHit2D hit = Physics2D::Raycast(at.xy(), Vec2{0, -1}, kOrcRay, terrainMask);
            const float ground = hit ? hit.point.y : p.y;
            // The landing callback holds this reference and its own copy of the burst template,
            // never `this`.
            Ref<GameObject> orcRef = go;
            // It lands on its own: the descent belongs to the orc, not to the Buddha.
            Tween::MoveY(go->transform(), ground, kOrcDescent)
                .SetEase(Ease::Linear)
                .SetTarget(go)
                .OnComplete([orcRef, fx = orcSmashFx] { OrcLanded(orcRef, fx); });
        }
    }
    // Does not wait for the orc: the boss is back in its loop during the two seconds of descent.
    ChangeState(BuddhaState::Idle);
}

void BuddhaController::OrcLanded(const Ref<GameObject>& orcRef, const std::optional<Prefab>& burst) {
    GameObject* go = orcRef.Get();
    // The orc may have been destroyed on the way down; then there is no landing, sound or shake.
    if (!go) return;
    // Undoes the zero gravity set for the descent before the orc's controller takes over.
    if (auto* rb = go->GetComponent<Rigidbody2D>()) rb->SetGravityScale(kOrcLandedGravity);
    if (auto* orc = go->GetComponent<OrcController>()) orc->SetEnabled(true);
    Sound(SoundID::Fissure);
    Shake(kShakePreset);
    PooledEffect::Lend(burst, go->transform()->position(), kOrcBurstSeconds);
}
