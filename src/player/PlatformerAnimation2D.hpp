#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class PlatformerMotor2D;

// The hero's animation state as far as the motor depends on it: the combo step of the current
// blow and whether its animation has started (cleared once the hero is back to idle or running).
class PlatformerAnimation2D : public Component {
public:
    static PlatformerAnimation2D* Instance() { return instance_.Get(); }

    int32_t attackAnimIndex = 1;
    bool isAttackAnim = false;
    bool currentFacingLeft = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline Ref<PlatformerAnimation2D> instance_;
};
