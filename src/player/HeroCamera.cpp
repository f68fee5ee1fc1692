/*
 * Turns the hero's camera target into a platformer target with callbacks that read his motor,
 * limits the view to the terrain's width, then centres the rig.
 */
#include "player/HeroCamera.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "engine/render/CameraRig.hpp"
#include "player/PlatformerMotor2D.hpp"

void HeroCamera::Follow(CameraRig& rig, GameObject& hero, const TiledMap& map) {
    CameraTarget* target = rig.GetCameraTarget(hero.transform());
    if (!target) return;
    Ref<PlatformerMotor2D> motor = hero.GetComponent<PlatformerMotor2D>();
    target->platformer.enabled = true;
    // Without a motor he counts as facing right and, below, as not grounded.
    target->platformer.facing = [motor] { return motor && motor->facingLeft() ? -1.f : 1.f; };
    target->platformer.grounded = [motor] { return motor && motor->IsGrounded(); };
    // Starts inverted, so a map without terrain points fails the test below and sets no limits.
    float lo = 1e30f, hi = -1e30f;
    for (const TiledObject& o : map.objects) {
        if (o.type != "Terrain") continue;
        for (const Vec2& p : map.WorldOutline(o)) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    }
    if (hi > lo) {
        rig.useViewBounds = true;
        rig.viewBoundsMin.x = lo;
        rig.viewBoundsMax.x = hi;
    }
    rig.CenterOnTargets();
}
