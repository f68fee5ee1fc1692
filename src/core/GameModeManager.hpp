#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

// Shows the score plate ("ScoreGUI") in the endless mode; story levels leave it as placed.
class GameModeManager : public Component {
public:
    void Start() override;
    Ref<GameObject> scoreGUI;
};
