/*
 * Does nothing until the zone's BossTrigger reports the fight as begun. From then on LateUpdate
 * eases the camera to the size from FramedSize and limits its centre to the span from CentreRange.
 */
#include "world/ArenaCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "world/BossTrigger.hpp"

// Keeps the view's edges inside the walls: walls at 0 and 40 with a view of 30 give centres from
// 15 to 25. A view of 50 is wider than the arena, so both ends become the middle, 20.
Vec2 ArenaCamera::CentreRange(float l, float r, float viewWidth) {
    const float half = viewWidth * 0.5f;
    if (r - l <= viewWidth) {
        const float mid = (l + r) * 0.5f;
        return {mid, mid};
    }
    return {l + half, r - half};
}

float ArenaCamera::FramedSize(float aspect, float arenaWidth) {
    const float size = Camera::kDefaultOrthographicSize;
    // The small tolerance keeps a 16:9 window with a rounded aspect at the usual size. An aspect
    // of zero or less would break the division below.
    if (aspect <= 0 || aspect >= kNarrowestFullAspect - 1e-4f) return size;
    const float wanted = std::min(arenaWidth, 2.f * size * kNarrowestFullAspect);
    // In a wide arena a 4:3 window gets 4/3 of the usual size. A narrower arena needs less, and
    // the size never falls below the default.
    return std::max(size, wanted / (2.f * aspect));
}

void ArenaCamera::LateUpdate() {
    const GameObject* zoneObject = zone.Get();
    const BossTrigger* z = zoneObject ? zoneObject->GetComponent<BossTrigger>() : nullptr;
    CameraRig* rig = CameraRig::Instance();
    if (!z || !z->isMetBoss || !rig) return;
    Camera* cam = rig->GetComponent<Camera>();
    if (!cam) return;
    const float framed = FramedSize(cam->aspect(), right - left);
    if (cam->orthographicSize != framed) {
        // Drawing back over a moment of game time, not in one jump.
        const float t = 1.f - std::exp(-Time::deltaTime() / kReframeSeconds);
        // Closes a share of the gap that depends on elapsed time, about 63% in 0.25 seconds at any
        // frame rate. The next line ends the approach, which would otherwise only creep closer.
        cam->orthographicSize += (framed - cam->orthographicSize) * t;
        if (std::abs(framed - cam->orthographicSize) < 1e-3f) cam->orthographicSize = framed;
    }
    // Read after the size change, so the limits fit the view of this frame.
    const Vec2 range = CentreRange(left, right, cam->viewSize().x);
    rig->useBounds = true;
    // Only x is limited; the huge y values leave height free.
    rig->boundsMin = {range.x, -1e9f};
    rig->boundsMax = {range.y, 1e9f};
}
