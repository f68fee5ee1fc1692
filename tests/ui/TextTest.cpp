#include "ui/UiFixture.hpp"

#include "engine/text/BidiText.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextLayout.hpp"

namespace {

TEST(TextMarkup, ColourTagsColourTheirRuns) {
    const ColoredText t = ParseColorMarkup(U"HP <color='#FF0000FF'>12</color> / <color=#00ff00>30</color><b>", true);
    EXPECT_EQ(t.text, U"HP 12 / 30<b>");
    ASSERT_EQ(t.colors.size(), 2u);
    EXPECT_EQ(t.colors[0], Color::FromHex(0xFF0000FF));
    EXPECT_EQ(t.colors[1], Color::FromHex(0x00FF00FF));
    const std::vector<int> expected = {-1, -1, -1, 0, 0, -1, -1, -1, 1, 1, -1, -1, -1};
    EXPECT_EQ(t.colorIndex, expected);
    // Nested tags return to the outer colour; broken tags stay text; plain mode keeps tags.
    const ColoredText n = ParseColorMarkup(U"<color='#112233FF'>a<color='#445566FF'>b</color>c</color>", true);
    EXPECT_EQ(n.text, U"abc");
    EXPECT_EQ(n.colorIndex, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(ParseColorMarkup(U"<color='#12'>x", true).text, U"<color='#12'>x");
    EXPECT_EQ(ParseColorMarkup(U"<color=#FFFFFF>x</color>", false).text, U"<color=#FFFFFF>x</color>");
    EXPECT_EQ(StripColorMarkup("<color='#FFFFFFFF'>Score</color> 10"), "Score 10");
}

TEST(TextFont, DejaVuSansCoversLatinPersianAndDigits) {
    const std::string file = FontLibrary::DefaultFile();
    ASSERT_FALSE(file.empty());
    EXPECT_NE(file.find("DejaVuSans"), std::string::npos);
    auto font = FontLibrary::Get(file, 24);
    ASSERT_TRUE(font);
    const std::string sample = BidiText::ToVisual(
        "\xD8\xA7\xD9\x85\xD8\xAA\xDB\x8C\xD8\xA7\xD8\xB2 \xD9\xBE\xDA\x86\xDA\x98\xDA\xAF\xDA\xA9 0123456789 (Zorvan)", false, true);
    for (char32_t c : Utf8ToUtf32(sample)) EXPECT_TRUE(font->HasGlyph(c)) << std::hex << unsigned(c);
    EXPECT_EQ(FontLibrary::Get(file, 24), font) << "one font per size";
}

TEST(TextLayoutTest, LeftToRightWrapsAtBlanksAndRightToLeftKeepsTheReadingOrder) {
    auto font = FontLibrary::Get(FontLibrary::DefaultFile(), 20);
    ASSERT_TRUE(font);
    TextLayoutParams p;
    p.width = MeasureLine(*font, U"gamma delta", 1) + 1;  // the longer pair fits, three words do not
    p.height = 200;
    TextLayoutResult out;
    LayoutText(*font, ParseColorMarkup(U"alpha beta gamma delta", false), p, out);
    EXPECT_EQ(out.lines, 2);
    // Visual-order Persian: the sentence starts at the right end, so the first line must hold
    // the right-hand words. Shape "one two three" (words of three letters) and lay it out.
    const std::u32string visual = Utf8ToUtf32(BidiText::ToVisual(
        "\xDB\x8C\xDA\xA9 \xD8\xAF\xD9\x88 \xD8\xB3\xD9\x87", false, true));  // یک دو سه
    const size_t firstBlank = visual.find(U' ');
    const std::u32string lastWordVisual = visual.substr(visual.rfind(U' ') + 1);  // "یک", read first
    TextLayoutParams narrow;
    narrow.width = MeasureLine(*font, lastWordVisual, 1) + 2;
    narrow.height = 200;
    LayoutText(*font, ParseColorMarkup(visual, false), narrow, out);
    ASSERT_EQ(out.lines, 3);
    // The glyphs of the first line are the last word of the visual string.
    size_t onFirstLine = 0;
    for (const LaidGlyph& g : out.glyphs) onFirstLine += (g.y0 + g.y1) * 0.5f < font->lineHeight() ? 1 : 0;
    EXPECT_EQ(onFirstLine, lastWordVisual.size());
    EXPECT_NE(firstBlank, std::u32string::npos);
}

TEST_F(UiFixture, TextLayoutIsCachedUntilSomethingChanges) {
    Canvas* canvas = UiFactory::CreateCanvas("Hud", 0);
    Text* t = UiFactory::CreateText("Score", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {300, 60}, "Score 120", 32);
    Frame();
    ASSERT_TRUE(t->Layout());
    const LaidGlyph* before = t->layout().glyphs.data();
    const size_t count = t->layout().glyphs.size();
    EXPECT_EQ(count, 8u) << "blanks draw nothing";
    Frame();
    EXPECT_EQ(t->layout().glyphs.data(), before);
    t->SetText("Score 1200");
    t->Layout();
    EXPECT_EQ(t->layout().glyphs.size(), count + 1);
    t->bestFit = true;
    t->minSize = 8;
    t->SetText("A much longer caption that cannot fit in one short line of this box");
    t->wrap = false;
    EXPECT_LE(t->preferredSize().x, 300.5f);
}

}  // namespace

namespace {

TEST_F(UiFixture, AGrowingGlyphAtlasRefreshesEarlierLayouts) {
    Canvas* canvas = UiFactory::CreateCanvas("Hud", 0);
    Text* first = UiFactory::CreateText("First", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {600, 100}, "Zorvan", 90);
    Frame();
    ASSERT_TRUE(first->Layout());
    const int generation = first->layout().atlasGeneration;
    // Enough different large glyphs to outgrow the first atlas.
    std::string many;
    for (char c = '!'; c <= '~'; ++c) many.push_back(c);
    many += BidiText::ToVisual("\xD8\xA7\xD8\xA8\xD9\xBE\xD8\xAA\xD8\xAB\xD8\xAC\xDA\x86\xD8\xAD\xD8\xAE\xD8\xAF", false, true);
    Text* second = UiFactory::CreateText("Second", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1200, 700}, many, 90);
    Frame();
    ASSERT_TRUE(second->Layout());
    EXPECT_GT(second->layout().atlasGeneration, generation) << "the atlas grew";
    first->Layout();
    EXPECT_EQ(first->layout().atlasGeneration, second->layout().atlasGeneration) << "the first text was laid out again";
    for (const LaidGlyph& g : first->layout().glyphs) {
        EXPECT_LE(g.u1, 1.f);
        EXPECT_LE(g.v1, 1.f);
    }
}

}  // namespace

