// The Taurus's four special attacks and the launching of their projectiles.
#include <cmath>
#include <limits>

#include "enemies/taurus/TaurusController.hpp"
#include "enemies/taurus/TaurusEarthSplit.hpp"
#include "enemies/taurus/TaurusFireball.hpp"
#include "enemies/taurus/TaurusSpike.hpp"
#include "enemies/taurus/TaurusWeapon.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/BoneFollower.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "services/SoundManager.hpp"

namespace {
// The first shot of a special comes on its first frame.
constexpr double kLongAgo = -std::numeric_limits<double>::infinity();

// A shadow that follows its bone would rise with the leap, so Charge turns the follower off and
// moves the shadow itself until landing.
void SetShadowFollowing(Transform* shadow, bool following) {
    if (!shadow) return;
    if (auto* f = shadow->gameObject()->GetComponent<BoneFollower>()) f->SetEnabled(following);
}
}  // namespace

// Leap to one side of the arena, then slash across it.
void TaurusController::Charge() {
    const float x = transform()->localPosition().x;
    // Half of the negated left bound, not half of the left bound.
    if (x <= (0 - boundLeft) * 0.5f) chargeRight_ = true;
    else if (x >= boundRight * 0.5f) chargeRight_ = false;
    else chargeRight_ = Random::Range(0, 2) == 1;
    Transform* shadow = taurusShadow.Get();
    // The shadow's height is read before take-off and kept for the whole leap; without a shadow
    // the boss's own height stands in.
    shadowY_ = shadow ? shadow->position().y : transform()->position().y;
    SetShadowFollowing(shadow, false);
    Face(chargeRight_);
    PlayStateAnim(anim_jump, false);
    Sound(SoundID::TaurusAngy2);
    // The jump clip's length times three waits: before the leap, after landing and during the
    // slash's wind-up. With a length of 0.5 s the leap starts at 0.7 s and lands at 1.9, the boss
    // turns at 2.4, runs from 3.2 and finishes at 4.7.
    const float length = GetCurrentAnimTime();
    chargeStartY_ = transform()->position().y;
    chargeStage_ = 0;
    const float landX = chargeRight_ ? boundRight : boundLeft;
    TweenHandle leap = Tween::Jump(transform(), Vec3{landX, chargeStartY_, 0}, kChargeJumpPower, 1, kChargeJumpSeconds)
                           .SetEase(Ease::InSine)
                           .OnUpdate([this] {
                               const float done = leap_.ElapsedPercentage();
                               // The update runs throughout the leap, so chargeStage_ lets each
                               // animation start once: the flying loop at the first update, the
                               // falling loop past half way, the landing past 90%.
                               if (chargeStage_ == 0) {
                                   AddStateAnim(anim_jumpFly, true, 0);
                                   chargeStage_ = 1;
                               }
                               if (chargeStage_ == 1 && done > 0.5f) {
                                   AddStateAnim(anim_landFly, true, 0);
                                   chargeStage_ = 2;
                               }
                               if (chargeStage_ == 2 && done > 0.9f) {
                                   PlayStateAnim(anim_land, false);
                                   chargeStage_ = 3;
                               }
                               if (Transform* s = taurusShadow.Get())
                                   s->SetPosition(Vec3{transform()->position().x, shadowY_, s->position().z});
                           });
    leap_ = leap;
    // The run ends at the bound opposite the landing: a leap to boundRight is followed by a slash
    // to boundLeft, which is why the boss turns round before the wind-up.
    const float runX = chargeRight_ ? boundLeft : boundRight;
    special = Tween::NewSequence()
                  .AppendInterval(length + kChargeLandPad)
                  .Append(leap)
                  .AppendCallback([this] { SetShadowFollowing(taurusShadow.Get(), true); })
                  .AppendInterval(length)
                  .AppendCallback([this] {
                      Face(!chargeRight_);
                      PlayStateAnim(anim_skillSlice1, false);
                  })
                  .AppendInterval(length + kChargeSlicePad)
                  .AppendCallback([this] {
                      // The weapon hurts only during the run, not during the leap or the wind-up;
                      // completion switches it off before the state changes.
                      SetWeaponAttack(true);
                      AddStateAnim(anim_skillSlice2, true, 0);
                  })
                  .Append(Tween::LocalMove(transform(), Vec3{runX, chargeStartY_, 0}, kChargeRunSeconds))
                  .SetTarget(this)
                  .OnComplete([this] {
                      SetWeaponAttack(false);
                      ChangeState(TaurusState::Idle);
                  });
}

