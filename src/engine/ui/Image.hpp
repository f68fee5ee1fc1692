#pragma once
#include <string>

#include "engine/render/Renderer.hpp"
#include "engine/ui/Graphic.hpp"

// A picture from an SVG file, tinted by its colour; without a sprite a plain (optionally
// rounded) rectangle. Filled images show a part of themselves (bars, cooldown dials).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;     // 0..1
    int fillOrigin = 0;       // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0;   // canvas units, for the plain rectangle

    // The SVG (a path under the asset root). Read at once when a renderer is installed (else
    // when first drawn); a bad file logs once.
    void SetSprite(const std::string& path);
    const std::string& spritePath() const { return spritePath_; }
    // The sprite's own size in SVG units, or zero before it is loaded.
    Vec2 spriteSize();
    void SetNativeSize();

    void Populate(UiMesh& mesh, float alpha) override;
    void PrepareHidden(const Placement& where) override;

private:
    SvgImage* Sprite();
    // The rectangle the picture fills (kept to the sprite's aspect when asked) and its raster.
    RectTransform::Rect Fitted(RectTransform::Rect r, Vec2 pivot);
    Texture* Raster(const RectTransform::Rect& fitted, const Transform::Affine& toScreen, float factor);
    std::string spritePath_;
    ImageHandle sprite_;
    bool failed_ = false;
};
