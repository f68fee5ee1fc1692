#pragma once
#include <cstddef>
#include <string>

// Reading one tag's text of an SVG file (as written by our art tools and by Inkscape).
struct SvgTag {
    // Where the value of attribute `name` sits in `tag` (whole names only): [begin, end) inside
    // the quotes. False when the tag has no such attribute or its quote is not closed.
    static bool FindValue(const std::string& tag, const std::string& name, size_t& begin, size_t& end);
};
