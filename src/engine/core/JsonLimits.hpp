#pragma once
#include <cstddef>
#include <string_view>

// Limits every JSON reader of the engine applies before parsing: the parser and the code that
// walks a document recurse per level, so a hostile file must not nest deep enough to overflow
// the stack.
namespace JsonLimits {
constexpr size_t kMaxDepth = 64;

// The deepest nesting of arrays and objects in `text` (strings skipped); stops counting once
// past `cap`, so the answer is at most cap + 1.
inline size_t NestingDepth(std::string_view text, size_t cap = kMaxDepth) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > cap) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}
}  // namespace JsonLimits
