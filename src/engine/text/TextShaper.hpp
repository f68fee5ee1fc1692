#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Font;

// One glyph of shaped text. Positions are 26.6 fixed point pixels of the font.
struct ShapedGlyph {
    uint32_t index;   // glyph index in the font (the '?' glyph stands in for missing ones)
    uint32_t source;  // the code point it was made from, as an index into the visual text
    int32_t advance;  // pen advance
    int32_t xOffset, yOffset;  // from the pen, y up
};

// Shapes text that is already in visual order (left to right on screen, as FriBidi's reordering
// leaves it) with HarfBuzz. Right-to-left stretches (Arabic script) are turned back into reading
// order for the shaper, so letters join and marks sit as the font says; the glyphs come out in
// visual order again. Left-to-right stretches gain the font's kerning and ligatures.
class TextShaper {
public:
    // Appends the glyphs of text[begin, end) to `out`, left to right.
    static void ShapeVisual(Font& font, const std::u32string& text, size_t begin, size_t end, std::vector<ShapedGlyph>& out);
    // Width of visual text shaped as one line, 26.6 pixels.
    static int32_t Width(Font& font, const std::u32string& text);
};
