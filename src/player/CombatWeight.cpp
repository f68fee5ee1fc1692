#include "player/CombatWeight.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/CameraRig.hpp"

namespace {
// Small next to the rig's own presets, so a boss's quake is never cut short by a blow.
void RegisterShakes() {
    static const bool done = [] {
        CameraRig::AddShakePreset({CombatWeight::kBlowShake, {0.07f, 0.05f}, 0.12f, 30, 90.f, true});
        CameraRig::AddShakePreset({CombatWeight::kHurtShake, {0.14f, 0.1f}, 0.2f, 28, 90.f, true});
        return true;
    }();
    (void)done;
}
// Before any level: the first blow of a level adds nothing to the rig's list.
const bool kShakesRegistered = (RegisterShakes(), true);
}  // namespace

void CombatWeight::BlowLanded() { Hit(kBlowHoldSeconds, kBlowShake); }

void CombatWeight::HeroHurt() { Hit(kHurtHoldSeconds, kHurtShake); }

void CombatWeight::Hit(float holdSeconds, const char* shake) {
    if (!enabled) return;
    Time::Hold(holdSeconds);
    RegisterShakes();
    CameraRig* rig = CameraRig::Instance();
    if (rig && !rig->isShaking()) rig->Shake(shake);
}
