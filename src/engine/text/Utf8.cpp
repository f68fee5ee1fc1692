/*
 * Converts between UTF-8 and UTF-32 with plain bit arithmetic. Malformed input does not stop
 * decoding: it leaves a replacement character and reading goes on.
 */
#include "engine/text/Utf8.hpp"

std::u32string Utf8ToUtf32(const std::string& s) {
    std::u32string out;
    Utf8ToUtf32(s, out);
    return out;
}

void Utf8ToUtf32(const std::string& s, std::u32string& out) {
    out.clear();
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // This default, with a length of one, covers stray continuation bytes and bytes that fit
        // no lead pattern.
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
            // A sequence cut off by the end of the string gives up only its lead byte; the bytes
            // left are then read on their own.
            if (i + n > s.size()) {
                n = 1;
            } else {
                // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3,
                // and the loop makes (3 << 6) | 0x29, which is U+00E9.
                c = b & (0xFF >> (n + 1));
                for (size_t k = 1; k < n; ++k) {
                    const auto cb = static_cast<unsigned char>(s[i + k]);
                    if ((cb & 0xC0) != 0x80) {
                        c = 0xFFFD;
                        // Only the bytes before the offending one are consumed, so C3 41 gives a
                        // replacement character and then 'A'.
                        n = k;
                        break;
                    }
                    c = (c << 6) | (cb & 0x3F);
                }
            }
        }
        out.push_back(c);
        i += n;
    }
}

std::string Utf32ToUtf8(const std::u32string& text) {
    std::string out;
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
