#include <gtest/gtest.h>

#include <fribidi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/text/BidiText.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextLayout.hpp"

// The drawn runs of our text layout against HarfBuzz's own command-line shaper (hb-shape, run on
// the same font file at the same size with the same hinting), for texts of the language tables.

namespace {

constexpr int kPixels = 32;

struct VisualRun {
    const char* logical;  // the run in reading order
    bool rtl;
};
struct ReferenceCase {
    const char* text;      // as the game passes it (Persian in reading order, before shaping)
    bool persian;          // goes through shape() first, as every Persian table text does
    std::vector<VisualRun> runs;  // the same text as visual runs, left to right on screen
    bool keepMarks = false;        // vowel marks kept, as a shaped literal may ask
};

const std::vector<ReferenceCase>& Cases() {
    static const std::vector<ReferenceCase> cases = {
        {"Free Coin", false, {{"Free Coin", false}}},
        {"Select Level", false, {{"Select Level", false}}},
        {"Are you sure to buy this Skin?", false, {{"Are you sure to buy this Skin?", false}}},
        {"Not enough coins to revive Zorvan.", false, {{"Not enough coins to revive Zorvan.", false}}},
        {"Need complete all requirement to Unlock this Skin", false, {{"Need complete all requirement to Unlock this Skin", false}}},
        {"Watch Video", false, {{"Watch Video", false}}},
        {"Join Facebook Group", false, {{"Join Facebook Group", false}}},
        {"Special Offer Reward", false, {{"Special Offer Reward", false}}},
        {"Victory", false, {{"Victory", false}}},
        {"سکه رایگان", true, {{"سکه رایگان", true}}},
        {"انتخاب مرحله", true, {{"انتخاب مرحله", true}}},
        {"امتیاز سلامتی", true, {{"امتیاز سلامتی", true}}},
        {"آیا از خرید این پوسته مطمئن هستید؟", true, {{"آیا از خرید این پوسته مطمئن هستید؟", true}}},
        {"برای آزاد کردن این لباس باید مراحل لازم را طی کنید", true, {{"برای آزاد کردن این لباس باید مراحل لازم را طی کنید", true}}},
        {"پیوستن به اینستاگرام", true, {{"پیوستن به اینستاگرام", true}}},
        {"به ما امتیاز دهید", true, {{"به ما امتیاز دهید", true}}},
        {"تماشای تبلیغات", true, {{"تماشای تبلیغات", true}}},
        {"لایک در فیسبوک", true, {{"لایک در فیسبوک", true}}},
        {"صفحه اصلی", true, {{"صفحه اصلی", true}}},
        {"متوقف شده", true, {{"متوقف شده", true}}},
        {"نجاتم بده", true, {{"نجاتم بده", true}}},
        {"پیروزی", true, {{"پیروزی", true}}},
        {"باز کردن", true, {{"باز کردن", true}}},
        // Numbers read left to right inside the sentence, in Persian digits.
        {"مرحله 12", true, {{"۱۲", false}, {" ", false}, {"مرحله", true}}},
        {"ضربه7", true, {{"۷", false}, {"ضربه", true}}},
        {"در مرحله 4 باز میشود", true, {{"باز میشود", true}, {" ", false}, {"۴", false}, {" ", false}, {"در مرحله", true}}},
        {"Score", true, {{"Score", false}}},
        // Marks sit where the font puts them; brackets turn round in right-to-left text.
        {"بَرای سَلام", true, {{"بَرای سَلام", true}}, true},
        {"(سکه)", true, {{"(سکه)", true}}},
    };
    return cases;
}

struct RefGlyph {
    unsigned index;
    int32_t xOffset, yOffset, advance;  // 26.6 pixels
};

// hb-shape on every line of a file, one direction for all: one list of glyphs per line.
std::vector<std::vector<RefGlyph>> HbShape(const std::string& fontFile, const std::vector<std::string>& lines, bool rtl,
                                           std::string& error) {
    // A file of its own: several test runs may shape at once on one machine.
    std::string input = ::testing::TempDir() + "shaping-XXXXXX";
    const int fd = mkstemp(input.data());
    if (fd < 0) {
        error = "cannot make a temporary file";
        return {};
    }
    close(fd);
    {
        std::ofstream f(input, std::ios::binary);
        for (const std::string& l : lines) f << l << '\n';
    }
    const std::string command = "hb-shape --font-funcs=ft --ft-load-flags=0 --font-size=" + std::to_string(kPixels * 64) +
                                " --no-glyph-names --direction=" + (rtl ? "rtl --language=fa" : "ltr --language=en") +
                                " --text-file='" + input + "' '" + fontFile + "' 2>&1";
    std::vector<std::vector<RefGlyph>> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        std::remove(input.c_str());
        error = "cannot run hb-shape";
        return out;
    }
    std::string text;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
    const int status = pclose(pipe);
    std::remove(input.c_str());
    if (status != 0) {
        error = "hb-shape failed (install libharfbuzz-bin: scripts/setup): " + text;
        return out;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // [gid=cluster@x,y+advance|...]
        std::vector<RefGlyph> glyphs;
        if (line.size() < 2 || line.front() != '[') continue;
        std::istringstream items(line.substr(1, line.size() - 2));
        std::string item;
        while (std::getline(items, item, '|')) {
            RefGlyph g{};
            unsigned cluster = 0;
            int x = 0, y = 0, adv = 0;
            if (std::sscanf(item.c_str(), "%u=%u@%d,%d+%d", &g.index, &cluster, &x, &y, &adv) == 5) {
                g.xOffset = x, g.yOffset = y;
            } else {
                std::sscanf(item.c_str(), "%u=%u+%d", &g.index, &cluster, &adv);
            }
            g.advance = adv;
            glyphs.push_back(g);
        }
        out.push_back(glyphs);
    }
    return out;
}

