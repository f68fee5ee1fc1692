/*
 * Lays out a string with a font and turns the glyphs into coloured quads. Setters only mark what
 * is stale; Layout calls Parse and redoes the work when the text, box, scale or font atlas has
 * changed. Populate builds the quads from that layout, effect copies first. DrawDirect feeds them
 * to a cached picture on software renderers and falls back to triangles when the picture cannot be
 * used.
 */
#include "engine/ui/Text.hpp"

#include <cmath>

#include "engine/text/BidiText.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextRaster.hpp"

// The constructor and destructor are defined here because the header only declares TextRaster, and
// the unique_ptr needs the full type to delete it.
Text::Text() = default;
Text::~Text() = default;

void Text::SetText(const std::string& utf8) {
    // Setting the same text every frame costs only this comparison, and the layout is kept.
    if (utf8 == text_) return;
    text_ = utf8;
    parsedDirty_ = true;
    dirty_ = true;
}

void Text::SetFont(const std::string& fontFile) {
    if (fontFile == font_) return;
    font_ = fontFile;
    dirty_ = true;
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

std::string Text::visibleText() const { return StripColorMarkup(text_); }

void Text::Parse() {
    if (!parsedDirty_) return;
    // Room for a counter or a timer to grow into without allocating when its text changes.
    if (codePoints_.capacity() < kReservedChars) {
        codePoints_.reserve(kReservedChars);
        parsed_.text.reserve(kReservedChars);
        parsed_.colorIndex.reserve(kReservedChars);
        layout_.glyphs.reserve(kReservedChars);
    }
    Utf8ToUtf32(text_, codePoints_);
    ParseColorMarkup(codePoints_, richText, parsed_);
    parsedDirty_ = false;
    // Layout calls Parse before it tests dirty_, so new text always gets a new layout.
    dirty_ = true;
}

void Text::PrepareHidden(const Placement& where) {
    // The font at the size it will be drawn, with the glyphs of the text it has now (digits
    // come with every font), in its atlas texture.
    Parse();
    // The font is rasterised at its size in screen pixels: size 28 at canvas scale 1.5 asks for
    // 42. The scale below, 28 / 42, brings glyph measures back to canvas units.
    std::shared_ptr<Font> font = FontLibrary::Get(FontLibrary::Resolve(font_), int(std::lround(fontSize_ * where.canvasScale)));
    if (!font) return;
    TextLayoutParams p;
    p.width = where.rect.width;
    p.height = where.rect.height;
    p.scale = fontSize_ / float(font->pixelSize());
    p.alignment = alignment;
    p.wrap = wrap;
    p.lineSpacing = lineSpacing;
    static TextLayoutResult scratch;  // only the glyphs it makes matter
    // Writing to scratch leaves the label's own cached layout alone.
    LayoutText(*font, parsed_, p, scratch);
    font->AtlasTexture();
    if (!raster_) raster_ = std::make_unique<TextRaster>();
}

bool Text::Layout() {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Canvas* canvas = rt->canvas();
    const float canvasScale = canvas ? canvas->scaleFactor() : 1.f;
    const RectTransform::Rect& r = rt->rect();
    Parse();
    // alignment, wrap and lineSpacing are public fields without setters, so a change shows only by
    // comparing them with the values last used. The atlas generation is checked because laid-out
    // glyphs hold atlas coordinates.
    if (!dirty_ && layoutW_ == r.width && layoutH_ == r.height && layoutScale_ == canvasScale &&
        layoutAlign_ == alignment && layoutWrap_ == wrap && layoutSpacing_ == lineSpacing && fontObj_ &&
        layoutAtlasGen_ == fontObj_->atlasGeneration())
        return static_cast<bool>(fontObj_);
    const std::string& file = FontLibrary::Resolve(font_);
    float size = fontSize_;
    for (;;) {
        fontObj_ = FontLibrary::Get(file, int(std::lround(size * canvasScale)));
        if (!fontObj_) return false;
        TextLayoutParams p;
        p.width = r.width;
        p.height = r.height;
        p.scale = 1.f / (float(fontObj_->pixelSize()) / size);
        p.alignment = alignment;
        p.wrap = wrap;
        p.lineSpacing = lineSpacing;
        LayoutText(*fontObj_, parsed_, p, layout_);
        // Without bestFit the first pass is final. With it, the height must fit within half a
        // unit, and the width too when lines do not wrap. At minSize the loop ends even if the
        // text still overflows.
        if (!bestFit || size <= minSize || (layout_.height <= r.height + 0.5f && (wrap || layout_.width <= r.width + 0.5f)))
            break;
        // Shrinks by 8 percent but at least 1 unit, so the loop always moves on: 28, 25.76, about
        // 23.7, and so on, never past minSize.
        size = std::max(minSize, size - std::max(1.f, size * 0.08f));
    }
    usedSize_ = size;
    layoutAtlasGen_ = fontObj_->atlasGeneration();
    layoutW_ = r.width, layoutH_ = r.height, layoutScale_ = canvasScale;
    layoutAlign_ = alignment, layoutWrap_ = wrap, layoutSpacing_ = lineSpacing;
    dirty_ = false;
    return true;
}

Vec2 Text::preferredSize() {
    // If no layout can be made, this returns whatever size layout_ last held.
    Layout();
    return {layout_.width, layout_.height};
}

int Text::lineCount() {
    Layout();
    return layout_.lines;
}

void Text::Populate(UiMesh& mesh, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt || !Layout() || layout_.glyphs.empty()) return;
    mesh.texture = fontObj_->AtlasTexture();
    const RectTransform::Rect& r = rt->rect();
    const Color base = color_ * tint;
    // Adds one copy of the text, shifted by offset. With force set, markup colours are ignored, so
    // a shadow or outline has a single colour.
    auto emit = [&](Vec2 offset, const Color* force) {
        for (const LaidGlyph& g : layout_.glyphs) {
            Color c = force ? *force : (g.colorIndex >= 0 ? layout_.colors[size_t(g.colorIndex)] : base);
            // Marked-up glyphs keep their own colour but still fade with the label's alpha.
            if (!force && g.colorIndex >= 0) c.a *= base.a;
            c.a *= alpha;
            if (c.a <= 0) continue;
            const SDL_Color sc = ToSdlColor(c);
            const float x0 = r.x + g.x0 + offset.x, x1 = r.x + g.x1 + offset.x;
            // Glyph y runs down from the top of the box while canvas y runs up: with yMax 50, a
            // glyph top of 10 lands at 40.
            const float yTop = r.yMax() - g.y0 + offset.y, yBottom = r.yMax() - g.y1 + offset.y;
            const Vec2 corners[4] = {{x0, yBottom}, {x1, yBottom}, {x1, yTop}, {x0, yTop}};
            const Vec2 uvs[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
            mesh.Quad(*rt, corners, uvs, sc);
        }
    };
    // Effect copies go into the mesh before the letters so that the letters cover them.
    if (effect != Effect::None) {
        Color ec = effectColor;
        ec.a *= base.a;
        if (effect == Effect::Shadow) {
            emit(effectDistance, &ec);
        } else {
            const float d = std::max(std::fabs(effectDistance.x), std::fabs(effectDistance.y));
            // Diagonal offsets are shortened to the same reach as the straight ones. With d 2, the
            // sum for {2, 2} is 4, above 3, so it becomes about {1.41, 1.41}, of length 2.
            for (Vec2 o : {Vec2{d, 0}, Vec2{-d, 0}, Vec2{0, d}, Vec2{0, -d}, Vec2{d, d}, Vec2{-d, d}, Vec2{d, -d}, Vec2{-d, -d}})
                emit(o * (std::fabs(o.x) + std::fabs(o.y) > d * 1.5f ? 0.7071f : 1.f), &ec);
        }
    }
    emit({0, 0}, nullptr);
}

bool Text::DrawDirect(Renderer& renderer, float alpha) {
    if (!renderer.softwareFastPaths()) return false;
    static UiMesh mesh;  // reused: drawing happens on the main thread only
    if (mesh.vertices.capacity() == 0) mesh.Reserve(UiMesh::kReservedQuads);
    mesh.Clear();
    Populate(mesh, alpha);
    if (mesh.indices.empty()) return true;
    if (!raster_) raster_ = std::make_unique<TextRaster>();
    // The box's width in pixels: room for the text to grow into (a counter gaining digits).
    const RectTransform::Rect& box = rectTransform()->rect();
    // rectTransform() is not null here: without one, Populate adds no quads and the function has
    // already returned.
    const Vec2 left = rectTransform()->LocalToScreen({box.x, box.y}), right = rectTransform()->LocalToScreen({box.xMax(), box.y});
    const int room = int(std::ceil(std::fabs(right.x - left.x)));
    // The picture is refused on a frame where the quads changed, and also when it cannot be made.
    // The same mesh is then drawn as triangles, so the label does not miss a frame.
    if (!raster_->Draw(renderer, mesh, fontObj_ ? fontObj_->atlasSurface() : nullptr, room))
        renderer.DrawGeometry(mesh.texture, mesh.vertices.data(), int(mesh.vertices.size()), mesh.indices.data(),
                              int(mesh.indices.size()));
    return true;
}
