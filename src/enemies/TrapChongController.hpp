#pragma once
#include <cstdint>
#include <vector>

#include "enemies/Trap.hpp"

// A spike pit that hurts the hero and throws him back out; enemies that fall in die.
class TrapChongController : public Trap {
public:
    int32_t damage = 10;

    void Start() override;
    void Update() override;

private:
    void Bounce();
    std::vector<Ref<SkeletonAnimation>> parts_;  // the animated spikes on the child objects
};
