#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;
class ParticleSystem;
class CameraRig;
class RippleEffect;
class Transform;

// Plays the showcase: the hero walks to the dummy, strikes it twice, walks off, turns and
// comes back, forever. Each blow shakes the camera, throws sparks and sends out a ripple.
class ShowcaseDirector final : public Component {
public:
    Ref<Transform> hero;
    Ref<SkeletonAnimation> heroSkeleton;
    Ref<Transform> dummy;
    Ref<ParticleSystem> sparks;
    Ref<ParticleSystem> dust;
    Ref<ParticleSystem> swordTrail;
    Ref<CameraRig> rig;
    Ref<RippleEffect> ripple;
    Ref<Transform> clouds;

    // Walking speed, units per second; where the hero stops to strike; how far he walks away.
    float walkSpeed = 2.2f;
    float strikeDistance = 1.55f;
    float farLeft = -7.f;

    void Start() override;
    void Update() override;
    void OnHit();

private:
    enum class Phase { WalkIn, Strike, WalkOut, Turn };
    void SetPhase(Phase p);
    Phase phase_ = Phase::WalkIn;
    float phaseTime_ = 0;
    int strikes_ = 0;
    float wobble_ = 0;      // dummy sway, degrees
    float wobbleSpeed_ = 0;
};
