#pragma once
#include <string>

#include "enemies/Trap.hpp"

// Spikes that strike the hero who steps on them.
class TrapSpikeController : public Trap {
public:
    std::string anim_idle = "Idle";
    std::string anim_attack = "Attack";

    void Start() override;
    void Update() override { IsInActiveDistance(); }

private:
    void Strike();
};
