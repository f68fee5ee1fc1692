#pragma once
#include "engine/core/Component.hpp"

// A waypoint marker for patrolling enemies: whether and how long they pause there.
class PatrolWaypoint : public Component {
public:
    float StopProbability = 0.5f;
    float StopDuration = 3.f;           // seconds
    float StopDurationVariation = 2.f;  // seconds
};
