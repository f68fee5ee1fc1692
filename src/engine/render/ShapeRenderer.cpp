/*
 * Keeps a polygon in local space and draws it as a filled and/or outlined mesh. Changing the
 * points recomputes the triangles and local bounds once, and drawing and bounds queries reuse them
 * under the current world matrix. Colours are resolved per point at draw time, so changing them
 * needs no rebuild. Draw fills the shared static buffers from scratch, so nothing in them survives
 * from one shape to the next.
 */
#include "engine/render/ShapeRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Geometry.hpp"

void ShapeRenderer::SetPoints(std::vector<Vec2> localPoints) {
    points_ = std::move(localPoints);
    Rebuild();
}

void ShapeRenderer::SetPointColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    gradient_ = false;
}

void ShapeRenderer::SetFillColor(Color c) {
    fillColor_ = c;
    colors_.clear();
    gradient_ = false;
}

void ShapeRenderer::SetVerticalGradient(Color top, Color bottom) {
    gradient_ = true;
    top_ = top;
    bottom_ = bottom;
    colors_.clear();
}

void ShapeRenderer::Rebuild() {
    triangles_.clear();
    // Fewer than three points count as valid but leave no triangles, so such a shape can only show
    // an outline.
    valid_ = points_.size() < 3 || Geometry::Triangulate(points_, triangles_);
    localMin_ = localMax_ = points_.empty() ? Vec2{} : points_[0];
    for (const Vec2& p : points_) {
        localMin_ = {std::min(localMin_.x, p.x), std::min(localMin_.y, p.y)};
        localMax_ = {std::max(localMax_.x, p.x), std::max(localMax_.y, p.y)};
    }
}

// The gradient wins, then the point's own colour; points beyond the end of a short colour list get
// the fill colour. With heights from -1 to 3, a point at 0 gives t = 0.25, a quarter of the way
// from bottom to top.
Color ShapeRenderer::ColorAt(size_t i) const {
    if (gradient_) {
        const float h = localMax_.y - localMin_.y;
        const float t = h > 0 ? (points_[i].y - localMin_.y) / h : 1.f;
        return Color::Lerp(bottom_, top_, t);
    }
    if (i < colors_.size()) return colors_[i];
    return fillColor_;
}

void ShapeRenderer::Draw(const WorldView& view) {
    if (points_.size() < 2 || !view.renderer) return;
    const Transform::Affine m = transform()->WorldMatrix();
    vertices_.clear();
    indices_.clear();
    scratch_.clear();
    for (const Vec2& p : points_) scratch_.push_back(view.ToPixel(m.Apply(p)));
    // Large opaque fills with one colour or a vertical gradient (terrain, skies), unrotated,
    // go row by row on the software renderer.
    bool filled = false;
    // Per-point colours are excluded because the row fill takes just two end colours.
    if (fill && closed && !triangles_.empty() && colors_.empty() && view.renderer->software() &&
        std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        const Color top = (gradient_ ? top_ : fillColor_) * tint, bottom = (gradient_ ? bottom_ : fillColor_) * tint;
        // Tested after tinting, so a translucent tint sends the shape to the blended mesh below.
        if (top.a >= 1.f && bottom.a >= 1.f) {
            const float topY = view.ToPixel(m.Apply({0, localMax_.y})).y, bottomY = view.ToPixel(m.Apply({0, localMin_.y})).y;
            view.renderer->FillPolygonRows(scratch_, triangles_, ToSdlColor(top), ToSdlColor(bottom), topY, bottomY);
            filled = true;
        }
    }
    if (fill && closed && !triangles_.empty() && !filled) {
        // One vertex per point, in point order from index 0, so the stored triangle indices fit
        // unchanged.
        for (size_t i = 0; i < points_.size(); ++i)
            vertices_.push_back(SDL_Vertex{{scratch_[i].x, scratch_[i].y}, ToSdlColor(ColorAt(i) * tint), {0, 0}});
        indices_ = triangles_;
    }
    if (outlineWidth > 0) {
        const float px = outlineWidth * view.ppu * Geometry::MaxScale(m);
        Geometry::Stroke(scratch_, closed, px, ToSdlColor(outlineColor * tint), vertices_, indices_);
    }
    // Also ends here when the row fill did everything and there is no outline.
    if (indices_.empty()) return;
    // Opaque shapes need no blending (much cheaper for the software renderer).
    bool opaque = true;
    for (const SDL_Vertex& v : vertices_) opaque = opaque && v.color.a == 255;
    view.renderer->DrawGeometry(nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()),
                                opaque ? BlendMode::None : BlendMode::Alpha);
}

bool ShapeRenderer::Bounds(Vec2& min, Vec2& max) const {
    if (points_.empty()) return false;
    const Transform::Affine m = transform()->WorldMatrix();
    const float pad = outlineWidth;
    // All four corners are transformed, since under rotation any of them may become an extreme.
    const Vec2 c[4] = {m.Apply(localMin_), m.Apply(localMax_), m.Apply({localMin_.x, localMax_.y}),
                       m.Apply({localMax_.x, localMin_.y})};
    min = max = c[0];
    for (const Vec2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    min -= Vec2{pad, pad};
    max += Vec2{pad, pad};
    return true;
}
