#include "player/HeroCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/CameraRig.hpp"
#include "player/PlatformerMotor2D.hpp"

void HeroCamera::Follow(CameraRig& rig, GameObject& hero, float levelWidth) {
    CameraTarget* target = rig.GetCameraTarget(hero.transform());
    if (!target) return;
    Ref<PlatformerMotor2D> motor = hero.GetComponent<PlatformerMotor2D>();
    target->platformer.enabled = true;
    target->platformer.facing = [motor] { return motor && motor->facingLeft() ? -1.f : 1.f; };
    target->platformer.grounded = [motor] { return motor && motor->IsGrounded(); };
    if (levelWidth > 0) {
        rig.useViewBounds = true;
        rig.viewBoundsMin.x = 0;
        rig.viewBoundsMax.x = levelWidth;
    }
    rig.CenterOnTargets();
}
