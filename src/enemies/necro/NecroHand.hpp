#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class NecroController;

// The Necro's hand: strikes the hero it touches while a strike is open, and catches him during
// a life drain once open.
class NecroHand : public Component {
public:
    Ref<GameObject> necro;
    Ref<NecroController> necroController;
    bool canGrab = false;
    bool canAttack = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};
