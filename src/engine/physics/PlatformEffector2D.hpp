#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Makes the colliders of its object (those marked usedByEffector) one-way platforms: solid from
// the side of `up` within `surfaceArc`, passable from everywhere else.
class PlatformEffector2D final : public Component {
public:
    bool useOneWay = true;
    float surfaceArc = 180.f;  // degrees around the up direction
    // The world up direction of the platform (its transform's rotation applied to +y).
    Vec2 up() const;
};
