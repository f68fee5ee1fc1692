/*
 * Steers a platform by giving its motor a new velocity each fixed step. Between steps it remembers
 * the target index, the direction along the path and the remaining wait.
 */
#include "world/MovingPlatformPath.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/MovingPlatformMotor2D.hpp"

void MovingPlatformPath::FixedUpdate() {
    MovingPlatformMotor2D* motor = GetComponent<MovingPlatformMotor2D>();
    if (!motor || points.size() < 2 || speed <= 0.f) {
        if (motor) motor->SetVelocity({});
        return;
    }
    const float dt = Time::fixedDeltaTime();
    if (waiting_ > 0.f) {
        waiting_ -= dt;
        motor->SetVelocity({});
        return;
    }
    const int n = static_cast<int>(points.size());
    if (target_ < 0 || target_ >= n) target_ = 1;
    const Vec2 pos = motor->position();
    const Vec2 to = points[size_t(target_)] - pos;
    const float dist = to.Length();
    const float step = speed * dt;
    // A distance of zero also ends here, which keeps the division by dist below from dividing by
    // zero.
    if (dist <= step) {
        // Arrive exactly this step, then head for the next point.
        motor->SetVelocity(to / dt);
        if (loop) {
            target_ = (target_ + 1) % n;
        } else {
            // With 3 points, arriving at 2 while moving forward makes the next index 3, which is
            // out of range, so the direction becomes -1 and the target 1.
            if (target_ + direction_ < 0 || target_ + direction_ >= n) direction_ = -direction_;
            target_ += direction_;
        }
        waiting_ = waitTime;
        return;
    }
    motor->SetVelocity(to * (speed / dist));
}
