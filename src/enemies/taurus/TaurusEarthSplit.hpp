#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/RecycledStorage.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

// The crack a smash tears into the ground: it hurts the hero the first time he touches it.
// Added at each spawn and destroyed with its use: its storage is kept for the next.
class TaurusEarthSplit : public Component, public RecycledStorage<TaurusEarthSplit> {
public:
    static constexpr int32_t kDamage = 40;  // not scaled by level

    Ref<Transform> player;
    bool isAttacked = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};
