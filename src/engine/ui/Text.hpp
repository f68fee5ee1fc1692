#pragma once
#include <memory>
#include <string>

#include "engine/text/TextLayout.hpp"
#include "engine/ui/Graphic.hpp"

class Font;
class TextRaster;

// A text label: font file, size (canvas units), colour, alignment, wrapping, an outline or a
// shadow, and the colour markup <color='#RRGGBBAA'>...</color>. Persian arrives already shaped
// (visual order); wrapping keeps its reading order. Layouts are cached until something changes.
class Text : public Graphic {
public:
    enum class Effect { None, Outline, Shadow };

    const std::string& text() const { return text_; }
    void SetText(const std::string& utf8);
    const std::string& font() const { return font_; }
    // A font file or a family name ("DejaVu Sans", "DejaVu Sans Bold"); empty: DejaVu Sans.
    void SetFont(const std::string& fontFile);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    // Shrinks the size (down to minSize) until the text fits its box.
    bool bestFit = false;
    float minSize = 10;

    Effect effect = Effect::None;
    Color effectColor{0, 0, 0, 0.75f};
    Vec2 effectDistance{2, -2};  // canvas units; the outline uses its length in every direction

    // Size of the laid-out text in canvas units (after the last layout).
    Vec2 preferredSize();
    int lineCount();
    // What the player reads (markup removed).
    std::string visibleText() const;

    void Populate(UiMesh& mesh, float alpha) override;
    bool DrawDirect(Renderer& renderer, float alpha) override;
    void PrepareHidden(const Placement& where) override;
    Text();
    ~Text() override;
    // Drawn text uses its own mesh (the font atlas); the canvas asks for it after Populate.
    bool Layout();
    const TextLayoutResult& layout() const { return layout_; }

private:
    void Invalidate() { dirty_ = true; }
    void Parse();
    static constexpr size_t kReservedChars = 32;
    std::string text_;
    std::string font_;
    float fontSize_ = 28;
    std::u32string codePoints_;  // text_ decoded; kept so that a changing label reuses it
    ColoredText parsed_;
    bool parsedDirty_ = true;
    bool dirty_ = true;
    // What the cached layout was made for.
    std::shared_ptr<Font> fontObj_;
    float layoutW_ = -1, layoutH_ = -1, layoutScale_ = -1, usedSize_ = 0;
    TextAnchor layoutAlign_ = TextAnchor::UpperLeft;
    bool layoutWrap_ = false;
    float layoutSpacing_ = 0;
    int layoutAtlasGen_ = -1;
    TextLayoutResult layout_;
    std::unique_ptr<TextRaster> raster_;  // the composed picture, where the renderer blits
};
