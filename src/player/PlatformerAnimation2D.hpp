#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"

class GameObject;
class ParticleSystem;
class PlatformerMotor2D;
class SkeletonAnimation;

// Plays the hero's skeleton from the motor's state every frame, mirrors him to his facing,
// spins him through the double jump, keeps his ground shadow under him and raises the landing
// dust. Also records the combo step of the current blow for the motor and the enemies.
class PlatformerAnimation2D : public Component {
public:
    static PlatformerAnimation2D* Instance() { return instance_.Get(); }

    Ref<GameObject> visualChild;  // spun during the double jump
    Ref<GameObject> root;         // mirrored for facing
    Ref<SkeletonAnimation> skeletonAnimation;
    Ref<ParticleSystem> movingDustEffect;  // optional
    Ref<GameObject> shadow;                // optional
    uint32_t terrainLayer = 0;

    bool currentFacingLeft = false;
    bool isGameOver = false;
    bool isPlayJumpAnim = false, isPlayDoubleAnim = false;
    int32_t attackAnimIndex = 1;
    bool isAttackAnim = false;
    bool isShowLandFx = false;

    // Shadow tuning, units: below the hero's centre to his soles; raised over the hit point.
    static constexpr float kFeetBelowCentre = 1.3f;
    static constexpr float kShadowAboveGround = 0.3f;
    static constexpr float kShadowScale = 0.5f;
    static constexpr float kSpinSeconds = 0.5f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void SetAnimation(int index, const std::string& anim, bool isLoop);
    // Sets `anim` on track 0 when another animation plays there; true when it changed.
    bool SetAnimationUnlessCurrent(const std::string& anim, bool isLoop);
    const std::string& CurrentAnimation() const;
    void PlayDieAnim() { isGameOver = true; }
    void AjustShadow();

private:
    bool IsAttackAnimationPlaying() const;
    bool HitPlaying() const;
    void SetFallUnlessAttacking();
    PlatformerMotor2D* motor() const;
    Ref<PlatformerMotor2D> motor_;
    bool isJumping_ = false;
    TweenHandle spin_, fallPose_;
    static inline Ref<PlatformerAnimation2D> instance_;
};
