/*
 * Replaces bounding-box radial gradients on non-square ellipses and rects with user-space copies
 * that carry the stretch in a matrix. Apply first collects the gradients it can reproduce, keyed
 * by id, then matches ellipse and rect fills against them, queuing an id change for each and
 * building the new definitions in one string. The text is altered only after both scans, so
 * offsets found during them stay valid. The copies are marked userSpaceOnUse, so SvgBoxUnits
 * leaves them alone.
 */
#include "engine/render/SvgRadialFit.hpp"

#include "engine/render/SvgTag.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace {
// The value of attribute `name` in one tag's text (whole names only), if present.
std::optional<std::string> Attr(const std::string& tag, const std::string& name) {
    size_t begin = 0, end = 0;
    if (!SvgTag::FindValue(tag, name, begin, end)) return std::nullopt;
    return tag.substr(begin, end - begin);
}

// A plain number (no unit but an optional %), or nothing.
std::optional<double> Number(const std::string& text, bool& percent) {
    const char* b = text.c_str();
    char* e = nullptr;
    const double v = std::strtod(b, &e);
    if (e == b) return std::nullopt;
    while (*e == ' ') ++e;
    // The percent sign is reported to the caller, which decides its meaning: Fraction divides by
    // 100, User refuses it.
    percent = *e == '%';
    if (percent) ++e;
    while (*e == ' ') ++e;
    if (*e != 0 || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A length in bounding-box units: "50%" or "0.5" both mean half the box.
std::optional<double> Fraction(const std::optional<std::string>& text, double fallback) {
    if (!text) return fallback;
    bool percent = false;
    const std::optional<double> v = Number(*text, percent);
    // A missing attribute takes the fallback, but an unreadable one gives nothing, and Apply then
    // skips the gradient.
    if (!v) return std::nullopt;
    return percent ? *v / 100.0 : *v;
}

// A length in user units (no percentages: those need the viewport).
std::optional<double> User(const std::optional<std::string>& text, double fallback) {
    if (!text) return fallback;
    bool percent = false;
    const std::optional<double> v = Number(*text, percent);
    if (!v || percent) return std::nullopt;
    return v;
}

struct Gradient {
    std::string body;     // everything after the opening tag, closing tag included
    std::string spread;   // spreadMethod, if any
    double cx, cy, r, fx, fy;
};

std::string Format(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

// The id of a fill that names a gradient: fill="url(#id)".
std::optional<std::string> FillId(const std::string& tag) {
    const std::optional<std::string> fill = Attr(tag, "fill");
    if (!fill) return std::nullopt;
    size_t a = fill->find("url(#");
    const size_t b = fill->find(')', a == std::string::npos ? 0 : a);
    if (a == std::string::npos || b == std::string::npos) return std::nullopt;
    // Steps over the five characters of url(# to leave `a` on the id.
    a += 5;
    std::string id = fill->substr(a, b - a);
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    return id;
}
}  // namespace

int SvgRadialFit::Apply(std::string& svg) {
    if (svg.find("<radialGradient") == std::string::npos) return 0;
    std::map<std::string, Gradient> gradients;
    for (size_t at = svg.find("<radialGradient"); at != std::string::npos; at = svg.find("<radialGradient", at + 1)) {
        const size_t gt = svg.find('>', at);
        if (gt == std::string::npos) break;
        if (svg[gt - 1] == '/') continue;  // no stops of its own
        const size_t close = svg.find("</radialGradient>", gt);
        if (close == std::string::npos) break;
        const std::string tag = svg.substr(at, gt - at);
        const std::optional<std::string> id = Attr(tag, "id");
        const std::optional<std::string> units = Attr(tag, "gradientUnits");
        // No gradientUnits means bounding-box units, the SVG default; without an id no fill can
        // name the gradient.
        if (!id || (units && *units != "objectBoundingBox")) continue;
        if (Attr(tag, "gradientTransform") || Attr(tag, "href") || Attr(tag, "xlink:href")) continue;
        const std::optional<double> cx = Fraction(Attr(tag, "cx"), 0.5), cy = Fraction(Attr(tag, "cy"), 0.5),
                                    r = Fraction(Attr(tag, "r"), 0.5);
        if (!cx || !cy || !r || *r <= 0) continue;
        // The focus defaults to the centre, so it is read after cx and cy.
        const std::optional<double> fx = Fraction(Attr(tag, "fx"), *cx), fy = Fraction(Attr(tag, "fy"), *cy);
        if (!fx || !fy) continue;
        // 17 is the length of the closing tag, so the body ends with it and a copy needs only a
        // new opening tag.
        Gradient g{svg.substr(gt + 1, close + 17 - gt - 1), Attr(tag, "spreadMethod").value_or(""), *cx, *cy, *r, *fx, *fy};
        // emplace keeps the first gradient when an id occurs twice.
        gradients.emplace(*id, std::move(g));
    }
    if (gradients.empty()) return 0;

    struct Edit {
        size_t at, length;
        std::string text;
    };
    std::vector<Edit> edits;
    std::string extra;
    int fitted = 0;
    for (const char* element : {"<ellipse", "<rect"}) {
        const size_t n = std::string(element).size();
        for (size_t at = svg.find(element); at != std::string::npos; at = svg.find(element, at + 1)) {
            // Whitespace must follow, so a longer element name that starts the same way is passed
            // over.
            if (at + n >= svg.size() || !std::isspace(static_cast<unsigned char>(svg[at + n]))) continue;
            const size_t gt = svg.find('>', at);
            if (gt == std::string::npos) break;
            const std::string tag = svg.substr(at, gt - at);
            const std::optional<std::string> id = FillId(tag);
            if (!id) continue;
            const auto found = gradients.find(*id);
            if (found == gradients.end()) continue;
            double ox, oy, sw, sh;
            if (element[1] == 'e') {
                const auto cx = User(Attr(tag, "cx"), 0), cy = User(Attr(tag, "cy"), 0);
                // The -1 stands for a missing radius and fails the test below, as a zero one does.
                const auto rx = User(Attr(tag, "rx"), -1), ry = User(Attr(tag, "ry"), -1);
                if (!cx || !cy || !rx || !ry || *rx <= 0 || *ry <= 0) continue;
                // The bounding box: cx 50, cy 20, rx 50, ry 20 gives origin 0,0 and size 100 by
                // 40.
                ox = *cx - *rx, oy = *cy - *ry, sw = 2 * *rx, sh = 2 * *ry;
            } else {
                const auto x = User(Attr(tag, "x"), 0), y = User(Attr(tag, "y"), 0);
                const auto w = User(Attr(tag, "width"), -1), h = User(Attr(tag, "height"), -1);
                if (!x || !y || !w || !h || *w <= 0 || *h <= 0) continue;
                ox = *x, oy = *y, sw = *w, sh = *h;
            }
            // Measured against the larger side, so the tolerance grows with the shape.
            if (std::fabs(sw - sh) <= 1e-6 * std::max(sw, sh)) continue;  // a square box is drawn right
            const size_t ref = svg.find("#" + *id, at);
            if (ref == std::string::npos || ref > gt) continue;
            // With a box at 0,0 of 100 by 40 and the default centre and radius of 0.5, the matrix
            // is 50 0 0 20 50 20: it scales the unit circle to radii 50 and 20 and moves it to
            // 50,20. The focus passes through the same matrix, so it is given as an offset from
            // the centre, in radii.
            const Gradient& g = found->second;
            // The counter gives two shapes that share a gradient separate copies, as each needs
            // the matrix of its own box.
            const std::string fit = *id + "-fit" + std::to_string(fitted++);
            // The unit circle, carried by the box onto the standard's ellipse.
            extra += "<radialGradient id=\"" + fit + "\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" r=\"1\" fx=\"" +
                     Format((g.fx - g.cx) / g.r) + "\" fy=\"" + Format((g.fy - g.cy) / g.r) + "\"" +
                     (g.spread.empty() ? "" : " spreadMethod=\"" + g.spread + "\"") + " gradientTransform=\"matrix(" +
                     Format(sw * g.r) + " 0 0 " + Format(sh * g.r) + " " + Format(ox + g.cx * sw) + " " +
                     Format(oy + g.cy * sh) + ")\">" + g.body;
            // `ref` is at the '#', so the edit replaces only the id after it.
            edits.push_back({ref + 1, id->size(), fit});
        }
    }
    if (edits.empty()) return 0;
    // Last position first: the new ids are longer, and a change near the front would shift the
    // offsets still to be used.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
    for (const Edit& e : edits) svg.replace(e.at, e.length, e.text);
    // Searched for after the edits, since they moved the text.
    const size_t defs = svg.find("</defs>");
    if (defs != std::string::npos) {
        svg.insert(defs, extra);
    } else {
        const size_t root = svg.find("<svg");
        const size_t gt = root == std::string::npos ? std::string::npos : svg.find('>', root);
        if (gt == std::string::npos) return 0;
        // With no defs to join, the copies go in a new one right after the root's opening tag.
        svg.insert(gt + 1, "<defs>" + extra + "</defs>");
    }
    return int(edits.size());
}
