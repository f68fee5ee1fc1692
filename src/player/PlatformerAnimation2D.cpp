/*
 * Picks the skeleton's animation each frame from the motor's state and speed, then places the
 * shadow and mirrors the root. During a jump, flags make each take-off animation start once;
 * leaving the jump clears them and the state alone decides. A spin tween and a delayed call change
 * the pose later, so both are killed when the jump ends and when the component is destroyed. The
 * motor writes the combo step here before it enters the attack state, and reads back whether a
 * blow's animation is still marked as running.
 */
#include "player/PlatformerAnimation2D.hpp"

#include <cmath>

#include "core/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerController2D.hpp"
#include "ui/TutorialManager.hpp"

namespace {
const std::string kIdle = "Idle", kRun = "Run", kJump = "Jump", kJump02 = "Jump02", kJump03 = "Jump03",
                  kDoubleJump = "DoubleJump", kSlice = "Slice", kAttack01 = "NormalAttack01",
                  kAttack02 = "NormalAttack02", kAttack03 = "NormalAttack03", kAirAttack = "JumpNormalAttack",
                  kSpecial = "SkillJumpAttack", kThrow = "SkillSumon", kDead = "Dead", kHit = "Hit", kNone;
constexpr float kJump02Delay = 0.1f;   // seconds after the take-off starts
constexpr float kFallPoseDelay = 0.3f; // real seconds after the take-off
constexpr float kFacingSpeed = 0.1f;   // units per second before he turns
}  // namespace

void PlatformerAnimation2D::Awake() { instance_ = this; }

void PlatformerAnimation2D::OnDestroy() {
    spin_.Kill();
    fallPose_.Kill();
    // Only the registered instance clears the pointer, so destroying an older one does not
    // unregister its successor.
    if (instance_.Get() == this) instance_.Reset();
}

PlatformerMotor2D* PlatformerAnimation2D::motor() const { return motor_.Get(); }

void PlatformerAnimation2D::Start() {
    motor_ = GetComponent<PlatformerMotor2D>();
    SetAnimation(0, kIdle, true);
}

void PlatformerAnimation2D::SetAnimation(int index, const std::string& anim, bool isLoop) {
    SkeletonAnimation* sk = skeletonAnimation.Get();
    if (sk && sk->state()) sk->state()->SetAnimation(index, anim, isLoop);
}

// Returns a reference, so without a valid skeleton it hands out a lasting constant and not a
// temporary.
const std::string& PlatformerAnimation2D::CurrentAnimation() const {
    SkeletonAnimation* sk = skeletonAnimation.Get();
    return sk && sk->valid() ? sk->AnimationName() : kNone;
}

// False also when there is no skeleton; the double jump starts its spin only on true.
bool PlatformerAnimation2D::SetAnimationUnlessCurrent(const std::string& anim, bool isLoop) {
    SkeletonAnimation* sk = skeletonAnimation.Get();
    if (!sk || !sk->state() || sk->AnimationName() == anim) return false;
    return sk->state()->SetAnimation(0, anim, isLoop) != nullptr;
}

bool PlatformerAnimation2D::IsAttackAnimationPlaying() const {
    const std::string& a = CurrentAnimation();
    return a == kSpecial || a == kAttack01 || a == kAttack02 || a == kAirAttack || a == kThrow;
}

bool PlatformerAnimation2D::HitPlaying() const {
    SkeletonAnimation* sk = skeletonAnimation.Get();
    if (!sk || !sk->state()) return false;
    const TrackEntryHandle e = sk->state()->GetCurrent(0);
    return e && e->animationName() == kHit && !e->isComplete();
}

// Runs when the spin ends, by which time an air attack may have begun; the check keeps the fall
// pose from cutting it off.
void PlatformerAnimation2D::SetFallUnlessAttacking() {
    if (!IsAttackAnimationPlaying()) SetAnimationUnlessCurrent(kJump03, false);
}

