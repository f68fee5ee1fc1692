#include <gtest/gtest.h>

#include <string>

#include "engine/text/ArabicShaper.hpp"

namespace {

struct ShapeCase {
    const char* what;
    std::u32string input;
    bool keepDiacritics;
    bool easternDigits;
    std::u32string expected;  // visual order, left to right on screen
};

// Expected strings are written code point by code point from the presentation-form tables.
const ShapeCase kCases[] = {
    // seen initial, lam-alef final ligature (no filler left), meem isolated; right to left.
    {"joined forms and lam-alef", U"\u0633\u0644\u0627\u0645", false, true, U"\uFEE1\uFEFC\uFEB3"},
    // peh initial, tcheh medial, jeh final (joins only to the right), gaf isolated.
    {"Persian letters", U"\u067E\u0686\u0698\u06AF", false, true, U"\uFB92\uFB8B\uFB7D\uFB58"},
    // beh initial + Farsi yeh final; keheh initial + heh final.
    {"Farsi yeh and keheh", U"\u0628\u06CC \u06A9\u0647", false, true, U"\uFEEA\uFB90 \uFBFD\uFE91"},
    {"Eastern digits stay left to right", U"\u0645\u0631\u062D\u0644\u0647 12", false, true,
     U"\u06F1\u06F2 \uFEEA\uFEE0\uFEA3\uFEAE\uFEE3"},
    {"ASCII digits on request", U"\u0645\u0631\u062D\u0644\u0647 12", false, false,
     U"12 \uFEEA\uFEE0\uFEA3\uFEAE\uFEE3"},
    {"Latin run inside Persian", U"\u0628\u0627 Zorvan", false, true, U"Zorvan \uFE8E\uFE91"},
    {"English alone is untouched", U"Score", false, true, U"Score"},
    {"diacritics dropped", U"\u0628\u064E", false, true, U"\uFE8F"},
    {"diacritics kept after their letter", U"\u0628\u064E", true, true, U"\uFE8F\u064E"},
    {"brackets read the right way round", U"(\u0633\u0644\u0627\u0645)", false, true, U"(\uFEE1\uFEFC\uFEB3)"},
    {"each line reordered on its own", U"\u0633\u0644\u0627\u0645\n\u0628\u0627", false, true,
     U"\uFEE1\uFEFC\uFEB3\n\uFE8E\uFE91"},
    // zad initial, reh final, beh starts again after reh (reh never joins forward), heh final.
    {"number inserted without a blank", U"\u0636\u0631\u0628\u06477", false, true,
     U"\u06F7\uFEEA\uFE91\uFEAE\uFEBF"},
    {"empty", U"", false, true, U""},
};

TEST(ArabicShaper, ShapesTheTable) {
    for (const ShapeCase& c : kCases) {
        const std::string out = ArabicShaper::Shape(Utf32ToUtf8(c.input), c.keepDiacritics, c.easternDigits);
        EXPECT_EQ(Utf8ToUtf32(out), c.expected) << c.what;
        EXPECT_EQ(out.find("\xEF\xBB\xBF"), std::string::npos) << c.what << ": lam-alef filler left behind";
    }
}

TEST(ArabicShaper, EveryLamAlefVariantLosesItsFiller) {
    // lam + alef, alef with madda, hamza above, hamza below; alone and after a joining letter.
    for (char32_t alef : {U'\u0627', U'\u0622', U'\u0623', U'\u0625'}) {
        for (const std::u32string& prefix : {std::u32string(), std::u32string(U"\u0628")}) {
            std::u32string text = prefix + U'\u0644' + alef;
            const std::u32string out = Utf8ToUtf32(ArabicShaper::Shape(Utf32ToUtf8(text), false, true));
            EXPECT_EQ(out.find(U'\uFEFF'), std::u32string::npos);
            EXPECT_EQ(out.size(), prefix.size() + 1) << "lam and alef make one ligature";
        }
    }
}

TEST(ArabicShaper, Utf8RoundTripAndBadBytes) {
    const std::u32string text = U"a\u00E9\u0633\U0001F600";
    EXPECT_EQ(Utf8ToUtf32(Utf32ToUtf8(text)), text);
    EXPECT_EQ(Utf8ToUtf32("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    EXPECT_EQ(Utf8ToUtf32("\xE0\x41"), (std::u32string{0xFFFD, U'A'}));
}

TEST(ArabicShaper, RecognisesArabicText) {
    EXPECT_TRUE(ArabicShaper::HasArabic(U"\uFEE1 12"));
    EXPECT_FALSE(ArabicShaper::HasArabic(U"Score \u06F1\u06F2"));
}

}  // namespace
