#pragma once
#include "engine/core/Component.hpp"

// Gives every text under it the Persian font in the Persian build.
class MainGameUI : public Component {
public:
    void Start() override;
};
