#pragma once
#include <string>
#include <vector>

#include "engine/platform/AssetFile.hpp"

#include "engine/core/Math.hpp"

// The text of one SVG file, read through SDL_RWops and checked before anything draws it:
// well-formed tags, an <svg> root and a usable size. SDL2_image's loader accepts almost
// anything silently, so broken art is caught here with a message that names the problem.
// Sizes may be in px, pt, pc, in, cm or mm (at 96 pixels to the inch, as the rasteriser
// reads them); .svgz files are unpacked. What the rasteriser leaves out (text, filters, masks,
// clip paths, blend modes, <use>, patterns, embedded images) is named in `dropped`, and Load warns
// about it once per file.
struct SvgDocument {
    std::string source;
    Vec2 size;  // pixels: width/height, else the viewBox
    std::vector<std::string> dropped;  // in the order first met, e.g. "<text>", "blend modes"

    // False with `error` (without the file name) describing what is wrong.
    static bool Load(const std::string& path, SvgDocument& out, std::string& error);
    static bool Parse(std::string text, SvgDocument& out, std::string& error);
};

