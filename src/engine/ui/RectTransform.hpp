#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

class Canvas;
class Graphic;

// An axis-aligned rectangle in a canvas, placed against its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of itself), a size delta and a position. The
// position is the Transform's local position (the anchored position), and the Transform's scale
// and rotation act about the pivot, so ordinary transform tweens move, zoom and turn UI.
// Canvas units: reference pixels (see CanvasScaler), x right, y up.
class RectTransform final : public Component {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
        float xMax() const { return x + width; }
        float yMax() const { return y + height; }
        bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    // Extra scale for looks (a pressed button shrinks a little), multiplied into the transform's.
    // Pictures are rasterised as if it were 1.
    float visualScale = 1;
    // Its scale animates about 1 (a popup's zoom, a punch): the pictures in it are rasterised
    // at their size at scale 1 and drawn scaled, rather than rasterised at every size passed.
    bool scaleAnimates = false;

    Vec2 anchoredPosition() const { return transform()->localPosition().xy(); }
    void SetAnchoredPosition(Vec2 p);

    // Shorthands: stretch over the whole parent with margins, or sit at one anchor point.
    void SetStretch(float left = 0, float right = 0, float bottom = 0, float top = 0);
    void SetAnchor(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint);
    void SetAnchor(Vec2 anchor, Vec2 position, Vec2 size) { SetAnchor(anchor, position, size, anchor); }

    // ---- results of the last layout (UiSystem runs it every frame) ----
    // The rectangle in local units, relative to the pivot.
    const Rect& rect() const { return rect_; }
    // Local units -> window pixels (y down).
    const Transform::Affine& localToScreen() const { return localToScreen_; }
    Vec2 LocalToScreen(Vec2 local) const { return localToScreen_.Apply(local); }
    Vec2 ScreenToLocal(Vec2 screen) const { return localToScreen_.Inverse().Apply(screen); }
    bool ContainsScreenPoint(Vec2 screen) const;
    // Centre of the rectangle in window pixels.
    Vec2 screenCenter() const;
    Canvas* canvas() const;
    bool laidOut() const { return laidOut_; }
    // The graphics on this object, in component order (found again when its components change).
    const std::vector<Graphic*>& Graphics();
    void OnReserved() override { Graphics(); }  // the first layout finds the list made

private:
    friend class UiSystem;
    friend class Canvas;
    Rect rect_;
    Transform::Affine localToScreen_;
    Ref<Canvas> canvas_;
    bool laidOut_ = false;
    std::vector<Graphic*> graphics_;
    uint32_t graphicsVersion_ = 0;
};
