#pragma once
#include <vector>

#include "engine/render/Renderable.hpp"
#include "engine/render/Renderer.hpp"

// A polygon in the object's local space: filled with vertex colours (one colour, a vertical
// gradient, or a colour per point) and/or outlined. Open outlines draw a polyline (lit edges,
// ropes, trails).
class ShapeRenderer final : public Renderable {
public:
    void SetPoints(std::vector<Vec2> localPoints);
    const std::vector<Vec2>& points() const { return points_; }
    // One colour per point (the fill blends between them); clears the gradient.
    void SetPointColors(std::vector<Color> colors);
    void SetFillColor(Color c);
    // Colour by height across the shape's bounds (top colour at the highest point).
    void SetVerticalGradient(Color top, Color bottom);

    bool fill = true;
    bool closed = true;         // false: an open polyline (no fill)
    float outlineWidth = 0;     // world units; 0 = none
    Color outlineColor = Color::Black();
    Color tint = Color::White();

    // False when the outline could not be fully triangulated (crossing edges).
    bool valid() const { return valid_; }

    void Draw(const WorldView& view) override;
    bool Bounds(Vec2& min, Vec2& max) const override;

private:
    void Rebuild();
    Color ColorAt(size_t i) const;
    std::vector<Vec2> points_;
    std::vector<Color> colors_;
    Color fillColor_ = Color::White();
    bool gradient_ = false;
    Color top_, bottom_;
    std::vector<int> triangles_;
    bool valid_ = true;
    Vec2 localMin_{}, localMax_{};
    // Shared by every shape (drawing happens on the main thread only): a shape coming into
    // view for the first time draws without allocating.
    static inline std::vector<SDL_Vertex> vertices_;
    static inline std::vector<int> indices_;
    static inline std::vector<Vec2> scratch_;
};
