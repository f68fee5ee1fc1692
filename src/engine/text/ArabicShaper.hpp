#pragma once
#include <string>

// Turns Arabic-script text (Persian) into a display string for a plain left-to-right text
// element: letters in their joined presentation forms, each line laid out right to left, runs of
// Latin letters and numbers kept left to right inside it. Explicit line breaks are kept; every
// line is reordered on its own.
class ArabicShaper {
public:
    // keepDiacritics false drops the vowel marks; easternDigits turns 0-9 into Persian digits.
    static std::string Shape(const std::string& utf8, bool keepDiacritics, bool easternDigits);
    // Shapes the joining forms but keeps logical order (for callers that wrap before reordering).
    static std::u32string JoinLogical(const std::u32string& text, bool keepDiacritics, bool easternDigits);
    // Reorders one line of shaped logical text into visual order (left to right on screen).
    static std::u32string ReorderLine(const std::u32string& line);
    // True when the text holds any Arabic-script letter or presentation form.
    static bool HasArabic(const std::u32string& text);
    static bool IsArabicCodepoint(char32_t c);
};

// UTF-8 <-> UTF-32 helpers shared by the text code. Invalid bytes become U+FFFD.
std::u32string Utf8ToUtf32(const std::string& utf8);
std::string Utf32ToUtf8(const std::u32string& text);

// The shaping operation under the short name the game code uses.
inline std::string shape(const std::string& text, bool keepDiacritics, bool easternDigits) {
    return ArabicShaper::Shape(text, keepDiacritics, easternDigits);
}
