#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Transform;

// The flag that marks a level's finish: it waves at half-mast, and when the hero walks into the
// finish zone it runs up the pole with a flourish. Sits on the zone's object, beside its trigger.
class FinishFlag : public Component {
public:
    // Heights on the pole (world units above the zone's floor) and the run up it (seconds).
    static constexpr float kPoleHeight = 3.2f;
    static constexpr float kLoweredAt = 1.5f, kRaisedAt = 2.75f;
    static constexpr float kRaiseSeconds = 0.55f;

    Ref<Transform> cloth;
    bool reached = false;

    // Builds the pole and the flag standing on the floor of a zone of `zoneSize`.
    static FinishFlag* Build(GameObject* zone, Vec2 zoneSize);
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    float floorY_ = 0;
};
