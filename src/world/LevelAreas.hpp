#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Physics2D.hpp"

class PlatformerMotor2D;

// Trigger zones of a level that switch the hero's motor into its area modes.

// Inside, the hero's movement is left to level scripts (the motor's freedom area).
class FreedomArea : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

// A ladder: holding jump inside it climbs (after the jump's rise), letting go hangs, walking
// out sideways or over the top leaves it; at its foot letting go drops to the ground.
class Ladder : public Component {
public:
    float topHeight = 0.5f;     // height of the top zone, units
    float bottomHeight = 0.5f;  // height of the bottom zone, units
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void FixedUpdate() override;

private:
    Ref<PlatformerMotor2D> hero_;
};

// Keeps the hero's transform within the area once he has entered it.
class RestrictedArea : public Component {
public:
    bool disableTop = false;
    void OnTriggerEnter2D(Collider2D* other) override;
};