void PlatformerAnimation2D::Update() {
    PlatformerMotor2D* m = motor();
    if (!m) return;
    if (GameManager::IsActive() && GameManager::Instance()->isGameOver) {
        SetAnimationUnlessCurrent(kDead, false);
        return;
    }
    const MotorState state = m->motorState();
    const Vec2 v = m->velocity();
    // Recoil may carry him backwards, so a hurt hero keeps his facing. Speeds between -0.1 and 0.1
    // keep it too, so he does not turn when he stops.
    if (state != MotorState::Hurting) {
        if (v.x <= -kFacingSpeed) currentFacingLeft = true;
        else if (v.x >= kFacingSpeed) currentFacingLeft = false;
    }

    const bool falling = state == MotorState::Falling || state == MotorState::FallingFast;
    // Falling belongs to the jump only when a jump led to it. After a ledge isJumping_ is false,
    // and the other branch sets the fall pose at once.
    if (state == MotorState::Jumping || (falling && isJumping_)) {
        isJumping_ = true;
        if (m->IsAirJump() && !isPlayDoubleAnim) {
            if (TutorialManager* tutorial = TutorialManager::Running()) tutorial->isDoubleJump = true;
            isPlayDoubleAnim = true;
            if (SetAnimationUnlessCurrent(kDoubleJump, false)) {
                if (GameObject* vc = visualChild.Get()) {
                    Transform* t = vc->transform();
                    // The old spin must stop before the angle is zeroed, or the new turn would not
                    // start upright.
                    spin_.Kill();
                    t->SetLocalRotation(0);
                    const float turn = currentFacingLeft ? 360.f : -360.f;
                    Ref<PlatformerAnimation2D> self = this;
                    spin_ = Tween::LocalRotate(t, turn, kSpinSeconds).SetTarget(vc).OnComplete([self] {
                        if (PlatformerAnimation2D* a = self.Get()) a->SetFallUnlessAttacking();
                    });
                }
            }
        } else if (!m->IsAirJump() && !isPlayJumpAnim) {
            // Jump plays first with Jump02 queued behind it; the delayed call then brings Jump03,
            // unless an attack animation is playing by that time.
            isPlayJumpAnim = true;
            SetAnimationUnlessCurrent(kJump, false);
            if (SkeletonAnimation* sk = skeletonAnimation.Get(); sk && sk->state())
                sk->state()->AddAnimation(0, kJump02, false, kJump02Delay);
            fallPose_.Kill();
            Ref<PlatformerAnimation2D> self = this;
            fallPose_ = Tween::DelayedCall(kFallPoseDelay, [self] {
                PlatformerAnimation2D* a = self.Get();
                if (a && !a->IsAttackAnimationPlaying()) a->SetAnimation(0, kJump03, false);
            }, true);
        }
    } else {
        // Makes the jump animations ready for the next take-off. Killing the delayed call keeps
        // the fall pose from showing up after a landing that comes within 0.3 seconds.
        isPlayJumpAnim = isPlayDoubleAnim = isJumping_ = false;
        fallPose_.Kill();
        if (GameObject* vc = visualChild.Get(); vc && vc->transform()->localRotation() != 0) {
            spin_.Kill();
            vc->transform()->SetLocalRotation(0);
        }
        switch (state) {
        case MotorState::Falling:
        case MotorState::FallingFast: SetAnimationUnlessCurrent(kJump03, false); break;
        case MotorState::Dashing: SetAnimationUnlessCurrent(kSlice, false); break;
        case MotorState::Hurting: break;
        case MotorState::NormalAttack:
            // Starts the blow once per attack. The flag is cleared only in the default case below,
            // so it outlasts an air blow, and the motor refuses another one while he jumps or
            // falls with it set.
            if (!isAttackAnim) {
                if (m->IsGrounded()) {
                    SetAnimation(0, attackAnimIndex == 1 ? kAttack01 : attackAnimIndex == 2 ? kAttack02 : kAttack03, false);
                } else {
                    SetAnimation(0, kAirAttack, false);
                    attackAnimIndex = 0;
                }
                isAttackAnim = true;
            }
            break;
        case MotorState::SpecialAttack: SetAnimationUnlessCurrent(kSpecial, false); break;
        case MotorState::ThrowDart: SetAnimationUnlessCurrent(kThrow, false); break;
        default: {
            ParticleSystem* dust = movingDustEffect.Get();
            if (HitPlaying()) {
                // A trap's hit recoil plays out before he goes back to standing or running.
            } else if (std::sqrt(v.x * v.x + v.y * v.y) >= kFacingSpeed) {
                SetAnimationUnlessCurrent(kRun, true);
                if (dust && !dust->isPlaying()) dust->Play();
            } else {
                SetAnimationUnlessCurrent(kIdle, true);
                if (dust && dust->isPlaying()) dust->Stop();
            }
            isAttackAnim = false;
            break;
        }
        }
    }

    AjustShadow();
    if (GameObject* r = root.Get()) {
        Vec3 s = r->transform()->localScale();
        // Taking the absolute value first makes this repeatable: facing left gives a negative x
        // each frame and never flips back.
        s.x = currentFacingLeft ? -std::fabs(s.x) : std::fabs(s.x);
        r->transform()->SetLocalScale(s);
    }
}

// Full size under the soles on the ground; in the air a ray finds the terrain and the shadow
// shrinks with height. The landing dust is armed once he is more than 1 unit up and used up on
// touching ground, so lower hops raise none.
void PlatformerAnimation2D::AjustShadow() {
    GameObject* sh = shadow.Get();
    PlatformerMotor2D* m = motor();
    if (!sh || !m) return;
    const Vec3 hero = transform()->position();
    Transform* t = sh->transform();
    if (m->IsGrounded()) {
        t->SetLocalScale(Vec3{kShadowScale, kShadowScale, 0});
        t->SetPosition(Vec3{hero.x, hero.y - kFeetBelowCentre, 0});
        if (!isShowLandFx) {
            if (PlayerController2D* pc = GetComponent<PlayerController2D>()) pc->ShowLandFx();
            isShowLandFx = true;
        }
        return;
    }
    const RaycastHit2D hit = Physics2D::Raycast(Vec2{hero.x, hero.y - kFeetBelowCentre}, Vec2{0, -1},
                                                Physics2D::Infinity, terrainLayer);
    if (hit && hit.distance != 0) {
        const float d = hit.distance / 5.f;
        // At 2.5 units d is 0.5 and the divisor 2.5, giving 0.5 / 2.5 = 0.2. From 5 units on the
        // divisor stays at 4 and the scale at 0.125.
        const float s = d < 0 ? kShadowScale : kShadowScale / (std::fmin(d, 1.f) * 3.f + 1.f);
        t->SetLocalScale(Vec3{s, s, 0});
        t->SetPosition(Vec3{hero.x, hit.point.y + kShadowAboveGround, 0});
        if (hit.distance > 1) isShowLandFx = false;
    } else {
        // Nothing below, or a ray that starts right at the terrain: the shadow is hidden by its
        // scale.
        t->SetLocalScale(Vec3{0, 0, 0});
    }
}
