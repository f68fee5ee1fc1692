#include "engine/render/SvgBoxUnits.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* kCoordinates[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};

// Where the value of attribute `name` sits in `tag` (whole names only): [begin, end) inside
// the quotes. False when the tag has no such attribute.
bool FindValue(const std::string& tag, const std::string& name, size_t& begin, size_t& end) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const size_t close = tag.find(tag[p], p + 1);
        if (close == std::string::npos) return false;
        begin = p + 1;
        end = close;
        return true;
    }
    return false;
}

bool Has(const std::string& tag, const std::string& name) {
    size_t b = 0, e = 0;
    return FindValue(tag, name, b, e);
}

// The number `text` holds when it is a plain number (no unit, no percent sign).
bool PlainNumber(const std::string& text, double& value) {
    const char* b = text.c_str();
    char* e = nullptr;
    value = std::strtod(b, &e);
    if (e == b || !std::isfinite(value)) return false;
    while (std::isspace(static_cast<unsigned char>(*e))) ++e;
    return *e == 0;
}

// Rewrites one gradient's opening tag; returns the attributes changed.
int RewriteTag(std::string& tag) {
    size_t b = 0, e = 0;
    if (FindValue(tag, "gradientUnits", b, e) && tag.compare(b, e - b, "userSpaceOnUse") == 0) return 0;
    // Units inherited from a referenced gradient are not known here.
    if (!Has(tag, "gradientUnits") && (Has(tag, "xlink:href") || Has(tag, "href"))) return 0;
    int changed = 0;
    for (const char* name : kCoordinates) {
        if (!FindValue(tag, name, b, e)) continue;
        double v = 0;
        if (!PlainNumber(tag.substr(b, e - b), v)) continue;
        char percent[40];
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
