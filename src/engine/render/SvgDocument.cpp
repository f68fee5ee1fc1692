/*
 * Reads an SVG, checks its structure and works out its size in pixels without building a tree.
 * Load gets the bytes, unpacks gzip and hands the text to Parse, which walks the tags once with a
 * stack of open elements, then reads the size from the root tag it kept. Along the way NoteDropped
 * collects the features for the warning that Load logs. Source and size are assigned only at the
 * end, so a failed Parse leaves them as they were, though `dropped` has been reset.
 */
#include "engine/render/SvgDocument.hpp"

#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>


#include "engine/core/Log.hpp"
#include "engine/platform/Inflate.hpp"

namespace {
// Lines count from 1. This scans from the start of the text each time, which is affordable because
// Parse calls it only when building an error.
int LineOf(const std::string& s, size_t pos) {
    int line = 1;
    for (size_t i = 0; i < pos && i < s.size(); ++i) line += s[i] == '\n';
    return line;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' || c == '.'; }

// Value of attribute `name` inside the tag text `tag` (without the angle brackets), or empty.
std::string Attribute(const std::string& tag, const char* name) {
    const size_t n = std::strlen(name);
    for (size_t i = 0; i + n < tag.size(); ++i) {
        if (tag.compare(i, n, name) != 0) continue;
        // Rejects the tail of a longer name, so a search for width passes over stroke-width.
        if (i > 0 && IsNameChar(tag[i - 1])) continue;
        size_t j = i + n;
        while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
        if (j >= tag.size() || tag[j] != '=') continue;
        ++j;
        while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
        if (j >= tag.size() || (tag[j] != '"' && tag[j] != '\'')) continue;
        const char quote = tag[j];
        const size_t end = tag.find(quote, j + 1);
        // Callers cannot tell this from an absent or empty attribute: all three give an empty
        // string.
        if (end == std::string::npos) return {};
        return tag.substr(j + 1, end - j - 1);
    }
    return {};
}

constexpr size_t kMaxDepth = 128;            // nested elements
constexpr size_t kMaxPathNumbers = 20000;    // coordinates in all paths of one document
constexpr float kMaxSize = 100000.f;         // user units of the picture's width or height

// How many numbers a path's data or a point list holds.
size_t CountNumbers(const std::string& data) {
    size_t n = 0;
    bool inNumber = false;
    for (const char c : data) {
        const bool part = std::isdigit(static_cast<unsigned char>(c)) || c == '.';
        if (part && !inNumber) ++n;
        // An exponent letter keeps the number open, so 1e5 counts once, while a sign, space or
        // command letter ends it: 10-20L3.5 holds three.
        inNumber = part || (inNumber && (c == 'e' || c == 'E'));
    }
    return n;
}

// An absolute length in pixels ("64", "64px", "48pt", "2in"); 0 when it is missing, relative
// (%, em, ex) or not a number.
float Length(const std::string& v) {
    if (v.empty()) return 0;
    char* end = nullptr;
    const float f = std::strtof(v.c_str(), &end);
    if (end == v.c_str()) return 0;
    // Whatever strtof left over is the unit: 48pt gives 48 * 96 / 72 = 64 pixels.
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    constexpr float kPixelsPerInch = 96.f;  // CSS pixels, as the rasteriser converts
    if (unit.empty() || unit == "px") return f;
    if (unit == "pt") return f * kPixelsPerInch / 72.f;
    if (unit == "pc") return f * kPixelsPerInch / 6.f;
    if (unit == "in") return f * kPixelsPerInch;
    if (unit == "cm") return f * kPixelsPerInch / 2.54f;
    if (unit == "mm") return f * kPixelsPerInch / 25.4f;
    // Zero for a relative or unknown unit sends Parse to the viewBox.
    return 0;
}

// 16 MiB, the cap on what a small compressed file may expand to in memory. Load's error message
// states the figure separately, so change both together.
constexpr size_t kMaxUnpackedBytes = size_t{16} << 20;

// Adds `what` unless it is listed already, which keeps the order of first appearance.
void Drop(std::vector<std::string>& dropped, const std::string& what) {
    for (const std::string& d : dropped)
        if (d == what) return;
    dropped.push_back(what);
}

// What the rasteriser draws without: these elements, and these attributes or style properties.
void NoteDropped(const std::string& name, const std::string& tag, std::vector<std::string>& dropped) {
    static const char* const kElements[] = {"text", "filter", "mask", "clipPath", "use", "pattern", "image",
                                            "foreignObject"};
    for (const char* e : kElements)
        if (name == e) Drop(dropped, "<" + name + ">");
    // A feature counts whether it is an attribute or part of an inline style; the style is matched
    // as text, not parsed.
    if (!Attribute(tag, "filter").empty() || tag.find("filter:") != std::string::npos) Drop(dropped, "filters");
    if (!Attribute(tag, "mask").empty() || tag.find("mask:") != std::string::npos) Drop(dropped, "masks");
    if (!Attribute(tag, "clip-path").empty() || tag.find("clip-path:") != std::string::npos) Drop(dropped, "clip paths");
    if (tag.find("mix-blend-mode") != std::string::npos) Drop(dropped, "blend modes");
}
}  // namespace

bool SvgDocument::Load(const std::string& path, SvgDocument& out, std::string& error) {
    std::string text;
    if (!ReadAssetFile(path, text, error)) return false;
    // The two bytes that open gzip data decide this, not the file's extension, so a compressed
    // file named .svg is unpacked too.
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x1f && static_cast<unsigned char>(text[1]) == 0x8b) {
        std::string unpacked;
        if (!Inflate(text, true, kMaxUnpackedBytes, unpacked)) {  // .svgz: gzip-wrapped SVG text
            error = "the compressed SVG (.svgz) is damaged or unpacks to more than 16 MB";
            return false;
        }
        text = std::move(unpacked);
    }
    if (!Parse(std::move(text), out, error)) return false;
    if (!out.dropped.empty()) {
        static std::set<std::string> warned;  // once per file, however often it is loaded
        if (warned.insert(path).second) {
            std::string list;
            for (const std::string& d : out.dropped) list += (list.empty() ? "" : ", ") + d;
            Log::Warning("%s: drawn without its %s (the SVG rasteriser cannot draw them)", path.c_str(), list.c_str());
        }
    }
    return true;
}

