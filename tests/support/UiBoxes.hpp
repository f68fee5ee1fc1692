#pragma once
// Where UI pieces land on the screen (window pixels, y down): a control's rectangle and the ink
// of a text's letters, for layout checks.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

struct Box {
    float l, t, r, b;
    bool Overlaps(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
    bool Inside(const Box& o) const { return l >= o.l && r <= o.r && t >= o.t && b <= o.b; }
    float midY() const { return (t + b) * 0.5f; }
};

inline Box Spanning(Vec2 a, Vec2 c) { return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)}; }

inline Box ScreenBox(const RectTransform* rt) {
    const RectTransform::Rect& r = rt->rect();
    return Spanning(rt->LocalToScreen({r.x, r.y}), rt->LocalToScreen({r.xMax(), r.yMax()}));
}
inline Box ScreenBox(GameObject* go) { return ScreenBox(go->GetComponent<RectTransform>()); }

// The letters as laid out now (empty text: an empty box at the text's centre).
inline Box InkBox(Text* text) {
    text->Layout();
    const RectTransform* rt = text->rectTransform();
    const RectTransform::Rect box = rt->rect();
    const TextLayoutResult& laid = text->layout();
    if (laid.glyphs.empty()) {
        const Box whole = ScreenBox(rt);
        return {(whole.l + whole.r) * 0.5f, whole.midY(), (whole.l + whole.r) * 0.5f, whole.midY()};
    }
    Box ink{1e9f, 1e9f, -1e9f, -1e9f};
    // Glyphs are placed from the box's top-left corner, in canvas units, y down.
    for (const LaidGlyph& g : laid.glyphs) {
        const Box one = Spanning(rt->LocalToScreen({box.x + g.x0, box.yMax() - g.y0}),
                                 rt->LocalToScreen({box.x + g.x1, box.yMax() - g.y1}));
        ink = {std::min(ink.l, one.l), std::min(ink.t, one.t), std::max(ink.r, one.r), std::max(ink.b, one.b)};
    }
    return ink;
}

inline std::string Describe(const Box& b) {
    return "(" + std::to_string(int(b.l)) + "," + std::to_string(int(b.t)) + ")-(" + std::to_string(int(b.r)) + "," +
           std::to_string(int(b.b)) + ")";
}
