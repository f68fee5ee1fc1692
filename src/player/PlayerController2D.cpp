/*
 * Turns button presses into requests to the motor and gives the attacks their effect in the world.
 * A press ends in a call such as Dash, Jump or NormalAttack; the OnBegin methods then switch a
 * weapon's collider on for a moment or launch a star. The motor and the animation are found
 * through cached references that several methods fill on demand, so presses work before Start has
 * run. Start still has to look up the animation before it applies the skin. Delayed callbacks hold
 * a Ref and test it, because the object may be gone when they run.
 */
#include "player/PlayerController2D.hpp"

#include "core/GameSettings.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerHPController.hpp"
#include "player/ZorvanShadowController.hpp"
#include "player/ZorvanSkins.hpp"
#include "services/SoundManager.hpp"
#include "ui/TutorialManager.hpp"

namespace {
void Play(SoundID id) {
    if (SoundManager::IsActive()) SoundManager::Instance()->PlaySound(id, SoundType::Replace);
}
// Returns a copy of the named prefab, or an empty one when the manager has none, so users of the
// result test valid() before they make an object from it.
Prefab Fetch(const char* name) {
    const Prefab* p = PrefabsManager::Instance()->GetPrefabs(name);
    return p ? *p : Prefab{};
}
constexpr float kKnockBackDistance = 0.5f, kKnockBackPower = 0.5f, kKnockBackSeconds = 0.3f;
}  // namespace

namespace {
// Made while the level loads: the dust of a jump and of a landing (one of each, reused) and the
// stars in flight (a few thrown in a row).
constexpr int kStarsInFlight = 3;
void PlanHero(const Scene& scene, PrefabReserve&) {
    if (PrefabsManager::CountIn<PlayerController2D>(scene) == 0) return;
    PrefabsManager::Reserve("FX_Jump", 1);
    PrefabsManager::Reserve("FX_Land", 1);
    PrefabsManager::Reserve("FX_Throw", kStarsInFlight);
    RecycledStorage<ZorvanShadowController>::Reserve(kStarsInFlight);
}
// The value itself is not needed: initialising this constant is what registers the planner, at
// static initialisation and so without a call from elsewhere.
const bool kPlanned = PrefabReserve::AddPlanner(PlanHero);
}  // namespace

void PlayerController2D::Awake() { instance_ = this; }

// Looked up on first use too: buttons may be pressed before the first frame.
PlatformerMotor2D* PlayerController2D::motor() const {
    if (!motor_.Get()) motor_ = GetComponent<PlatformerMotor2D>();
    return motor_.Get();
}

// The instance is cleared only if it is still this one. If another controller has already run
// Awake, it has taken the place and must keep it.
void PlayerController2D::OnDestroy() {
    knockBack_.Kill();
    weaponTween.Kill();
    weaponLastTween.Kill();
    if (instance_.Get() == this) instance_.Reset();
}

void PlayerController2D::Start() {
    motor_ = GetComponent<PlatformerMotor2D>();
    animation_ = GetComponent<PlatformerAnimation2D>();
    hpController_ = GetComponent<PlayerHPController>();
    jumpFxPref = Fetch("FX_Jump");
    landFxPref = Fetch("FX_Land");
    throwPref = Fetch("FX_Throw");
    // Must come after animation_ is set: SetSkinInfo reads the cached reference without looking it
    // up, and would leave the skeleton's skin as it was.
    SetSkinInfo();
}

void PlayerController2D::SetSkinInfo() {
    const ZorvanSkins& asset = skins ? *skins : ZorvanSkins::Default();
    const int32_t index = UserData::Instance()->selectedCharacter;
    PlatformerAnimation2D* anim = animation_.Get();
    if (SkeletonAnimation* sk = anim ? anim->skeletonAnimation.Get() : nullptr) {
        // A negative index, or one past the end of the list, shows the first skin: with 3 skins,
        // index 3 gives 0. The list may also be empty, so it is tested before the element is read,
        // and Idle starts only if the skeleton could be initialised.
        const size_t i = index >= 0 && size_t(index) < asset.skins.size() ? size_t(index) : 0;
        if (!asset.skins.empty() && sk->Initialize(asset.skins[i])) sk->state()->SetAnimation(0, "Idle", true);
    }
    const SkinAttribute a = asset.GetSkinAttribute(index);
    normalAttackDame = a.normal;
    specialAttackDame = a.special;
    throwAttackDame = a.throwing;
    critialPercent = a.crit;
}

