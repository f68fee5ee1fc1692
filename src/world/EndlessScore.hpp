#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"

// The endless score on "ScoreGUI": the text follows GameManager::currentScore, rewritten only
// when the score (or the language) changes.
class EndlessScore : public Component {
public:
    void Update() override;

private:
    int32_t shown_ = -1;
    uint32_t language_ = 0;
};
