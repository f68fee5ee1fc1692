/*
 * Checks that text in reading order comes out in screen order with its letters still unjoined. One
 * table drives the conversion cases, and the UTF-8 helpers they lean on have a test of their own,
 * which helps to tell a decoding fault from a reordering one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/BidiText.hpp"

namespace {

struct VisualCase {
    const char* what;
    std::u32string input;
    bool keepDiacritics;
    bool easternDigits;
    std::u32string expected;  // visual order, left to right on screen; letters stay plain
};

// In the bracket case the closing bracket lands leftmost and is mirrored into an opening one,
// which is why input and result both start with the same character.
const VisualCase kCases[] = {
    {"right to left", U"\u0633\u0644\u0627\u0645", false, true, U"\u0645\u0627\u0644\u0633"},
    {"Eastern digits stay left to right", U"\u0645\u0631\u062D\u0644\u0647 12", false, true,
     U"\u06F1\u06F2 \u0647\u0644\u062D\u0631\u0645"},
    {"ASCII digits on request", U"\u0645\u0631\u062D\u0644\u0647 12", false, false, U"12 \u0647\u0644\u062D\u0631\u0645"},
    {"Latin run inside Persian", U"\u0628\u0627 Zorvan", false, true, U"Zorvan \u0627\u0628"},
    {"English alone is untouched", U"Score", false, true, U"Score"},
    {"diacritics dropped", U"\u0628\u064E", false, true, U"\u0628"},
    {"diacritics kept after their letter", U"\u0628\u064E", true, true, U"\u0628\u064E"},
    {"brackets read the right way round", U"(\u0633\u0644\u0627\u0645)", false, true, U"(\u0645\u0627\u0644\u0633)"},
    {"each line reordered on its own", U"\u0633\u0644\u0627\u0645\n\u0628\u0627", false, true,
     U"\u0645\u0627\u0644\u0633\n\u0627\u0628"},
    {"number inserted without a blank", U"\u0636\u0631\u0628\u06477", false, true, U"\u06F7\u0647\u0628\u0631\u0636"},
    {"empty", U"", false, true, U""},
};

TEST(BidiText, PutsTheTableInVisualOrder) {
    for (const VisualCase& c : kCases) {
        const std::string out = BidiText::ToVisual(Utf32ToUtf8(c.input), c.keepDiacritics, c.easternDigits);
        EXPECT_EQ(Utf8ToUtf32(out), c.expected) << c.what;
        // shape() has to give the same bytes as ToVisual, so changing only one of them fails here.
        EXPECT_EQ(shape(Utf32ToUtf8(c.input), c.keepDiacritics, c.easternDigits), out) << c.what;
    }
}

TEST(BidiText, Utf8RoundTripAndBadBytes) {
    const std::u32string text = U"a\u00E9\u0633\U0001F600";
    EXPECT_EQ(Utf8ToUtf32(Utf32ToUtf8(text)), text);
    // A sequence that breaks off becomes one U+FFFD, and the byte that broke it is kept: 0x41
    // below is still read as A.
    EXPECT_EQ(Utf8ToUtf32("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    EXPECT_EQ(Utf8ToUtf32("\xE0\x41"), (std::u32string{0xFFFD, U'A'}));
}

TEST(BidiText, RecognisesArabicText) {
    EXPECT_TRUE(BidiText::HasArabic(U"\uFEE1 12"));
    EXPECT_TRUE(BidiText::HasArabic(U"\u0633 12"));
    // Eastern digits alone do not count as Arabic text.
    EXPECT_FALSE(BidiText::HasArabic(U"Score \u06F1\u06F2"));
}

}  // namespace