namespace {

// Odd text never breaks the layout: every quad shows a cell of the atlas, every colour index is
// valid, nothing is drawn for blanks alone, and a code point the font lacks reads as '?'.
TEST(TextLayoutTest, OddTextLaysOutSafely) {
    auto font = FontLibrary::Get(FontLibrary::DefaultFile(), 24);
    ASSERT_TRUE(font);
    struct Case {
        const char* what;
        std::u32string text;
        size_t minGlyphs, maxGlyphs;
    };
    const Case cases[] = {
        {"a lone vowel mark", U"\u064E", 1, 2},
        {"a mark before its letter", U"\u064E\u0628", 1, 3},
        {"joiners and direction marks", U"a\u200Db\u200F\u200E\u200C", 2, 2},
        {"blanks only", U"   ", 0, 0},
        {"empty lines", U"\n\n", 0, 0},
        {"tab and carriage return", U"a\tb\r", 2, 4},
        {"missing and replacement characters", U"\u4E2D\uFFFD", 1, 2},
        {"mixed directions", U"abc \u0645\u0627\u0644\u0633 \u06F1\u06F2\u06F3 def", 12, 12},
        {"markup colours across scripts", U"<color=#ff0000>\u0645\u0627</color>l<color=#00ff00>\u0633</color>", 4, 4},
        {"a word wider than the box", U"Supercalifragilisticexpialidocious", 34, 34},
    };
    TextLayoutParams p;
    p.width = 120;
    p.height = 60;
    for (const Case& c : cases) {
        TextLayoutResult out;
        const ColoredText text = ParseColorMarkup(c.text, true);
        LayoutText(*font, text, p, out);
        EXPECT_GE(out.glyphs.size(), c.minGlyphs) << c.what;
        EXPECT_LE(out.glyphs.size(), c.maxGlyphs) << c.what;
        for (const LaidGlyph& g : out.glyphs) {
            EXPECT_TRUE(g.u0 >= 0 && g.u1 <= 1 && g.v0 >= 0 && g.v1 <= 1 && g.u0 < g.u1 && g.v0 < g.v1) << c.what;
            EXPECT_LT(g.colorIndex, int(text.colors.size())) << c.what;
        }
    }
    // A Chinese letter is not in DejaVu Sans: drawn as the '?' glyph, with its width.
    TextLayoutResult q, e;
    LayoutText(*font, ParseColorMarkup(U"?", false), p, q);
    LayoutText(*font, ParseColorMarkup(U"\u4E2D", false), p, e);
    ASSERT_EQ(q.glyphs.size(), 1u);
    ASSERT_EQ(e.glyphs.size(), 1u);
    EXPECT_EQ(e.glyphs[0].u0, q.glyphs[0].u0);
    EXPECT_EQ(e.width, q.width);
}

// Lam and alef, in each of their forms, alone or after a joining letter, make one ligature.
TEST(TextLayoutTest, LamAlefMakesOneGlyph) {
    auto font = FontLibrary::Get(FontLibrary::DefaultFile(), 24);
    ASSERT_TRUE(font);
    TextLayoutParams p;
    p.width = 400;
    for (char32_t alef : {U'\u0627', U'\u0622', U'\u0623', U'\u0625'}) {
        for (const std::u32string& prefix : {std::u32string(), std::u32string(U"\u0628")}) {
            const std::u32string text = prefix + U'\u0644' + alef;
            TextLayoutResult out;
            LayoutText(*font, ParseColorMarkup(Utf8ToUtf32(shape(Utf32ToUtf8(text), false, true)), false), p, out);
            EXPECT_EQ(out.glyphs.size(), prefix.size() + 1) << std::hex << unsigned(alef);
        }
    }
}

}  // namespace
