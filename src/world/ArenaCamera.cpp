#include "world/ArenaCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "world/BossTrigger.hpp"

Vec2 ArenaCamera::CentreRange(float l, float r, float viewWidth) {
    const float half = viewWidth * 0.5f;
    if (r - l <= viewWidth) {
        const float mid = (l + r) * 0.5f;
        return {mid, mid};
    }
    return {l + half, r - half};
}

void ArenaCamera::LateUpdate() {
    const GameObject* zoneObject = zone.Get();
    const BossTrigger* z = zoneObject ? zoneObject->GetComponent<BossTrigger>() : nullptr;
    CameraRig* rig = CameraRig::Instance();
    if (!z || !z->isMetBoss || !rig) return;
    const Camera* cam = rig->GetComponent<Camera>();
    if (!cam) return;
    const Vec2 range = CentreRange(left, right, cam->viewSize().x);
    rig->useBounds = true;
    rig->boundsMin = {range.x, -1e9f};
    rig->boundsMax = {range.y, 1e9f};
}
