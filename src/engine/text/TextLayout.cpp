/*
 * Splits colour markup from text and lays the text out as glyph quads in a box. ParseColorMarkup
 * gives plain code points with a colour index for each; LayoutText shapes them paragraph by
 * paragraph, groups the glyphs into words, breaks the words into lines and then places each line
 * by the anchor. Widths stay in 26.6 integers until a line is compared with the box or placed.
 * LayoutText keeps its scratch in statics, so two layouts must not overlap.
 */
#include "engine/text/TextLayout.hpp"

#include <algorithm>

#include "engine/text/BidiText.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/TextShaper.hpp"

namespace {

// The -1 for any other character is what ends the digit loop in ParseOpenTag.
int Hex(char32_t c) {
    if (c >= U'0' && c <= U'9') return int(c - U'0');
    if (c >= U'a' && c <= U'f') return int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return int(c - U'A') + 10;
    return -1;
}

// Parses "<color=...>" at `i`; on success returns the tag's length and the colour.
size_t ParseOpenTag(const std::u32string& s, size_t i, Color& color) {
    static const std::u32string kOpen = U"<color=";
    if (s.compare(i, kOpen.size(), kOpen) != 0) return 0;
    size_t j = i + kOpen.size();
    char32_t quote = 0;
    if (j < s.size() && (s[j] == U'\'' || s[j] == U'"')) quote = s[j++];
    if (j >= s.size() || s[j] != U'#') return 0;
    ++j;
    size_t digits = 0;
    uint32_t v = 0;
    while (j < s.size() && Hex(s[j]) >= 0 && digits < 8) v = (v << 4) | uint32_t(Hex(s[j++])), ++digits;
    if (digits != 6 && digits != 8) return 0;
    // Six digits carry no alpha, so an opaque one is appended: 112233 becomes 0x112233FF.
    if (digits == 6) v = (v << 8) | 0xFF;
    // An opening quote must be closed by the same character, or the whole tag stays literal text.
    if (quote) {
        if (j >= s.size() || s[j] != quote) return 0;
        ++j;
    }
    if (j >= s.size() || s[j] != U'>') return 0;
    color = Color::FromHex(v);
    // `j` stands on the closing bracket, so this is the full length of the tag: 15 for
    // <color=#112233>.
    return j + 1 - i;
}

// Glyphs are held as indices, not pointers, because the shaped array may move as later paragraphs
// are appended.
struct Word {
    size_t glyphBegin, glyphEnd;  // its shaped glyphs
    int32_t width;                // 26.6 pixels of the font
    int32_t gap;                  // the blank before it (when a line holds both), 26.6 pixels
};

// There are 64 units to a pixel, so 96 is 1.5 pixels.
float Pixels(int32_t v26) { return float(v26) / 64.f; }
// Whole pixels: glyphs land on the pixel grid, as they were rasterised.
float Snap(int32_t v26) { return float((v26 + 32) >> 6); }

}  // namespace

ColoredText ParseColorMarkup(const std::u32string& s, bool richText) {
    ColoredText out;
    ParseColorMarkup(s, richText, out);
    return out;
}

