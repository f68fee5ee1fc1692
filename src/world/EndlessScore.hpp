#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"

// The endless score on "ScoreGUI": the text follows GameManager::currentScore, rewritten only
// when the score changes.
class EndlessScore : public Component {
public:
    void Update() override;

private:
    int32_t shown_ = -1;
};