bool SvgDocument::Parse(std::string text, SvgDocument& out, std::string& error) {
    // `out` may be reused, so names from an earlier document must go first.
    out.dropped.clear();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "the file is empty";
        return false;
    }
    // Walk the tags: every element must close in order, and the root must be <svg>.
    std::vector<std::pair<std::string, size_t>> open;
    // A running total over the whole document, so many small paths meet the same limit as one
    // large one.
    size_t pathNumbers = 0;
    std::string rootTag;
    bool sawRoot = false;
    size_t i = 0;
    // Each pass starts at a '<' and must move `i` beyond the construct it handled, or the loop
    // would find the same one again.
    while ((i = text.find('<', i)) != std::string::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            // Skipped whole, so tags inside a comment do not count. Starting four characters on
            // keeps the opening dashes from serving as the closing ones.
            const size_t end = text.find("-->", i + 4);
            if (end == std::string::npos) {
                error = "line " + std::to_string(LineOf(text, i)) + ": a comment is never closed";
                return false;
            }
            i = end + 3;
            continue;
        }
        // Tested before the general '<!' case below, which would stop at the first '>' inside the
        // section.
        if (text.compare(i, 9, "<![CDATA[") == 0) {
            const size_t end = text.find("]]>", i);
            if (end == std::string::npos) {
                error = "line " + std::to_string(LineOf(text, i)) + ": a CDATA section is never closed";
                return false;
            }
            i = end + 3;
            continue;
        }
        if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            const size_t end = text.find('>', i);
            if (end == std::string::npos) break;
            i = end + 1;
            continue;
        }
        // Find the end of the tag, skipping quoted attribute values.
        size_t j = i + 1;
        char quote = 0;
        for (; j < text.size(); ++j) {
            const char c = text[j];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            } else if (c == '<') {
                // A '<' outside quotes means this tag never ended; moving `j` to the end shares
                // the error below with running out of text.
                j = text.size();
                break;
            }
        }
        if (j >= text.size()) {
            error = "line " + std::to_string(LineOf(text, i)) + ": a tag is never closed with '>'";
            return false;
        }
        const std::string tag = text.substr(i + 1, j - i - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        size_t nameStart = closing ? 1 : 0;
        size_t nameEnd = nameStart;
        while (nameEnd < tag.size() && IsNameChar(tag[nameEnd])) ++nameEnd;
        const std::string name = tag.substr(nameStart, nameEnd - nameStart);
        if (name.empty()) {
            error = "line " + std::to_string(LineOf(text, i)) + ": a tag has no name";
            return false;
        }
        if (closing) {
            // Only the innermost open element may close: a g closed while a path inside it is
            // still open fails, and the message gives the line where the path began.
            if (open.empty() || open.back().first != name) {
                error = "line " + std::to_string(LineOf(text, i)) + ": </" + name + "> does not close " +
                        (open.empty() ? std::string("any element") : "<" + open.back().first + "> (line " +
                                                                         std::to_string(LineOf(text, open.back().second)) + ")");
                return false;
            }
            open.pop_back();
        } else {
            if (!sawRoot) {
                sawRoot = true;
                if (name != "svg") {
                    error = "not an SVG document: the root element is <" + name + ">, not <svg>";
                    return false;
                }
                rootTag = tag;
            } else if (open.empty()) {
                error = "line " + std::to_string(LineOf(text, i)) + ": <" + name + "> stands after the closed <svg> root";
                return false;
            }
            NoteDropped(name, tag, out.dropped);
            // A self-closing element has nothing to wait for. If the root itself is self-closing
            // the stack stays empty, and another element after it is refused.
            if (!selfClosing) open.emplace_back(name, i);
            // Checked after the push, so 128 open elements pass and the 129th fails.
            if (open.size() > kMaxDepth) {
                error = "line " + std::to_string(LineOf(text, i)) + ": elements nested deeper than " +
                        std::to_string(kMaxDepth) + " levels";
                return false;
            }
            if (name == "path" || name == "polygon" || name == "polyline") {
                pathNumbers += CountNumbers(Attribute(tag, name == "path" ? "d" : "points"));
                if (pathNumbers > kMaxPathNumbers) {
                    error = "line " + std::to_string(LineOf(text, i)) + ": the paths hold more than " +
                            std::to_string(kMaxPathNumbers) + " coordinates";
                    return false;
                }
            }
        }
        i = j + 1;
    }
    if (!sawRoot) {
        error = "not an SVG document: it has no <svg> element";
        return false;
    }
    if (!open.empty()) {
        error = "the file ends before <" + open.back().first + "> (line " + std::to_string(LineOf(text, open.back().second)) +
                ") is closed; is it truncated?";
        return false;
    }
    Vec2 size{Length(Attribute(rootTag, "width")), Length(Attribute(rootTag, "height"))};
    // Both sides must be usable or both come from the viewBox: width 100% with height 64 and
    // viewBox 0 0 200 100 gives 200 by 100, not a mixture.
    if (size.x <= 0 || size.y <= 0) {
        const std::string vb = Attribute(rootTag, "viewBox");
        float v[4] = {0, 0, 0, 0};
        const char* p = vb.c_str();
        int n = 0;
        while (n < 4 && *p) {
            while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n') ++p;
            if (!*p) break;
            char* end = nullptr;
            v[n] = std::strtof(p, &end);
            if (end == p) break;
            p = end;
            ++n;
        }
        // Needs all four numbers; the first two, the origin, do not affect the size.
        if (n == 4 && v[2] > 0 && v[3] > 0) size = {v[2], v[3]};
    }
    // Written as !(x > 0) because a NaN, which strtof can return, would slip through x <= 0.
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        error = "the <svg> element has no usable size (give it a viewBox, or a width and height in px, pt, pc, in, cm or mm)";
        return false;
    }
    if (size.x > kMaxSize || size.y > kMaxSize) {
        error = "the <svg> element is larger than " + std::to_string(int(kMaxSize)) + " units";
        return false;
    }
    if (text.find("mix-blend-mode") != std::string::npos) Drop(out.dropped, "blend modes");  // also in <style>
    // Moved only now, because the error messages above still needed the text to count lines.
    out.source = std::move(text);
    out.size = size;
    return true;
}
