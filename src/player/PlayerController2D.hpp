#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class PlatformerMotor2D;

// Turns button commands into motor requests (the movement and attack part: double-tap dashes,
// jumps, the three attack kinds) and receives the motor's attack callbacks.
class PlayerController2D : public Component {
public:
    static PlayerController2D* Instance() { return instance_.Get(); }

    float doubleTapTime = 0.25f;
    // Never pressed yet: the first press of a level is never a double tap.
    float leftTapTime = -1e30f, rightTapTime = -1e30f;
    bool isDoubleTapLeft = false, isDoubleTapRight = false;
    bool isJumpHeld = false;  // the jump button is down (ladders climb while it is)

    // Hit windows opened (counted for tests; the weapons arrive with the hero's combat).
    int32_t normalAttackWindows = 0, specialAttackWindows = 0, throwsSpawned = 0;
    bool lastThrowRight = true;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnButtonLeft();
    void OnButtonRight();
    void OnButtonLeftRelease();
    void OnButtonRightRelease();
    void StopMoving();
    void OnButtonJump();
    void OnButtonJumpRelease() { isJumpHeld = false; }
    void OnButtonAttackDown();
    void OnButtonFireDown();
    void OnButtonSkillDown();

    void Bouncing();
    void OnBeginNormalAttack() { ++normalAttackWindows; }
    void OnBeginSpecialAttack() { ++specialAttackWindows; }
    void OnBeginThrow(bool isRight) {
        ++throwsSpawned;
        lastThrowRight = isRight;
    }

private:
    PlatformerMotor2D* motor() const;
    static inline Ref<PlayerController2D> instance_;
};
