#pragma once
#include "engine/core/Component.hpp"
#include <vector>

#include "engine/core/Math.hpp"

class Collider2D;

// A platform that characters can stand on and ride. With a velocity set it moves by velocity x
// step every physics step; setting the position moves it at once.
class MovingPlatformMotor2D : public Component {
public:
    Vec2 velocity() const { return velocity_; }
    // Marks the velocity as set: the platform moves by it every physics step.
    void SetVelocity(Vec2 v) {
        velocity_ = v;
        velocitySet_ = true;
    }
    Vec2 position() const;
    // Moves at once; the old position becomes previousPosition and the velocity is cleared.
    void SetPosition(Vec2 p);
    Vec2 previousPosition() const { return previousPosition_; }

    void Awake() override;
    void FixedUpdate() override;

private:
    void Place(Vec2 p);
    Vec2 velocity_{};
    bool velocitySet_ = false;
    Vec2 previousPosition_{};
    std::vector<Ref<Collider2D>> colliders_;  // found on the first move
    bool collidersFound_ = false;
};
