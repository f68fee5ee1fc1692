// The Necro's special attacks: the homing skull, the life drain and the summoning.
#include <algorithm>

#include "enemies/boss/BossParts.hpp"
#include "enemies/necro/NecroController.hpp"
#include "enemies/necro/NecroHand.hpp"
#include "enemies/necro/NecroSkull.hpp"
#include "enemies/skeleton/SkeletonController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/skeleton/AnimationState.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "services/SoundManager.hpp"

namespace {
void SetActive(const Ref<GameObject>& go, bool on) {
    // Does nothing when the object is gone.
    if (GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

// ---- skull ---------------------------------------------------------------------------------

void NecroController::Skull() {
    // The side to face; the boss backs away to the opposite edge, so it looks across its range
    // when the skull is released.
    const bool right = Random::Range(0, 2) == 1;
    // Must be worked out before Face, as it compares with the old facing.
    PlayStateAnim(right != FacingRight() ? anim_come : anim_go, true);
    Face(right);
    const Vec3 p = transform()->position();
    skullStartY_ = p.y;
    // Unless the skull hits, this runs for 1 + 2 + 5 + 1 + 0.5 = 9.5 seconds: rise, conjure,
    // flight, fade and return. A hit kills the sequence from NecroSkull.
    special = Tween::NewSequence()
                  .Append(Tween::Move(transform(), Vec3{right ? boundLeft : boundRight, p.y + kSkullRise, 0},
                                      kSkullMoveSeconds)
                              .SetEase(Ease::Linear))
                  .AppendCallback([this] {
                      PlayStateAnim(anim_skull, false);
                      Sound(SoundID::NecroAttack2);
                      SetActive(summonSkullFx, true);
                  })
                  .AppendInterval(kSkullConjure)
                  .AppendCallback([this] { ReleaseSkull(); })
                  .AppendInterval(kSkullFlight)
                  .AppendCallback([this] {
                      if (AnimationState* st = animState()) st->SetAnimation(1, anim_skullFading, false);
                  })
                  .AppendInterval(kSkullFade)
                  .AppendCallback([this] {
                      if (AnimationState* st = animState()) st->ClearTrack(1);
                      PlayStateAnim(anim_go, true);
                      ResetSkull();
                  })
                  .Append(Tween::MoveY(transform(), skullStartY_, kSkullReturn).SetEase(Ease::Linear))
                  .AppendCallback([this] { ChangeState(NecroState::Idle); })
                  .SetTarget(this);
}

void NecroController::ReleaseSkull() {
    // Track 1 runs beside the body loop on track 0, so the two can be changed and cleared
    // separately.
    if (AnimationState* st = animState()) st->SetAnimation(1, anim_skullStandalon, true);
    PlayStateAnim(anim_releaseSkull, true);
    Sound(SoundID::Whoosh4);
    SetActive(summonSkullFx, false);
    GameObject* s = skull.Get();
    // A skull that already has its flight component is left alone, so a second one can never be
    // added.
    if (!s || s->GetComponent<NecroSkull>()) return;
    auto* flight = s->AddComponent<NecroSkull>();
    // Given here so that NecroSkull::Start need not search for the boss and the hero.
    flight->parent = transform();
    flight->player = player;
    // The skull now moves on its own instead of riding its bone.
    if (auto* follower = s->GetComponent<BoneFollower>()) follower->SetEnabled(false);
}

// Called at the end of the flight and by NecroSkull on a hit. It also works when the skull never
// flew, since each step checks for what it undoes.
void NecroController::ResetSkull() {
    SetActive(flyingSkullFx, false);
    GameObject* s = skull.Get();
    if (!s) return;
    if (auto* follower = s->GetComponent<BoneFollower>()) follower->SetEnabled(true);
    // The follower does not restore rotation, as the builder turned that off, so the turn and the
    // mirroring made in flight have to be cleared by hand.
    s->transform()->SetLocalRotation(0);
    s->transform()->SetLocalScale(Vec3{1, 1, 1});
    if (auto* flight = s->GetComponent<NecroSkull>()) Destroy(flight);
}

// ---- life drain ----------------------------------------------------------------------------

void NecroController::HoldHero() {
    Transform* hero = player.Get();
    Transform* h = necroHand.Get();
    if (!hero || !h) return;
    const Vec3 at = h->position();
    // A hero with a body is moved through it, so that physics and the drawn position agree.
    // Without one the transform moves and keeps its own z.
    if (auto* body = hero->gameObject()->GetComponent<Rigidbody2D>()) body->SetPosition(at.xy());
    else hero->SetPosition(Vec3{at.x, at.y, hero->position().z});
}

void NecroController::StealBlood() {
    // NecroHand catches the hero only in the Grab state. Entering it starts nothing, so the
    // sequence built below stays in charge.
    ChangeState(NecroState::Grab);
    Sound(SoundID::NecroAttack2);
    auto getColor = [this] { return skeleton() ? skeleton()->color : Color::White(); };
    auto setColor = [this](Color c) { if (Skeleton* sk = skeleton()) sk->color = c; };
    special = Tween::NewSequence();
    // All attempts are chained in advance into one sequence, so a miss simply runs on into the
    // next and a catch cancels the rest by killing special.
    for (int attempt = 0; attempt < kDrainAttempts; ++attempt) {
        Sequence one = Tween::NewSequence();
        one.Append(Tween::Fade(getColor, setColor, 0, kDrainFade))
            .AppendCallback([this] {
                // The jump happens while the boss is fully transparent. With the hero at (10, 3)
                // it lands at x 12.5 or 7.5 and y 2, turned towards him. With no hero it reappears
                // where it was.
                const Transform* hero = player.Get();
                if (!hero) return;
                const bool right = Random::Range(0, 2) == 1;
                const Vec3 h = hero->position();
                const float x = right ? h.x + kDrainSide : h.x - kDrainSide;
                transform()->SetPosition(Vec3{x, h.y - kDrainBelow, 0});
                Face(h.x > x);
            })
            .Append(Tween::Fade(getColor, setColor, baseTint_.a, kDrainFade))
            .AppendCallback([this] {
                PlayStateAnim(anim_stealGrab, false);
                Sound(SoundID::AttackImpact1);
                SetHandGrab(true);
                Tween::DelayedCall(kDrainGrabOpen, [this] { SetHandGrab(false); }, true).SetTarget(this);
            })
            .AppendInterval(kDrainHold)
            .AppendCallback([this, attempt] { DrainAttemptEnds(attempt); });
        special.Append(one);
    }
    // Runs for as long as the sequence does, pulling the hero back to the hand on every update
    // after the catch.
    special.OnUpdate([this] {
               if (!isPlayerGrabed) return;
               if (OnPlayerGrabed) OnPlayerGrabed();
               HoldHero();
           })
        .SetTarget(this);
}

void NecroController::DrainAttemptEnds(int attempt) {
    // After a miss only the last attempt has to change state, because the others are followed by
    // the next one in the sequence.
    if (!isPlayerGrabed) {
        PlayStateAnim(anim_stealfail, false);
        Tween::DelayedCall(GetCurrentAnimTime(), [this] { SetHandGrab(false); }, true).SetTarget(this);
        if (attempt == kDrainAttempts - 1) ChangeState(NecroState::Idle);
        return;
    }
    // Cancels the remaining attempts and also the update that held the hero to the hand.
    special.Kill();
    SetHandGrab(false);
    PlayStateAnim(anim_stealSuccess, false);
    DamagePlayer(kDrainDamage);
    // A drain may lift it above its full HP: it keeps what it took.
    currentHP += float(kDrainHeal);
    SetActive(bloodInFx, true);
    // Captured as a Ref, so the later call notices if the effect has already gone.
    Ref<GameObject> blood;
    if (const Transform* hero = player.Get(); hero && bloodOutFx) blood = Instantiate(*bloodOutFx, hero->position());
    Tween::DelayedCall(kDrainFxSeconds, [this, blood] {
        SetActive(bloodInFx, false);
        if (GameObject* b = blood.Get()) Destroy(b);
    }, true).SetTarget(this);
    // The grabbed flag outlives the hold by this second, and listeners hear of the release only at
    // its end.
    Tween::DelayedCall(kDrainRecover, [this] {
        ChangeState(NecroState::Idle);
        isPlayerGrabed = false;
        if (OnPlayerFree) OnPlayerFree();
    }, true).SetTarget(this);
}

// ---- summon --------------------------------------------------------------------------------

void NecroController::Summon() {
    PlayStateAnim(anim_summon, false);
    Sound(SoundID::NecroAttack);
    const Vec3 p = transform()->position();
    // Handed back on the pool's clock: a Necro killed mid-summon leaves no glow behind.
    PooledEffect::Lend(summonSkeFx, p, kSummonFx);
    // One ray below the boss gives the height for all three skeletons. If it meets no terrain
    // within 30 units, they appear at the boss's own height.
    const RaycastHit2D hit = Physics2D::Raycast(p.xy(), Vec2{0, -1}, kSummonRay, terrainMask);
    const float ground = hit ? hit.point.y : p.y;
    // Started at 0, 0.3 and 0.6 seconds, separately from special, so the boss may already be idle
    // or moving while they rise.
    for (int k = 0; k < kSummonCount; ++k)
        Tween::DelayedCall(float(k) * kSummonEvery, [this, ground] { RaiseSkeleton(ground); }, true).SetTarget(this);
    // Waits for the length of the summoning animation started above, not for the skeletons.
    special = Tween::NewSequence()
                  .AppendInterval(GetCurrentAnimTime())
                  .AppendCallback([this] { ChangeState(NecroState::Idle); })
                  .SetTarget(this);
}

void NecroController::RaiseSkeleton(float groundY) {
    // Measured from where the boss is at this moment, with whole offsets from -5 to 4; the added 1
    // makes 4 reachable.
    const float x = transform()->position().x + float(Random::Range(kSummonLeft, kSummonRight + 1));
    const Vec3 at{x, groundY, 0};
    PooledEffect::Lend(summonSkeGroundFx, at, kSummonGroundFx);
    // The spot is captured, so the skeleton comes up at its ground effect even if the boss has
    // moved on.
    Tween::DelayedCall(kSummonRise, [this, at] {
        if (!skeletonPref) return;
        GameObject* go = Instantiate(*skeletonPref, at);
        if (auto* ske = go->GetComponent<SkeletonController>()) {
            // The skeleton patrols with the boss's reaches, which must be set before its bounds
            // are calculated.
            ske->distanceLeft = distanceLeft;
            ske->distanceRight = distanceRight;
            ske->CalculateBound();
        }
        // Drops skeletons that are gone, so the list does not keep growing from one summoning to
        // the next.
        std::erase_if(summons_, [](const Ref<GameObject>& s) { return !s.Get(); });
        summons_.push_back(go);
    }, true).SetTarget(this);
}
