#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

struct SDL_Point;

// Orthographic 2D camera. The vertical extent is fixed (2 × orthographicSize world units);
// the horizontal extent follows the window's aspect, so wider windows see more to the sides.
// Screen points follow the usual engine convention: pixels, origin at the bottom-left, y up.
// Pixel points (what the renderer draws in) have their origin at the top-left, y down.
class Camera final : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 6.25f;

    float orthographicSize = kDefaultOrthographicSize;
    Color backgroundColor = Color::FromHex(0x7FA7C9FF);

    // The enabled camera that renders the world: the one on an object tagged "MainCamera",
    // else the first enabled one. Null when there is none.
    static Camera* main();

    // Size of the picture in pixels (the window or the offscreen surface).
    static Vec2 screenSize();
    static void SetScreenSize(Vec2 pixels);  // the render system keeps it current

    float aspect() const;
    float pixelsPerUnit() const;                    // screen pixels per world unit
    Vec2 viewSize() const;                          // world units seen: (2·size·aspect, 2·size)
    Vec2 center() const;                            // world position looked at

    Vec3 WorldToScreenPoint(Vec3 world) const;      // bottom-left origin; z kept
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec2 WorldToPixel(Vec2 world) const;            // top-left origin
    Vec2 PixelToWorld(Vec2 pixel) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;    // 0..1 across the view

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Vec2 screen_{1280.f, 720.f};
};
