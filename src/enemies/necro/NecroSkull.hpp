#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

// The skull the Necro lets fly: it homes in on the hero until it touches him.
class NecroSkull : public Component {
public:
    Ref<Transform> player;
    Ref<Transform> parent;  // the boss
    Vec2 originPos{};
    float speed = 3.f;      // units per second

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};
