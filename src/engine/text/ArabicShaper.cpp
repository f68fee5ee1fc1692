/*
 * Turns logical-order UTF-8 into the joined, visually ordered string that a left-to-right text
 * element can draw. Shape decodes to UTF-32, cuts at newlines, passes each line through
 * JoinLogical and then ReorderLine, and encodes the result. A caller that wraps text itself joins
 * first and reorders each wrapped line last, because line breaks have to be chosen while the text
 * is still in logical order. Nothing is kept between calls.
 */
#include "engine/text/ArabicShaper.hpp"

#include <fribidi.h>

#include <vector>

namespace {
// Vowel marks (tashkeel) dropped on request. Hamza above/below (U+0654, U+0655) are kept: in
// Persian they change the letter rather than its vowel.
bool IsDiacritic(char32_t c) {
    // Has to come before the ranges below, since 0x064B..0x065F contains both code points.
    if (c == 0x0654 || c == 0x0655) return false;
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
           (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}
constexpr char32_t kPersianZero = 0x06F0;
constexpr char32_t kZeroWidthNoBreak = 0xFEFF;  // left by the lam-alef ligature in the alef's place
}  // namespace

bool ArabicShaper::IsArabicCodepoint(char32_t c) {
    // The last range stops at 0xFEFC, so the U+FEFF filler does not count as Arabic.
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFC);
}

// Digits alone do not count: both Arabic digit rows lie inside the 0x0600 block but are skipped,
// so a text of Persian digits gives false until a letter joins it.
bool ArabicShaper::HasArabic(const std::u32string& text) {
    for (char32_t c : text)
        if (IsArabicCodepoint(c) && !(c >= 0x06F0 && c <= 0x06F9) && !(c >= 0x0660 && c <= 0x0669)) return true;
    return false;
}

std::u32string ArabicShaper::JoinLogical(const std::u32string& input, bool keepDiacritics, bool easternDigits) {
    std::u32string text;
    text.reserve(input.size());
    for (char32_t c : input) {
        if (!keepDiacritics && IsDiacritic(c)) continue;
        // Done before FriBidi reads the types, so the levels are worked out for the digits that
        // will be shown. '7' becomes 0x06F0 + 7 = U+06F7.
        if (easternDigits && c >= U'0' && c <= U'9') c = kPersianZero + (c - U'0');
        text.push_back(c);
    }
    // Also reached when the input held nothing but dropped marks.
    if (text.empty()) return text;
    const auto len = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> str(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // A neutral start lets the first strong character decide the paragraph direction; the call
    // below writes the resolved direction back into base.
    FriBidiParType base = FRIBIDI_PAR_ON;
    // On failure the marks and digits are already handled, but the letters stay unjoined.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) return text;
    // The joining types go in through this array and fribidi_join_arabic overwrites them with the
    // form each letter takes, so these two calls and the shaping must stay in this order.
    fribidi_get_joining_types(str.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    // Mirroring and reordering belong to each line (ReorderLine), after wrapping; together the
    // two steps apply FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC.
    fribidi_shape(FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(), str.data());
    // Lam followed by alef becomes one ligature plus a filler, so two characters leave as one. The
    // result can be shorter than the input, and indices into one do not fit the other.
    std::u32string out;
    out.reserve(str.size());
    for (FriBidiChar c : str)
        if (c != kZeroWidthNoBreak) out.push_back(static_cast<char32_t>(c));
    return out;
}

// Types and levels are computed afresh from the shaped characters, because joining may have
// removed some and wrapping may have cut the line.
std::u32string ArabicShaper::ReorderLine(const std::u32string& line) {
    if (line.empty()) return line;
    const auto len = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> str(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) return line;
    // Mirroring: brackets inside right-to-left runs turn round, as they should read.
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING, levels.data(), len, nullptr, str.data());
    // Must follow mirroring: the levels match str only while it is in logical order. The default
    // flags also reorder non-spacing marks, so a kept vowel mark still follows its letter once the
    // run is reversed.
    if (!fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, base, levels.data(), str.data(), nullptr))
        return line;
    return std::u32string(str.begin(), str.end());
}

std::string ArabicShaper::Shape(const std::string& utf8, bool keepDiacritics, bool easternDigits) {
    const std::u32string text = Utf8ToUtf32(utf8);
    std::u32string out;
    out.reserve(text.size());
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string line = text.substr(start, end - start);
        out += ReorderLine(JoinLogical(line, keepDiacritics, easternDigits));
        // The newline is added only between lines, so a trailing one survives: "a\n" gives "a",
        // the newline, then an empty last line that ends the loop.
        if (end == text.size()) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return Utf32ToUtf8(out);
}

std::u32string Utf8ToUtf32(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Stays U+FFFD for a stray continuation byte or an impossible lead byte, which is consumed
        // alone.
        char32_t c = 0xFFFD;
        size_t n = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b >> 5) == 0x6) {
            n = 2;
        } else if ((b >> 4) == 0xE) {
            n = 3;
        } else if ((b >> 3) == 0x1E) {
            n = 4;
        }
        if (n > 1) {
            if (i + n > s.size()) {
                // A sequence cut off by the end of the string gives up only its lead byte; the
                // bytes after it are decoded on their own.
                n = 1;
            } else {
                // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F
                // for three and 0x07 for four.
                c = b & (0xFF >> (n + 1));
                for (size_t k = 1; k < n; ++k) {
                    const auto cb = static_cast<unsigned char>(s[i + k]);
                    if ((cb & 0xC0) != 0x80) {
                        c = 0xFFFD;
                        // Resumes at the byte that broke the sequence, so a valid character there
                        // is not swallowed. k is at least 1, so the loop still advances.
                        n = k;
                        break;
                    }
                    // D8 B3 gives (0x18 << 6) | 0x33 = U+0633.
                    c = (c << 6) | (cb & 0x3F);
                }
            }
        }
        out.push_back(c);
        i += n;
    }
    return out;
}

std::string Utf32ToUtf8(const std::u32string& text) {
    std::string out;
    // An estimate, not a limit: letters of the 0x0600 block take two bytes, presentation forms
    // three.
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}