void PlayerController2D::Update() {
    // Both flags last from the press that set them until the next Update, so whoever reads them
    // has to do it within that span.
    isDoubleTapLeft = false;
    isDoubleTapRight = false;
    PlatformerMotor2D* m = motor();
    if (m && m->normalizedXMovement != 0 && !m->IsInAir()) {
        // The timer runs only while he walks on the ground, and keeps its value when he stops or
        // jumps. It begins at 0, so the first walking frame sounds at once; after that a step
        // follows each 0.3 s of walking at the default duration.
        footStepTimer -= Time::deltaTime();
        if (footStepTimer <= 0) {
            Play(SoundID::FootStep);
            footStepTimer = footStepDuration;
        }
    }
}

void PlayerController2D::OnButtonLeft() {
    if (TutorialManager* t = TutorialManager::Running()) t->isPressLeft = true;
    const float now = static_cast<float>(Time::time());
    // With doubleTapTime 0.25, presses at 1.0 and 1.2 make a double tap, since 1.2 is below 1.25.
    // The time is stored after a double tap too, so a third press at 1.4 dashes again. The right
    // button keeps a time of its own, so left followed by right is never taken for a pair.
    if (now < leftTapTime + doubleTapTime) isDoubleTapLeft = true;
    leftTapTime = now;
    PlatformerMotor2D* m = motor();
    if (!m) return;
    if (isDoubleTapLeft) {
        m->Dash(Vec2{-1, 0});
        if (TutorialManager* t = TutorialManager::Running()) t->isPressDash = true;
    }
    m->normalizedXMovement = -1;
}

void PlayerController2D::OnButtonRight() {
    if (TutorialManager* t = TutorialManager::Running()) t->isPressRight = true;
    const float now = static_cast<float>(Time::time());
    if (now < rightTapTime + doubleTapTime) isDoubleTapRight = true;
    rightTapTime = now;
    PlatformerMotor2D* m = motor();
    if (!m) return;
    if (isDoubleTapRight) {
        m->Dash(Vec2{1, 0});
        if (TutorialManager* t = TutorialManager::Running()) t->isPressDash = true;
    }
    m->normalizedXMovement = 1;
}

void PlayerController2D::OnButtonLeftRelease() { StopMoving(); }
void PlayerController2D::OnButtonRightRelease() { StopMoving(); }

void PlayerController2D::StopMoving() {
    if (PlatformerMotor2D* m = motor()) m->normalizedXMovement = 0;
}

void PlayerController2D::OnButtonJump() {
    isJumpHeld = true;
    if (PlatformerMotor2D* m = motor()) {
        // Asked before Jump, so that the answer describes the moment of the press: dust belongs to
        // a take-off from the ground, and a press in the air shows none.
        if (m->IsGrounded()) ShowJumpFx();
        if (TutorialManager* t = TutorialManager::Running()) t->isPressJump = true;
        m->Jump();
    }
    Play(SoundID::Jump);
}

void PlayerController2D::OnButtonJumpRelease() {
    isJumpHeld = false;
    // A tap is a short hop: letting go ends the extra height.
    if (PlatformerMotor2D* m = motor(); m && GameSettings::ResponsiveControls()) m->SetJumpingHeld(false);
}

// The three attack buttons only pass the request on. No hit window opens and no star appears here;
// that happens in the OnBegin methods.
void PlayerController2D::OnButtonAttackDown() {
    if (PlatformerMotor2D* m = PlatformerMotor2D::Instance()) m->NormalAttack();
}
void PlayerController2D::OnButtonFireDown() {
    if (PlatformerMotor2D* m = PlatformerMotor2D::Instance()) m->ThrowAttack();
}
void PlayerController2D::OnButtonSkillDown() {
    if (PlatformerMotor2D* m = PlatformerMotor2D::Instance()) m->SpecialAttack();
}

// Rolls anew on each call, so ask once per hit and keep the answer. With critialPercent at 15, a
// roll of 14 is critical and a roll of 15 is not.
bool PlayerController2D::IsAttackCritical() const { return Random::Range(0, 100) < critialPercent; }

void PlayerController2D::Bouncing() {
    if (PlatformerMotor2D* m = motor()) m->ForceJump();
}

// Without an animation component he counts as facing right. The lookup may fill the cache from
// this const method because animation_ is mutable.
bool PlayerController2D::FacingLeft() const {
    if (!animation_.Get()) animation_ = GetComponent<PlatformerAnimation2D>();
    const PlatformerAnimation2D* a = animation_.Get();
    return a && a->currentFacingLeft;
}

