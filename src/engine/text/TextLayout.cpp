#include "engine/text/TextLayout.hpp"

#include <algorithm>

#include "engine/text/ArabicShaper.hpp"
#include "engine/text/Font.hpp"

namespace {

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
    if (digits == 6) v = (v << 8) | 0xFF;
    if (quote) {
        if (j >= s.size() || s[j] != quote) return 0;
        ++j;
    }
    if (j >= s.size() || s[j] != U'>') return 0;
    color = Color::FromHex(v);
    return j + 1 - i;
}

struct Word {
    size_t begin, end;  // [begin, end) into the text, no blanks
};

}  // namespace

ColoredText ParseColorMarkup(const std::u32string& s, bool richText) {
    ColoredText out;
    out.text.reserve(s.size());
    out.colorIndex.reserve(s.size());
    std::vector<int> stack;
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
    return out;
}

std::string StripColorMarkup(const std::string& utf8) {
    return Utf32ToUtf8(ParseColorMarkup(Utf8ToUtf32(utf8), true).text);
}

float MeasureLine(Font& font, const std::u32string& text, float scale) {
    float w = 0;
    for (char32_t c : text) w += font.GetGlyph(c).advance;
    return w * scale;
}

void LayoutText(Font& font, const ColoredText& text, const TextLayoutParams& p, TextLayoutResult& out) {
    out.glyphs.clear();
    out.colors = text.colors;
    out.width = out.height = 0;
    out.lines = 0;
    const std::u32string& s = text.text;
    const float scale = p.scale;
    auto advance = [&](char32_t c) {
        const Font::Glyph& g = font.GetGlyph(c);
        return (g.present ? g.advance : font.GetGlyph(U'?').advance) * scale;
    };
    const bool rtl = ArabicShaper::HasArabic(s);
    const float spaceW = advance(U' ');

    // Lines as ranges of words, each line in visual (drawing) order.
    struct Line {
        std::vector<Word> words;
        float width = 0;
    };
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(U'\n', start);
        if (end == std::u32string::npos) end = s.size();
        // Words of this paragraph; runs of blanks collapse into the word gap.
        std::vector<Word> words;
        for (size_t i = start; i < end;) {
            while (i < end && s[i] == U' ') ++i;
            size_t j = i;
            while (j < end && s[j] != U' ') ++j;
            if (j > i) words.push_back(Word{i, j});
            i = j;
        }
        auto wordWidth = [&](const Word& w) {
            float x = 0;
            for (size_t k = w.begin; k < w.end; ++k) x += advance(s[k]);
            return x;
        };
        if (words.empty()) lines.push_back(Line{});
        if (!p.wrap) {
            Line l;
            l.words = words;
            for (size_t k = 0; k < words.size(); ++k) l.width += wordWidth(words[k]) + (k ? spaceW : 0);
            if (!words.empty()) lines.push_back(l);
        } else if (!rtl) {
            Line l;
            for (const Word& w : words) {
                const float ww = wordWidth(w);
                if (!l.words.empty() && l.width + spaceW + ww > p.width + 0.01f) {
                    lines.push_back(l);
                    l = Line{};
                }
                l.width += (l.words.empty() ? 0 : spaceW) + ww;
                l.words.push_back(w);
            }
            if (!l.words.empty()) lines.push_back(l);
        } else {
            // Visual order: the sentence starts at the right end; fill lines from there.
            std::vector<Line> para;
            Line l;
            for (size_t k = words.size(); k-- > 0;) {
                const float ww = wordWidth(words[k]);
                if (!l.words.empty() && l.width + spaceW + ww > p.width + 0.01f) {
                    std::reverse(l.words.begin(), l.words.end());
                    para.push_back(l);
                    l = Line{};
                }
                l.width += (l.words.empty() ? 0 : spaceW) + ww;
                l.words.push_back(words[k]);
            }
            if (!l.words.empty()) {
                std::reverse(l.words.begin(), l.words.end());
                para.push_back(l);
            }
            lines.insert(lines.end(), para.begin(), para.end());
        }
        if (end == s.size()) break;
        start = end + 1;
    }

    // Every glyph exists (and the atlas has its final size) before UVs are computed.
    for (char32_t c : s) font.GetGlyph(c);
    font.GetGlyph(U'?');
    out.atlasGeneration = font.atlasGeneration();
    const float lineH = font.lineHeight() * scale * p.lineSpacing;
    const float ascent = font.ascent() * scale;
    out.lines = int(lines.size());
    out.height = lineH * float(lines.size());
    const int column = int(p.alignment) % 3, row = int(p.alignment) / 3;
    float y = row == 0 ? 0.f : row == 1 ? (p.height - out.height) * 0.5f : p.height - out.height;
    const float inv = 1.f / float(font.atlasSize());
    for (const Line& l : lines) {
        out.width = std::max(out.width, l.width);
        float x = column == 0 ? 0.f : column == 1 ? (p.width - l.width) * 0.5f : p.width - l.width;
        const float baseline = y + ascent;
        for (size_t k = 0; k < l.words.size(); ++k) {
            if (k) x += spaceW;
            for (size_t i = l.words[k].begin; i < l.words[k].end; ++i) {
                char32_t c = s[i];
                const Font::Glyph* g = &font.GetGlyph(c);
                if (!g->present) g = &font.GetGlyph(U'?');
                if (g->aw > 0) {
                    out.glyphs.push_back(LaidGlyph{x + g->x0 * scale, baseline + g->y0 * scale, x + g->x1 * scale,
                                                   baseline + g->y1 * scale, float(g->ax) * inv, float(g->ay) * inv,
                                                   float(g->ax + g->aw) * inv, float(g->ay + g->ah) * inv,
                                                   text.colorIndex[i]});
                }
                x += g->advance * scale;
            }
        }
        y += lineH;
    }
}
