#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

class BuddhaController;

// The zone under the Buddha that its slam brings down: while the slam is live, the first touch
// of the hero hurts him once.
class BuddhaSmash : public Component {
public:
    static constexpr int32_t kDamage = 40;  // before level scaling

    bool canAttack = false;
    Ref<BuddhaController> parent;
    Ref<Transform> player;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};
