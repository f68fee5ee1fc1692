/*
 * Converts between world units, bottom-left screen points, top-left pixels and viewport fractions,
 * all derived from a camera's size and position and one picture size shared by all cameras.
 * Enabling a camera appends it to a list that main() searches, and disabling takes it out. The
 * pixel and viewport conversions go through the screen-point pair, so scale and centring are
 * worked out there alone.
 */
#include "engine/render/Camera.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"

namespace {
// Enabled cameras in the order they were enabled: deterministic, no scene walk per query.
std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> cams;
    return cams;
}
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() {
    auto& cams = Cameras();
    for (size_t i = 0; i < cams.size(); ++i)
        if (cams[i] == this) {
            // Erasing in place keeps the others in enabling order, which main() falls back on.
            cams.erase(cams.begin() + std::ptrdiff_t(i));
            break;
        }
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : Cameras()) {
        Camera* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Vec2 Camera::screenSize() { return screen_; }
void Camera::SetScreenSize(Vec2 pixels) {
    // Sizes below one pixel are ignored and the last good one stays, so the divisions by screen_
    // never meet zero.
    if (pixels.x >= 1 && pixels.y >= 1) screen_ = pixels;
}

float Camera::aspect() const { return screen_.x / screen_.y; }
// At the default size 6.25 and a height of 720 this is 720 / 12.5 = 57.6.
float Camera::pixelsPerUnit() const { return screen_.y / (2.f * orthographicSize); }
Vec2 Camera::viewSize() const { return {2.f * orthographicSize * aspect(), 2.f * orthographicSize}; }
Vec2 Camera::center() const { return transform()->position().xy(); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 c = center();
    const float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + screen_.x * 0.5f, (world.y - c.y) * ppu + screen_.y * 0.5f, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 c = center();
    const float ppu = pixelsPerUnit();
    return {(screen.x - screen_.x * 0.5f) / ppu + c.x, (screen.y - screen_.y * 0.5f) / ppu + c.y, screen.z};
}

Vec2 Camera::WorldToPixel(Vec2 world) const {
    const Vec3 s = WorldToScreenPoint(world);
    return {s.x, screen_.y - s.y};
}

Vec2 Camera::PixelToWorld(Vec2 pixel) const {
    return ScreenToWorldPoint(Vec3{pixel.x, screen_.y - pixel.y, 0}).xy();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 s = WorldToScreenPoint(world);
    return {s.x / screen_.x, s.y / screen_.y, world.z};
}