void PlayerController2D::KnockBack() {
    // Mirrored means facing left: the hop goes the other way from where he looks.
    const Vec3 p = transform()->position();
    const float dir = FacingLeft() ? 1.f : -1.f;
    // Never into a wall: the hop ends where his collider would first touch one.
    float distance = kKnockBackDistance;
    if (PlatformerMotor2D* m = motor()) distance = m->FreeDistance(Vec2{dir, 0}, kKnockBackDistance);
    // Facing right at x 10 with 0.2 units free behind him, dir is -1 and the hop ends at 9.8
    // instead of 9.5.
    const Vec3 end{p.x + dir * distance, p.y, p.z};
    // An earlier hop is ended first, otherwise two tweens would move the same transform towards
    // different ends.
    knockBack_.Kill();
    knockBack_ = Tween::Jump(transform(), end, kKnockBackPower, 1, kKnockBackSeconds).SetTarget(gameObject());
}

// Switches the collider on and schedules its switching off after kHitWindow. Killing the handle
// first cancels the pending close of an earlier window: opened at 0 and again at 0.15, the
// collider closes at 0.35 and not at 0.2. A null collider leaves the handle as it is.
void PlayerController2D::OpenWindow(GameObject* collider, TweenHandle& handle) {
    if (!collider) return;
    handle.Kill();
    collider->SetActive(true);
    Ref<GameObject> ref = collider;
    handle = Tween::DelayedCall(kHitWindow, [ref] {
        if (GameObject* g = ref.Get()) g->SetActive(false);
    }, true);
}

void PlayerController2D::OnBeginNormalAttack() {
    ++normalAttackWindows;
    if (!animation_.Get()) animation_ = GetComponent<PlatformerAnimation2D>();
    const PlatformerAnimation2D* a = animation_.Get();
    // Attack index 3 uses the second collider. Each of the two has its own handle, so opening one
    // does not cancel the closing of the other. Without an animation component the ordinary
    // collider is used.
    if (a && a->attackAnimIndex == 3) OpenWindow(weaponLastCollision.Get(), weaponLastTween);
    else OpenWindow(weaponCollision.Get(), weaponTween);
}

void PlayerController2D::OnBeginSpecialAttack() {
    ++specialAttackWindows;
    TweenHandle handle;
    OpenWindow(specialCollision.Get(), handle);
}

void PlayerController2D::OnBeginThrow(bool isRight) {
    ++throwsSpawned;
    lastThrowRight = isRight;
    if (!throwPref.valid()) return;
    GameObject* star = ObjectPool::Instance()->GetObject(throwPref);
    if (!star) return;
    const Vec3 p = transform()->position();
    // Position and rotation are written for every throw, so nothing is left over from an earlier
    // use of a pooled star. From x 4 a throw to the right starts at 6.5, one to the left at 1.5.
    star->transform()->SetPosition(Vec3{p.x + (isRight ? kThrowAhead : -kThrowAhead), p.y, 0});
    star->transform()->SetRotation(0);
    star->AddComponent<ZorvanShadowController>()->isRight = isRight;
}

// Keeps one object per slot: the first call makes it, later calls move it and switch it on again.
// Returns null if the slot is empty and there is no prefab to fill it from.
GameObject* PlayerController2D::ShowFx(Ref<GameObject>& slot, const Prefab& prefab, float dx) {
    GameObject* fx = slot.Get();
    if (!fx) {
        if (!prefab.valid()) return nullptr;
        fx = PrefabReserve::InstantiateReserved(prefab);
        slot = fx;
    }
    fx->SetActive(true);
    const Vec3 p = transform()->position();
    fx->transform()->SetPosition(Vec3{p.x + dx, p.y - kFxBelowCentre, 0});
    Vec3 s = fx->transform()->localScale();
    // The sign mirrors the dust with the hero. The width is set outright and not multiplied by -1,
    // so reusing the object cannot flip it back; height and depth keep the prefab's scale.
    s.x = FacingLeft() ? -kFxScale : kFxScale;
    fx->transform()->SetLocalScale(s);
    Ref<GameObject> ref = fx;
    Tween::DelayedCall(kFxSeconds, [ref] {
        if (GameObject* g = ref.Get()) g->SetActive(false);
    }, true).SetTarget(fx);
    return fx;
}

void PlayerController2D::ShowJumpFx() { ShowFx(jumpFx, jumpFxPref, 0); }

// Shifts the dust behind him: landing at x 10 while facing left puts it at 10.5, facing right at
// 9.5.
void PlayerController2D::ShowLandFx() { ShowFx(landFx, landFxPref, FacingLeft() ? kLandFxShift : -kLandFxShift); }
