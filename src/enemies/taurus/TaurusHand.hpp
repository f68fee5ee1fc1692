#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

class TaurusController;

// The Taurus's grabbing hand: during a grab, once open, it catches the hero who touches it.
class TaurusHand : public Component {
public:
    Ref<GameObject> taurus;
    Ref<TaurusController> taurusController;
    bool canGrab = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};