struct Quad {
    int x, y, ax, ay;  // where it is drawn (pixels) and which atlas cell it shows
    bool operator==(const Quad& o) const { return x == o.x && y == o.y && ax == o.ax && ay == o.ay; }
};
std::ostream& operator<<(std::ostream& os, const Quad& q) {
    return os << "(" << q.x << "," << q.y << " cell " << q.ax << "," << q.ay << ")";
}

std::vector<Quad> Drawn(Font& font, const TextLayoutResult& out) {
    std::vector<Quad> quads;
    const float size = float(font.atlasSize());
    for (const LaidGlyph& g : out.glyphs)
        quads.push_back(Quad{int(std::lround(g.x0)), int(std::lround(g.y0)), int(std::lround(g.u0 * size)),
                             int(std::lround(g.v0 * size))});
    return quads;
}

int Snap(int32_t v) { return (v + 32) >> 6; }

TEST(ShapingReference, DrawnRunsMatchHarfBuzzForTheLanguageTables) {
    const std::string file = FontLibrary::DefaultFile();
    auto font = FontLibrary::Get(file, kPixels);
    ASSERT_TRUE(font);
    std::vector<std::string> ltr, rtl;
    for (const ReferenceCase& c : Cases())
        for (const VisualRun& r : c.runs) (r.rtl ? rtl : ltr).push_back(r.logical);
    std::string error;
    const auto ltrGlyphs = HbShape(file, ltr, false, error);
    ASSERT_TRUE(error.empty()) << error;
    const auto rtlGlyphs = HbShape(file, rtl, true, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(ltrGlyphs.size(), ltr.size());
    ASSERT_EQ(rtlGlyphs.size(), rtl.size());

    size_t nextLtr = 0, nextRtl = 0;
    for (const ReferenceCase& c : Cases()) {
        // The reference: the runs side by side from the left, each as HarfBuzz placed it.
        std::vector<RefGlyph> glyphs;
        for (const VisualRun& r : c.runs) {
            const auto& run = r.rtl ? rtlGlyphs[nextRtl++] : ltrGlyphs[nextLtr++];
            glyphs.insert(glyphs.end(), run.begin(), run.end());
        }
        for (const RefGlyph& g : glyphs) font->GetGlyphByIndex(g.index);

        TextLayoutParams p;
        p.width = 4000;
        p.height = 100;
        p.wrap = false;
        TextLayoutResult out;
        const std::string shown = c.persian ? shape(c.text, c.keepMarks, true) : c.text;
        LayoutText(*font, ParseColorMarkup(Utf8ToUtf32(shown), false), p, out);

        std::vector<Quad> expected;
        int32_t pen = 0;
        for (const RefGlyph& r : glyphs) {
            const Font::Glyph& g = font->GetGlyphByIndex(r.index);
            if (g.aw > 0)
                expected.push_back(Quad{Snap(pen + r.xOffset) + int(g.x0), int(font->ascent()) + int(g.y0) - Snap(r.yOffset),
                                        g.ax, g.ay});
            pen += r.advance;
        }
        EXPECT_EQ(Drawn(*font, out), expected) << c.text;
        EXPECT_NEAR(out.width, float(pen) / 64.f, 0.01f) << c.text;
    }
}

}  // namespace

