#pragma once
#include "engine/core/Component.hpp"

// One background layer of a course that never ends: its copies, side by side as children, are
// carried over to the far side of the camera once they drop out of its reach.
class WrappingLayer : public Component {
public:
    void LateUpdate() override;
    float spacing = 30.f;  // world units from one copy to the next
};

// The endless mode's dusk forest: a sky that stays with the camera and three parallax layers.
struct EndlessBackdrop {
    static void Build(float groundY);
};
