#include "player/PlatformerAnimation2D.hpp"

#include "engine/core/GameObject.hpp"
#include "player/PlatformerMotor2D.hpp"

void PlatformerAnimation2D::Awake() { instance_ = this; }

void PlatformerAnimation2D::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void PlatformerAnimation2D::Update() {
    PlatformerMotor2D* motor = GetComponent<PlatformerMotor2D>();
    if (!motor) return;
    const Vec2 v = motor->velocity();
    if (v.x <= -0.1f) currentFacingLeft = true;
    else if (v.x >= 0.1f) currentFacingLeft = false;
    switch (motor->motorState()) {
    case MotorState::Jumping:
    case MotorState::Falling:
    case MotorState::FallingFast:
    case MotorState::Dashing:
    case MotorState::Hurting:
    case MotorState::SpecialAttack:
    case MotorState::ThrowDart:
        break;
    case MotorState::NormalAttack:
        if (!isAttackAnim) {
            if (!motor->IsGrounded()) attackAnimIndex = 0;  // the air blow
            isAttackAnim = true;
        }
        break;
    default:
        isAttackAnim = false;
        break;
    }
}