// Text and colorIndex grow together, one entry per kept code point, and LayoutText relies on that.
// Closing a tag returns to the one around it: in a red tag holding a blue one, the text after the
// first close is red again.
void ParseColorMarkup(const std::u32string& s, bool richText, ColoredText& out) {
    out.text.clear();
    out.colorIndex.clear();
    out.colors.clear();
    out.text.reserve(s.size());
    out.colorIndex.reserve(s.size());
    thread_local std::vector<int> stack;  // open tags; kept so that parsing allocates nothing once warm
    stack.clear();
    static const std::u32string kClose = U"</color>";
    for (size_t i = 0; i < s.size();) {
        if (richText && s[i] == U'<') {
            Color c;
            if (size_t n = ParseOpenTag(s, i, c)) {
                out.colors.push_back(c);
                stack.push_back(int(out.colors.size()) - 1);
                i += n;
                continue;
            }
            // A closing tag with nothing open falls through and is kept as text.
            if (s.compare(i, kClose.size(), kClose) == 0 && !stack.empty()) {
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        out.text.push_back(s[i]);
        out.colorIndex.push_back(stack.empty() ? -1 : stack.back());
        ++i;
    }
}

std::string StripColorMarkup(const std::string& utf8) {
    return Utf32ToUtf8(ParseColorMarkup(Utf8ToUtf32(utf8), true).text);
}

// Blanks count in full here, also at both ends, while LayoutText drops those at the ends and
// collapses runs, so the two widths can differ.
float MeasureLine(Font& font, const std::u32string& text, float scale) {
    return Pixels(TextShaper::Width(font, text)) * scale;
}

void LayoutText(Font& font, const ColoredText& text, const TextLayoutParams& p, TextLayoutResult& out) {
    out.glyphs.clear();
    out.colors = text.colors;
    out.width = out.height = 0;
    out.lines = 0;
    const std::u32string& s = text.text;
    const float scale = p.scale;
    const bool rtl = BidiText::HasArabic(s);
    static std::vector<ShapedGlyph> shaped;  // reused: layouts run one at a time on the main thread
    shaped.clear();

    // Lines as ranges of words, each line in visual (drawing) order. Scratch kept between
    // layouts, so a text that changes every frame (a counter) allocates nothing here.
    struct Line {
        size_t firstWord, endWord;
        int32_t width;
    };
    static std::vector<Word> words;
    static std::vector<Line> lines;
    words.clear();
    lines.clear();
    // The small allowance keeps rounding in the float product from wrapping a line that just fits.
    auto tooWide = [&](int32_t width26) { return Pixels(width26) * scale > p.width + 0.01f; };
    size_t start = 0;
    // The test includes s.size(), so empty text gives one line, and "a" followed by a newline
    // gives two.
    while (start <= s.size()) {
        size_t end = s.find(U'\n', start);
        if (end == std::u32string::npos) end = s.size();
        // Words of this paragraph, shaped as the whole paragraph; runs of blanks collapse into
        // the first blank's width.
        const size_t firstGlyph = shaped.size();
        TextShaper::ShapeVisual(font, s, start, end, shaped);
        const size_t firstWord = words.size();
        int32_t gap = 0;
        // Starting as blank keeps leading blanks from adding to the gap.
        bool blank = true;
        for (size_t g = firstGlyph; g < shaped.size(); ++g) {
            if (s[shaped[g].source] == U' ') {
                if (!blank) gap += shaped[g].advance;
                blank = true;
            } else if (blank) {
                words.push_back(Word{g, g + 1, shaped[g].advance, words.size() == firstWord ? 0 : gap});
                gap = 0;
                blank = false;
            } else {
                words.back().glyphEnd = g + 1;
                words.back().width += shaped[g].advance;
            }
        }
        const size_t endWord = words.size();
        // A paragraph without words still takes a line, with an empty word range, so blank lines
        // keep their height.
        if (firstWord == endWord) {
            lines.push_back(Line{firstWord, endWord, 0});
        } else if (!p.wrap) {
            int32_t width = words[firstWord].width;
            for (size_t k = firstWord + 1; k < endWord; ++k) width += words[k].gap + words[k].width;
            lines.push_back(Line{firstWord, endWord, width});
        } else if (!rtl) {
            // The first word of a line is taken untested, so one wider than the box overflows on
            // its own line. With a box of 100, gaps of 5 and words of 60, 30 and 40 pixels, the
            // first two make a line of 95 and the third starts the next.
            size_t from = firstWord;
            int32_t width = words[from].width;
            for (size_t k = from + 1; k < endWord; ++k) {
                if (tooWide(width + words[k].gap + words[k].width)) {
                    lines.push_back(Line{from, k, width});
                    from = k;
                    width = words[k].width;
                } else {
                    width += words[k].gap + words[k].width;
                }
            }
            lines.push_back(Line{from, endWord, width});
        } else {
            // Visual order: the sentence starts at the right end; fill lines from there. The gap
            // between two words belongs to the right one.
            size_t to = endWord;
            int32_t width = words[to - 1].width;
            // The test reads `k` before lowering it, so the body sees endWord - 2 down to
            // firstWord and the unsigned index never wraps inside it.
            for (size_t k = endWord - 1; k-- > firstWord;) {
                if (tooWide(width + words[k + 1].gap + words[k].width)) {
                    lines.push_back(Line{k + 1, to, width});
                    to = k + 1;
                    width = words[k].width;
                } else {
                    width += words[k + 1].gap + words[k].width;
                }
            }
            lines.push_back(Line{firstWord, to, width});
        }
        if (end == s.size()) break;
        start = end + 1;
    }

    // Every glyph exists (and the atlas has its final size) before UVs are computed.
    for (const ShapedGlyph& g : shaped) font.GetGlyphByIndex(g.index);
    out.atlasGeneration = font.atlasGeneration();
    const float lineH = font.lineHeight() * scale * p.lineSpacing;
    const float ascent = font.ascent() * scale;
    out.lines = int(lines.size());
    out.height = lineH * float(lines.size());
    // The anchors are declared row by row, three to a row: MiddleRight is 5, which gives column 2
    // and row 1.
    const int column = int(p.alignment) % 3, row = int(p.alignment) / 3;
    // Text taller than the box gets a negative start here unless it is anchored at the top: it
    // spills over both edges or over the upper one.
    float y = row == 0 ? 0.f : row == 1 ? (p.height - out.height) * 0.5f : p.height - out.height;
    const float inv = 1.f / float(font.atlasSize());
    for (const Line& l : lines) {
        const float width = Pixels(l.width) * scale;
        out.width = std::max(out.width, width);
        const float x = column == 0 ? 0.f : column == 1 ? (p.width - width) * 0.5f : p.width - width;
        const float baseline = y + ascent;
        // The pen keeps its fraction along the whole line; only the drawn position is rounded, so
        // rounding errors do not add up.
        int32_t pen = 0;
        for (size_t k = l.firstWord; k < l.endWord; ++k) {
            // The gap before a line's first word is skipped, as it was left out of the line's
            // width.
            if (k > l.firstWord) pen += words[k].gap;
            for (size_t i = words[k].glyphBegin; i < words[k].glyphEnd; ++i) {
                const ShapedGlyph& sg = shaped[i];
                const Font::Glyph& g = font.GetGlyphByIndex(sg.index);
                // A glyph without pixels, such as a blank, makes no quad but still moves the pen.
                if (g.aw > 0) {
                    // Rounding happens in font pixels, before scaling: a pen at 100 units, about
                    // 1.56 pixels, lands on 2.
                    const float gx = x + (Snap(pen + sg.xOffset) + g.x0) * scale;
                    // The shaper's offsets point up while the layout's y points down, hence the
                    // subtraction.
                    const float gy = baseline + (g.y0 - Snap(sg.yOffset)) * scale;
                    out.glyphs.push_back(LaidGlyph{gx, gy, gx + (g.x1 - g.x0) * scale, gy + (g.y1 - g.y0) * scale,
                                                   float(g.ax) * inv, float(g.ay) * inv, float(g.ax + g.aw) * inv,
                                                   float(g.ay + g.ah) * inv, text.colorIndex[sg.source]});
                }
                pen += sg.advance;
            }
        }
        y += lineH;
    }
}
