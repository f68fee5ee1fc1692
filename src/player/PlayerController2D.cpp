#include "player/PlayerController2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "services/SoundManager.hpp"

void PlayerController2D::Awake() { instance_ = this; }

void PlayerController2D::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

PlatformerMotor2D* PlayerController2D::motor() const { return GetComponent<PlatformerMotor2D>(); }

void PlayerController2D::Update() {
    isDoubleTapLeft = false;
    isDoubleTapRight = false;
}

void PlayerController2D::OnButtonLeft() {
    const float now = static_cast<float>(Time::time());
    if (now < leftTapTime + doubleTapTime) isDoubleTapLeft = true;
    leftTapTime = now;
    PlatformerMotor2D* m = motor();
    if (!m) return;
    if (isDoubleTapLeft) m->Dash(Vec2{-1, 0});
    m->normalizedXMovement = -1;
}

void PlayerController2D::OnButtonRight() {
    const float now = static_cast<float>(Time::time());
    if (now < rightTapTime + doubleTapTime) isDoubleTapRight = true;
    rightTapTime = now;
    PlatformerMotor2D* m = motor();
    if (!m) return;
    if (isDoubleTapRight) m->Dash(Vec2{1, 0});
    m->normalizedXMovement = 1;
}

void PlayerController2D::OnButtonLeftRelease() { StopMoving(); }
void PlayerController2D::OnButtonRightRelease() { StopMoving(); }

void PlayerController2D::StopMoving() {
    if (PlatformerMotor2D* m = motor()) m->normalizedXMovement = 0;
}

void PlayerController2D::OnButtonJump() {
    isJumpHeld = true;
    if (PlatformerMotor2D* m = motor()) m->Jump();
    if (SoundManager::IsActive()) SoundManager::Instance()->PlaySound(SoundID::Jump, SoundType::Replace);
}

void PlayerController2D::OnButtonAttackDown() {
    if (PlatformerMotor2D* m = PlatformerMotor2D::Instance()) m->NormalAttack();
}
void PlayerController2D::OnButtonFireDown() {
    if (PlatformerMotor2D* m = PlatformerMotor2D::Instance()) m->ThrowAttack();
}
void PlayerController2D::OnButtonSkillDown() {
    if (PlatformerMotor2D* m = PlatformerMotor2D::Instance()) m->SpecialAttack();
}

void PlayerController2D::Bouncing() {
    if (PlatformerMotor2D* m = motor()) m->ForceJump();
}
