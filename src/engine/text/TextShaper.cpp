#include "engine/text/TextShaper.hpp"

#include <fribidi.h>
#include <hb.h>

#include <memory>

#include "engine/text/Font.hpp"

namespace {

enum class Flow : uint8_t { Neutral, LeftToRight, RightToLeft, Mark };

Flow FlowOf(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(FriBidiChar(c));
    if (t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL) return Flow::RightToLeft;
    if (t == FRIBIDI_TYPE_NSM) return Flow::Mark;
    // Digits count as left to right: reordering has already put them in reading order.
    if (t == FRIBIDI_TYPE_LTR || t == FRIBIDI_TYPE_EN || t == FRIBIDI_TYPE_AN) return Flow::LeftToRight;
    return Flow::Neutral;
}

// One buffer for every run: layouts happen on the main thread, and reusing it spares the
// allocations of a new buffer each time.
hb_buffer_t* Buffer() {
    static const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
    return buffer.get();
}

struct Scratch {
    std::vector<Flow> flow;
    std::vector<uint32_t> logical;  // code points of a right-to-left run in reading order
    std::vector<uint32_t> toVisual;  // their places in the visual text
};
Scratch& Work() {
    static Scratch scratch;
    return scratch;
}

// Shapes text[begin, end); `flowBase` is where Scratch::flow starts in the text.
void ShapeRun(Font& font, const std::u32string& text, size_t flowBase, size_t begin, size_t end, bool rtl,
              std::vector<ShapedGlyph>& out) {
    hb_buffer_t* buf = Buffer();
    hb_buffer_clear_contents(buf);
    Scratch& w = Work();
    w.logical.clear();
    w.toVisual.clear();
    if (rtl) {
        // Back into reading order: whole clusters (a letter and the marks after it) from the right,
        // and brackets turned round again (the shaper mirrors them itself).
        size_t stop = end;
        while (stop > begin) {
            size_t start = stop - 1;
            while (start > begin && w.flow[start - flowBase] == Flow::Mark) --start;
            for (size_t i = start; i < stop; ++i) {
                const FriBidiChar c = FriBidiChar(text[i]);
                FriBidiChar mirrored = c;
                w.logical.push_back(fribidi_get_mirror_char(c, &mirrored) ? uint32_t(mirrored) : uint32_t(c));
                w.toVisual.push_back(uint32_t(i));
            }
            stop = start;
        }
        hb_buffer_add_utf32(buf, w.logical.data(), int(w.logical.size()), 0, int(w.logical.size()));
    } else {
        hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()) + begin, int(end - begin), 0, int(end - begin));
    }
    hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    static const hb_language_t persian = hb_language_from_string("fa", -1);
    static const hb_language_t english = hb_language_from_string("en", -1);
    hb_buffer_set_language(buf, rtl ? persian : english);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font.shaperFont(), buf, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    const uint32_t missing = font.GlyphIndex(U'?');
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t source = rtl ? w.toVisual[info[i].cluster] : uint32_t(begin + info[i].cluster);
        ShapedGlyph g{info[i].codepoint, source, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset};
        if (g.index == 0 && missing != 0) {
            // A code point the font lacks reads as '?', as wide as one.
            g.index = missing;
            g.advance = int32_t(font.GetGlyphByIndex(missing).advance * 64.f);
            g.xOffset = g.yOffset = 0;
        }
        out.push_back(g);
    }
}

}  // namespace

void TextShaper::ShapeVisual(Font& font, const std::u32string& text, size_t begin, size_t end, std::vector<ShapedGlyph>& out) {
    if (end > text.size()) end = text.size();
    if (begin >= end || !font.shaperFont()) return;
    Scratch& w = Work();
    w.flow.resize(end - begin);
    for (size_t i = begin; i < end; ++i) {
        Flow f = FlowOf(text[i]);
        // A mark goes with the letter it sits on.
        if (f == Flow::Mark) f = i > begin ? w.flow[i - begin - 1] : Flow::Neutral;
        w.flow[i - begin] = f;
    }
    // Blanks and punctuation go with the letters on both sides when those agree, else left to
    // right; either way they are drawn as reordering left them.
    for (size_t i = 0; i < w.flow.size();) {
        if (w.flow[i] != Flow::Neutral) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < w.flow.size() && w.flow[j] == Flow::Neutral) ++j;
        const Flow before = i > 0 ? w.flow[i - 1] : Flow::Neutral;
        const Flow after = j < w.flow.size() ? w.flow[j] : Flow::Neutral;
        const bool rtl = (before == Flow::RightToLeft || before == Flow::Neutral) &&
                         (after == Flow::RightToLeft || after == Flow::Neutral) &&
                         (before == Flow::RightToLeft || after == Flow::RightToLeft);
        for (size_t k = i; k < j; ++k) w.flow[k] = rtl ? Flow::RightToLeft : Flow::LeftToRight;
        i = j;
    }
    // Marks keep their own flag for the reordering of clusters in a right-to-left run.
    for (size_t i = begin; i < end; ++i)
        if (FlowOf(text[i]) == Flow::Mark && w.flow[i - begin] == Flow::RightToLeft && i > begin) w.flow[i - begin] = Flow::Mark;
    for (size_t i = begin; i < end;) {
        const bool rtl = w.flow[i - begin] != Flow::LeftToRight;
        size_t j = i + 1;
        while (j < end && (w.flow[j - begin] != Flow::LeftToRight) == rtl) ++j;
        ShapeRun(font, text, begin, i, j, rtl, out);
        i = j;
    }
}

int32_t TextShaper::Width(Font& font, const std::u32string& text) {
    static std::vector<ShapedGlyph> glyphs;
    glyphs.clear();
    ShapeVisual(font, text, 0, text.size(), glyphs);
    int32_t w = 0;
    for (const ShapedGlyph& g : glyphs) w += g.advance;
    return w;
}
