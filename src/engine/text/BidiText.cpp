/*
 * Converts logical-order UTF-8 to visual order without changing letter shapes. ToVisual decodes,
 * splits at newlines, sends each line through Prepare and then ReorderLine, and encodes the
 * result. Prepare looks at one character at a time, while ReorderLine needs the whole line, since
 * FriBidi derives the levels from context.
 */
#include "engine/text/BidiText.hpp"

#include <fribidi.h>

#include <vector>

namespace {
// Vowel marks (tashkeel) dropped on request. Hamza above/below (U+0654, U+0655) are kept: in
// Persian they change the letter rather than its vowel.
bool IsDiacritic(char32_t c) {
    // Must precede the ranges, which would otherwise catch both code points.
    if (c == 0x0654 || c == 0x0655) return false;
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
           (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}
constexpr char32_t kPersianZero = 0x06F0;
}  // namespace

bool BidiText::IsArabicCodepoint(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFC);
}

// A text whose only Arabic code points are digits gives false.
bool BidiText::HasArabic(const std::u32string& text) {
    for (char32_t c : text)
        if (IsArabicCodepoint(c) && !(c >= 0x06F0 && c <= 0x06F9) && !(c >= 0x0660 && c <= 0x0669)) return true;
    return false;
}

std::u32string BidiText::Prepare(const std::u32string& input, bool keepDiacritics, bool easternDigits) {
    std::u32string text;
    text.reserve(input.size());
    for (char32_t c : input) {
        if (!keepDiacritics && IsDiacritic(c)) continue;
        // '4' becomes 0x06F0 + 4 = U+06F4; other characters pass through.
        if (easternDigits && c >= U'0' && c <= U'9') c = kPersianZero + (c - U'0');
        text.push_back(c);
    }
    return text;
}

std::u32string BidiText::ReorderLine(const std::u32string& line) {
    if (line.empty()) return line;
    const auto len = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> str(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // Neutral, so the first strong character of the line sets its direction, which comes back in
    // base for the reordering.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) return line;
    // Mirroring: brackets inside right-to-left runs turn round, as they should read.
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING, levels.data(), len, nullptr, str.data());
    // A result of 0 means failure. The untouched line is returned then, not str, whose brackets
    // may already be mirrored.
    if (!fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, base, levels.data(), str.data(), nullptr))
        return line;
    return std::u32string(str.begin(), str.end());
}

std::string BidiText::ToVisual(const std::string& utf8, bool keepDiacritics, bool easternDigits) {
    const std::u32string text = Utf8ToUtf32(utf8);
    std::u32string out;
    out.reserve(text.size());
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        // The newline is left out of the piece, so FriBidi sees a single line.
        out += ReorderLine(Prepare(text.substr(start, end - start), keepDiacritics, easternDigits));
        // Leaves before a newline is added, so the output has as many line breaks as the input.
        if (end == text.size()) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return Utf32ToUtf8(out);
}
