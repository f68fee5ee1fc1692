#pragma once
#include "core/Constants.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class GameObject;

// The zone in front of a boss arena: the first time the hero enters, the arena closes behind
// him, the boss wakes and the camera frames the arena.
class BossTrigger : public Component {
public:
    static constexpr Vec2 kTaurusCameraOffset{0, 2};  // world units
    static constexpr Vec2 kNecroCameraOffset{0, 0};
    // The Buddha fights high above the floor: the view rises to keep its drift in sight.
    static constexpr Vec2 kBuddhaCameraOffset{0, 3.8f};

    Ref<GameObject> block;
    Ref<GameObject> boss;
    BossType type = BossType::Taurus;
    bool isMetBoss = false;

    void OnTriggerEnter2D(Collider2D* other) override;

    // Starts the fight of `bossObject` as `kind` wants it; false when it has no such controller.
    static bool StartBoss(GameObject* bossObject, BossType kind);
};
