#pragma once
#include <vector>

#include "engine/core/Component.hpp"

// Binds the on-screen buttons ("left", "right", "jump", "attack", "fire", "skill") to the hero's
// controller while enabled, so touches, keys and input scripts drive him.
class HeroButtons : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<int> tokens_;
};
