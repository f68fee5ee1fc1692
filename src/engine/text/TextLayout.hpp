#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A run of text with its colour, from the simple markup <color='#RRGGBBAA'>...</color>
// (also #RRGGBB, with or without quotes; tags nest). Anything else stays literal text.
struct ColoredText {
    std::u32string text;
    std::vector<int> colorIndex;  // per code point: -1 for the base colour, else into `colors`
    std::vector<Color> colors;
};
ColoredText ParseColorMarkup(const std::u32string& text, bool richText);
// The same into `out` (replaced), reusing its buffers.
void ParseColorMarkup(const std::u32string& text, bool richText, ColoredText& out);
// The markup removed: what the player reads.
std::string StripColorMarkup(const std::string& utf8);

struct TextLayoutParams {
    float width = 100, height = 30;  // the box, in layout units
    float scale = 1;                 // layout units per font pixel (1 / canvas scale)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
};

// Glyph quads in layout units, relative to the box's top-left corner, y down.
struct LaidGlyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    int colorIndex;
};
struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<Color> colors;
    float width = 0, height = 0;  // of the text itself
    int lines = 0;
    int atlasGeneration = 0;  // of the font's atlas the UVs refer to
};

// Lays text out in a box. Left-to-right text wraps at blanks; text already shaped into visual
// order (Arabic script) wraps from the right, so its first line holds the start of the sentence.
void LayoutText(Font& font, const ColoredText& text, const TextLayoutParams& params, TextLayoutResult& out);
// Width of one line without wrapping, layout units.
float MeasureLine(Font& font, const std::u32string& text, float scale);
