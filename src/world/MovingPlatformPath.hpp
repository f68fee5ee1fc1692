#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Drives the MovingPlatformMotor2D on its object along a path of world points (the platform's
// centre passes through each) at a constant speed, there and back or round a loop.
class MovingPlatformPath : public Component {
public:
    std::vector<Vec2> points;
    float speed = 2;         // units per second
    bool loop = false;       // after the last point go to the first (else turn back)
    float waitTime = 0;      // pause at each point, seconds

    void FixedUpdate() override;
    int targetIndex() const { return target_; }

private:
    int target_ = 1;
    int direction_ = 1;
    float waiting_ = 0;
};
