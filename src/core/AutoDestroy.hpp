#pragma once
#include "engine/core/Component.hpp"

// Destroys its object after `timeDestroy` seconds of game time.
class AutoDestroy : public Component {
public:
    void Update() override;
    float timeDestroy = 1.f;  // seconds
};
