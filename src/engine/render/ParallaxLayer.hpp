#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Moves a background layer with the main camera by a fraction of its motion: 1 sticks to the
// camera (sky), 0 stays put in the world, in between reads as distance. Stepped by the render
// system after the camera rigs, so layers never lag the camera by a frame.
class ParallaxLayer final : public Component {
public:
    Vec2 follow{0.5f, 0.2f};  // fraction of the camera's motion taken, per axis

    void OnEnable() override;
    void OnDisable() override;
    void Step();

private:
    Vec3 origin_;
    Vec2 cameraOrigin_;
    bool anchored_ = false;
};
