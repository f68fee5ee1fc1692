#pragma once
#include <string>

#include "engine/render/Renderable.hpp"
#include "engine/render/Renderer.hpp"

// Draws an SVG image at the object's transform: tint, flips, pivot. Its world size is the
// image's natural size over `pixelsPerUnit` (100 SVG units = 1 world unit), unless set.
class SpriteRenderer final : public Renderable {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.f;

    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the image, from its bottom-left
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    BlendMode blend = BlendMode::Alpha;
    // Covers the whole view, whatever the window's shape (skies, backdrops); the transform is
    // then ignored.
    bool coverView = false;
    // For a sprite whose own scale animates (a pop, a shadow shrinking with height): the local
    // scale (largest axis) it is rasterised at, drawn scaled to its size of the moment, so the
    // animation makes one raster instead of one per size it passes through. 0: rasterised at
    // the size it is drawn.
    float rasterScale = 0;

    // Loads through the render system; false (and one logged error naming the file) on failure.
    bool SetImage(const std::string& path);
    void SetImage(ImageHandle image) { image_ = std::move(image); }
    const ImageHandle& image() const { return image_; }
    // World size before the transform's scale. Setting it overrides the natural size.
    Vec2 size() const;
    void SetSize(Vec2 worldSize) { size_ = worldSize; }

    void Draw(const WorldView& view) override;
    // Recycled: back to the colour and facing its template gave it.
    void OnReserved() override {
        startingColor_ = color;
        startingFlipX_ = flipX;
    }
    void OnReuse() override {
        color = startingColor_;
        flipX = startingFlipX_;
    }
    void Prepare(const WorldView& view) override;
    bool Bounds(Vec2& min, Vec2& max) const override;

private:
    void LocalRect(Vec2& lo, Vec2& hi) const;
    // What the drawn size is multiplied by to give the raster's (1 without rasterScale).
    float RasterFactor() const;
    ImageHandle image_;
    Vec2 size_{};
    Color startingColor_ = Color::White();
    bool startingFlipX_ = false;
};
