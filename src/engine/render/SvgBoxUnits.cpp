/*
 * Turns plain-number gradient coordinates into percentages in place. Apply finds the opening tags,
 * hands a copy of each to RewriteTag and writes it back only when something changed.
 * SvgTag::FindValue supplies the offsets of a value within the tag, and PlainNumber decides
 * whether that value qualifies.
 */
#include "engine/render/SvgBoxUnits.hpp"

#include "engine/render/SvgTag.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* kCoordinates[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};

bool Has(const std::string& tag, const std::string& name) {
    size_t b = 0, e = 0;
    return SvgTag::FindValue(tag, name, b, e);
}

// The number `text` holds when it is a plain number (no unit, no percent sign).
bool PlainNumber(const std::string& text, double& value) {
    const char* b = text.c_str();
    char* e = nullptr;
    value = std::strtod(b, &e);
    // Empty text fails here, as do inf and nan, which strtod accepts.
    if (e == b || !std::isfinite(value)) return false;
    while (std::isspace(static_cast<unsigned char>(*e))) ++e;
    // Leftover text such as a percent sign means no match, so a second Apply leaves the rewritten
    // values alone.
    return *e == 0;
}

// Rewrites one gradient's opening tag; returns the attributes changed.
int RewriteTag(std::string& tag) {
    size_t b = 0, e = 0;
    if (SvgTag::FindValue(tag, "gradientUnits", b, e) && tag.compare(b, e - b, "userSpaceOnUse") == 0) return 0;
    // Units inherited from a referenced gradient are not known here.
    if (!Has(tag, "gradientUnits") && (Has(tag, "xlink:href") || Has(tag, "href"))) return 0;
    int changed = 0;
    for (const char* name : kCoordinates) {
        // Looked up afresh for each name, since a replacement moves the offsets behind it.
        if (!SvgTag::FindValue(tag, name, b, e)) continue;
        double v = 0;
        if (!PlainNumber(tag.substr(b, e - b), v)) continue;
        char percent[40];
        // For example, 0.25 becomes 25%.
        std::snprintf(percent, sizeof percent, "%.7g%%", v * 100.0);
        tag.replace(b, e - b, percent);
        ++changed;
    }
    return changed;
}
}  // namespace

int SvgBoxUnits::Apply(std::string& svg) {
    int changed = 0;
    for (const char* element : {"<linearGradient", "<radialGradient"}) {
        const std::string open = element;
        // `at` stays valid after a replacement because the tag's start does not move.
        for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
            const size_t close = svg.find('>', at);
            if (close == std::string::npos) break;
            std::string tag = svg.substr(at, close - at);
            const int n = RewriteTag(tag);
            if (n == 0) continue;
            svg.replace(at, close - at, tag);
            changed += n;
        }
    }
    return changed;
}