// Fireballs rain on where the hero stands, one per 1 / bossSpeed seconds for 5 s.
void TaurusController::Fireball() {
    if (Transform* hero = player.Get()) Face(hero->position().x > transform()->position().x);
    PlayStateAnim(anim_skillFireball, true);
    Sound(SoundID::TaurusAngy1);
    if (GameObject* fx = weaponFireballFx.Get()) fx->SetActive(true);
    lastShot_ = kLongAgo;
    special = Tween::NewSequence()
                  .AppendInterval(kFireballSeconds)
                  .SetTarget(this)
                  .OnUpdate([this] {
                      // A bossSpeed of 2 gives one ball every 0.5 s. The clock restarts from the
                      // current frame, not from the moment the shot fell due, so frame delays add
                      // up and the rain can be slightly sparser than the exact rate.
                      if (Time::time() - lastShot_ > 1.0 / double(bossSpeed)) {
                          lastShot_ = Time::time();
                          SpawnFireball();
                      }
                  })
                  .OnComplete([this] {
                      ChangeState(TaurusState::Idle);
                      if (GameObject* fx = weaponFireballFx.Get()) fx->SetActive(false);
                  });
}

void TaurusController::SpawnFireball() {
    Transform* hero = player.Get();
    // A skipped shot has already reset the clock, and the special still runs its full time.
    if (!fireballPref || !hero) return;
    GameObject* ball = Instantiate(*fireballPref);
    auto* f = ball->AddComponent<TaurusFireball>();
    f->player = hero;
    // The hero's x is taken once, at launch, so he can walk out from under the ball. The height
    // comes from the boss: standing at -3.3, it gives a landing height of -4.3, even if the hero
    // is in the air.
    f->destination = {hero->position().x, transform()->position().y - kFireballBelow};
}

namespace {
// Made while the level loads: the ground splits of a smash (one lives through the next) and the
// spikes of a volley, for each bull of the level.
constexpr int kSplits = 2;
// Each controller found asks for 2 splits and 4 spikes, one spike more than a volley launches. An
// unset prefab is skipped, but the component storage is reserved all the same.
void PlanTaurus(const Scene& scene, PrefabReserve& reserve) {
    scene.ForEachObject([&](GameObject* go) {
        if (const TaurusController* t = go->GetComponent<TaurusController>()) {
            if (t->earthSplitPref) reserve.Reserve(*t->earthSplitPref, kSplits);
            if (t->spikePref) reserve.Reserve(*t->spikePref, TaurusController::kSpikeCount + 1);
            RecycledStorage<TaurusEarthSplit>::Reserve(kSplits);
            RecycledStorage<TaurusSpike>::Reserve(TaurusController::kSpikeCount + 1);
        }
        return false;
    });
}
// The variable exists for its initialiser, which registers the planner during static
// initialisation.
const bool kPlanned = PrefabReserve::AddPlanner(PlanTaurus);
}  // namespace

