#pragma once
#include "engine/core/Component.hpp"

// The finish zone of a story level: the hero walking in opens the win popup.
class Level1Controller : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};
