#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

class TaurusController;

// The Taurus's weapon: while its window is open, the first touch of the hero hurts him once.
class TaurusWeapon : public Component {
public:
    Ref<Transform> player;
    Ref<TaurusController> parent;
    bool canAttack = false;

    void OnTriggerEnter2D(Collider2D* other) override;
};
