/*
 * Shifts a layer by a share of the main camera's motion, measured from the first step that finds a
 * camera.
 */
#include "engine/render/ParallaxLayer.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"

void ParallaxLayer::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Instance()) rs->AddLateStep(this);
}

void ParallaxLayer::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Instance()) rs->RemoveLateStep(this);
}

void ParallaxLayer::Step() {
    Camera* cam = Camera::main();
    if (!cam) return;
    if (!anchored_) {
        // The layer's placement is measured from where the camera first looked.
        origin_ = transform()->position();
        cameraOrigin_ = cam->center();
        anchored_ = true;
    }
    // Working from the stored start adds up no rounding errors: a camera 10 units along with
    // follow 0.5 puts the layer 5 along.
    const Vec2 moved = cam->center() - cameraOrigin_;
    transform()->SetPosition(Vec3{origin_.x + moved.x * follow.x, origin_.y + moved.y * follow.y, origin_.z});
}
