#pragma once
#include <string>

#include "engine/text/Utf8.hpp"

// Puts right-to-left text (Persian) into visual order for a left-to-right text element: each line
// laid out right to left, runs of Latin letters and numbers kept left to right inside it, brackets
// mirrored. Letters stay plain code points; the text layout joins them with HarfBuzz when it shapes
// each run. Explicit line breaks are kept; every line is reordered on its own.
class BidiText {
public:
    // keepDiacritics false drops the vowel marks; easternDigits turns 0-9 into Persian digits.
    static std::string ToVisual(const std::string& utf8, bool keepDiacritics, bool easternDigits);
    // The vowel marks and digits of one line handled as above, still in logical order.
    static std::u32string Prepare(const std::u32string& text, bool keepDiacritics, bool easternDigits);
    // Reorders one line of logical text into visual order (left to right on screen).
    static std::u32string ReorderLine(const std::u32string& line);
    // True when the text holds any Arabic-script letter or presentation form.
    static bool HasArabic(const std::u32string& text);
    static bool IsArabicCodepoint(char32_t c);
};

// The shaping operation under the short name the game code uses.
inline std::string shape(const std::string& text, bool keepDiacritics, bool easternDigits) {
    return BidiText::ToVisual(text, keepDiacritics, easternDigits);
}
