/*
 * Places an image in the world, or stretches it over the whole view, and hands it to the renderer.
 * LocalRect turns size, pivot and flips into a rectangle that Draw, Prepare and Bounds share, each
 * applying the world matrix to it. Without an image nothing is drawn.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/render/RenderSystem.hpp"

bool SpriteRenderer::SetImage(const std::string& path) {
    RenderSystem* rs = RenderSystem::Instance();
    image_ = rs ? rs->LoadImage(path) : nullptr;
    return image_ != nullptr;
}

Vec2 SpriteRenderer::size() const {
    // The set size counts only when both sides are positive; otherwise 200 image pixels at 100 per
    // unit make 2 units.
    if (size_.x > 0 && size_.y > 0) return size_;
    if (!image_) return {};
    return image_->size() / pixelsPerUnit;
}

void SpriteRenderer::LocalRect(Vec2& lo, Vec2& hi) const {
    const Vec2 s = size();
    lo = Vec2{-pivot.x * s.x, -pivot.y * s.y};
    hi = lo + s;
    // Mirrored about the pivot: the image's left edge lands where its right edge was.
    if (flipX) lo.x = -lo.x, hi.x = -hi.x;
    // After a flip lo lies beyond hi on that axis: a pivot of 0.25 and a height of 4 turn −1..3
    // into 1..−3.
    if (flipY) lo.y = -lo.y, hi.y = -hi.y;
}

void SpriteRenderer::Draw(const WorldView& view) {
    if (!image_ || color.a <= 0) return;
    if (coverView) {
        // Fill the picture, keeping the image's aspect (cropping what does not fit).
        const float scale = std::max(view.size.x / image_->size().x, view.size.y / image_->size().y);
        Texture* tex = image_->TextureForScale(scale);
        if (!tex) return;
        const float w = image_->size().x * scale, h = image_->size().y * scale;
        // The larger scale overshoots one axis, making its offset negative: 800 × 600 in a 1600 ×
        // 900 view becomes 1600 × 1200 at y = −150.
        view.renderer->DrawImageRect(tex, SDL_FRect{(view.size.x - w) * 0.5f, (view.size.y - h) * 0.5f, w, h},
                                     ToSdlColor(color), blend);
        return;
    }
    Vec2 lo, hi;
    LocalRect(lo, hi);
    Geometry::DrawImage(view, image_.get(), transform()->WorldMatrix(), lo, hi, ToSdlColor(color), blend,
                        RasterFactor());
}

// Dividing by the current scale cancels it, so factor times scale stays at rasterScale: 2 at scale
// 0.5 gives 4.
float SpriteRenderer::RasterFactor() const {
    if (rasterScale <= 0) return 1.f;
    const Vec3 s = transform()->localScale();
    const float now = std::max(std::fabs(s.x), std::fabs(s.y));
    // Shrunk to nothing it is not drawn at all; the raster stays the one of its full size.
    return now > 1e-4f ? rasterScale / now : 1.f;
}

// Passes the same rectangle, matrix and factor as Draw, so the two must change together.
void SpriteRenderer::Prepare(const WorldView& view) {
    if (!image_ || coverView) return;
    Vec2 lo, hi;
    LocalRect(lo, hi);
    Geometry::PrepareImage(view, image_.get(), transform()->WorldMatrix(), lo, hi, RasterFactor());
}

bool SpriteRenderer::Bounds(Vec2& min, Vec2& max) const {
    if (!image_ || coverView) return false;
    Vec2 lo, hi;
    LocalRect(lo, hi);
    const Transform::Affine m = transform()->WorldMatrix();
    const Vec2 c[4] = {m.Apply(lo), m.Apply(hi), m.Apply({lo.x, hi.y}), m.Apply({hi.x, lo.y})};
    // A rotation can make any corner the outermost, so all four are compared.
    min = max = c[0];  // NOLINT
    for (const Vec2& p : c) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return true;
}
