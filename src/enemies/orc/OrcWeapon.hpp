#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

class OrcController;

// One of the orc's blows: while its window is open, the first touch of the hero hurts him once.
class OrcBlow : public Component {
public:
    Ref<Transform> player;
    Ref<OrcController> parent;
    bool canAttack = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    virtual int32_t Amount() const = 0;  // before level scaling
};

// The cleaver's swing.
class OrcWeapon : public OrcBlow {
public:
    static constexpr int32_t kDamage = 20;

protected:
    int32_t Amount() const override { return kDamage; }
};

// The landing of the leap.
class OrcSmash : public OrcBlow {
public:
    static constexpr int32_t kDamage = 40;

protected:
    int32_t Amount() const override { return kDamage; }
};

// The charge across the stretch.
class OrcCharge : public OrcBlow {
public:
    static constexpr int32_t kDamage = 40;

protected:
    int32_t Amount() const override { return kDamage; }
};