namespace {

// How Persian was drawn before HarfBuzz: FriBidi's joining into presentation forms, one glyph per
// code point, unshaped advances.
std::u32string PresentationForms(const std::u32string& logical) {
    const auto len = FriBidiStrIndex(logical.size());
    std::vector<FriBidiChar> str(logical.begin(), logical.end());
    std::vector<FriBidiCharType> types(logical.size());
    std::vector<FriBidiBracketType> brackets(logical.size());
    std::vector<FriBidiLevel> levels(logical.size());
    std::vector<FriBidiArabicProp> joining(logical.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) return logical;
    fribidi_get_joining_types(str.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(), str.data());
    std::u32string out;
    for (FriBidiChar c : str)
        if (c != 0xFEFF) out.push_back(char32_t(c));  // the filler a lam-alef ligature leaves
    return BidiText::ReorderLine(out);
}

// The glyph drawn by a laid-out quad has the very pixels of `g` (an isolated form and its base
// letter are separate glyphs of one outline).
bool SamePixels(Font& font, const Font::Glyph& g, const LaidGlyph& quad) {
    const SDL_Surface* atlas = font.atlasSurface();
    const float size = float(font.atlasSize());
    const int ax = int(std::lround(quad.u0 * size)), ay = int(std::lround(quad.v0 * size));
    if (int(std::lround((quad.u1 - quad.u0) * size)) != g.aw || int(std::lround((quad.v1 - quad.v0) * size)) != g.ah)
        return false;
    for (int y = 0; y < g.ah; ++y) {
        const auto* pixels = static_cast<const uint8_t*>(atlas->pixels);
        const auto* a = reinterpret_cast<const uint32_t*>(pixels + (g.ay + y) * atlas->pitch) + g.ax;
        const auto* b = reinterpret_cast<const uint32_t*>(pixels + (ay + y) * atlas->pitch) + ax;
        for (int x = 0; x < g.aw; ++x)
            if (a[x] != b[x]) return false;
    }
    return true;
}

// Where the old joining was right, HarfBuzz draws the very same pixels at the very same pen
// positions; the cases where they differ are the ones the old way got wrong.
TEST(ShapingReference, PersianDrawsWhatItsPresentationFormsDrewWhereTheyWereRight) {
    auto font = FontLibrary::Get(FontLibrary::DefaultFile(), kPixels);
    ASSERT_TRUE(font);
    std::vector<std::string> differ;
    for (const ReferenceCase& c : Cases()) {
        if (!c.persian || c.keepMarks) continue;
        const std::u32string forms = PresentationForms(BidiText::Prepare(Utf8ToUtf32(c.text), false, true));
        std::vector<std::pair<int, uint32_t>> before;  // pen x and glyph, of every glyph drawn
        float pen = 0;
        for (char32_t ch : forms) {
            const Font::Glyph& g = font->GetGlyph(ch);
            if (g.aw > 0) before.emplace_back(int(pen), font->GlyphIndex(ch));
            pen += g.advance;
        }
        TextLayoutParams p;
        p.width = 4000;
        p.wrap = false;
        TextLayoutResult out;
        LayoutText(*font, ParseColorMarkup(Utf8ToUtf32(shape(c.text, false, true)), false), p, out);
        bool same = out.glyphs.size() == before.size();
        for (size_t i = 0; same && i < before.size(); ++i) {
            const Font::Glyph& g = font->GetGlyphByIndex(before[i].second);
            same = int(std::lround(out.glyphs[i].x0 - g.x0)) == before[i].first &&
                   SamePixels(*font, g, out.glyphs[i]);
        }
        if (!same) differ.push_back(c.text);
    }
    // "Score" is Latin in the Persian table: it gains its kerning, which it lacked before.
    EXPECT_EQ(differ, std::vector<std::string>{"Score"}) << ::testing::PrintToString(differ);
}

}  // namespace
