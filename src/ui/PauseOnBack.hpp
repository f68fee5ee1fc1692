#pragma once
#include "engine/core/Component.hpp"

// The level's back key: with no popup open, a newly pressed back key opens the pause popup; so
// does losing the window's focus.
class PauseOnBack : public Component {
public:
    void Update() override;
};
