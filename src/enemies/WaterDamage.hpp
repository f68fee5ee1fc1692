#pragma once
#include <cstdint>

#include "enemies/Trap.hpp"

// Water that throws the hero back out and drowns enemies.
class WaterDamage : public Trap {
public:
    int32_t damage = 10;

    void Start() override;
    void Update() override;

private:
    void Bounce();
};