// A weapon strike that splits the ground in front of the boss.
void TaurusController::Smash() {
    if (Transform* hero = player.Get()) Face(hero->position().x > transform()->position().x);
    PlayStateAnim(anim_skillCut, true);
    const float length = GetCurrentAnimTime();
    // The blow and the end of the special are separate tweens, held in attack and special, so
    // stopping a smash half way means stopping both. With a clip of 1.5 s the ground splits at 1.2
    // s and the boss idles at 1.5.
    attack = Tween::DelayedCall(kSmashHitAt * length, [this] { SplitTheEarth(); }, true).SetTarget(this);
    special = Tween::NewSequence().AppendInterval(length).SetTarget(this).OnComplete([this] {
        ChangeState(TaurusState::Idle);
        SetWeaponAttack(false);
    });
}

void TaurusController::SplitTheEarth() {
    // Comes before the prefab check, so the weapon strikes even when there is no split to spawn.
    SetWeaponAttack(true);
    Sound(SoundID::Attack);
    if (!earthSplitPref) return;
    const Vec3 b = transform()->position();
    // From (0, -3.3) facing left, the split appears at (-6.3, -4.9).
    const float x = b.x + (FacingRight() ? kSplitAhead : -kSplitAhead);
    GameObject* split = PrefabReserve::InstantiateReserved(*earthSplitPref, Vec3{x, b.y - kSplitBelow, 0});
    split->AddComponent<TaurusEarthSplit>()->player = player;
    float life = 0;
    if (auto* anim = split->GetComponent<SkeletonAnimation>()) {
        if (Skeleton* sk = anim->skeleton()) sk->flipX = FacingRight();
        // The split lasts for one run of its current animation: a 2 s clip at time scale 2 gives 1
        // s. Without a current animation life stays 0.
        if (AnimationState* s = anim->state())
            if (TrackEntryHandle e = s->GetCurrent(0)) life = e->duration() / s->timeScale;
    }
    PrefabReserve::DestroyReserved(split, life);
}

// Three rock spikes rise, hover and fly at the hero one after the other.
void TaurusController::Spike() {
    if (Transform* hero = player.Get()) Face(hero->position().x > transform()->position().x);
    PlayStateAnim(anim_spike, true);
    Sound(SoundID::TaurusAngy1);
    // Stored once, so all three spikes line up around the same point even if the boss is moved
    // during the volley.
    spikeOrigin_ = transform()->position().xy();
    spikesLeft_ = kSpikeCount;
    lastShot_ = kLongAgo;
    special = Tween::NewSequence()
                  .AppendInterval(kSpikeSeconds)
                  .SetTarget(this)
                  .OnUpdate([this] {
                      if (Time::time() - lastShot_ > double(kSpikeEvery)) {
                          lastShot_ = Time::time();
                          // The launches come at about 0, 1 and 2 s; the rest of the 6 s leaves
                          // the spikes time to hover and fly before the boss idles.
                          if (spikesLeft_ > 0) LaunchSpike();
                      }
                  })
                  .OnComplete([this] { ChangeState(TaurusState::Idle); });
}

void TaurusController::LaunchSpike() {
    --spikesLeft_;
    // Counted down first, so c is 2, 1, 0 over the volley.
    const float c = float(spikesLeft_);
    if (!spikePref) return;
    GameObject* go = PrefabReserve::InstantiateReserved(*spikePref, transform()->position());
    auto* spike = go->AddComponent<TaurusSpike>();
    spike->player = player;
    spike->owner = this;
    const bool right = FacingRight();
    if (auto* sprite = go->GetComponentInChildren<SpriteRenderer>()) sprite->flipX = right;
    // Facing right from x = 0, the spikes rest at 0.6, -0.2 and -1, and each first swings out to
    // -3, because the 0.8 * c terms cancel in swingX. Facing left mirrors this.
    const float restX = right ? spikeOrigin_.x + 0.8f * c - 1 : spikeOrigin_.x - 0.8f * c + 1;
    const float swingX = right ? restX - 2 - 0.8f * c : restX + 2 + 0.8f * c;
    // Hovers of 1.5, 1 and 0.5 s against launches 1 s apart make the spikes fly off about half a
    // second after one another.
    spike->Rise(spikeOrigin_.y + 5, swingX, restX, 0.5f * c + 0.5f);
}
