#pragma once
#include <string>

#include "engine/platform/AssetFile.hpp"

#include "engine/core/Math.hpp"

// The text of one SVG file, read through SDL_RWops and checked before anything draws it:
// well-formed tags, an <svg> root and a usable size. SDL2_image's loader accepts almost
// anything silently, so broken art is caught here with a message that names the problem.
struct SvgDocument {
    std::string source;
    Vec2 size;  // user units: width/height, else the viewBox

    // False with `error` (without the file name) describing what is wrong.
    static bool Load(const std::string& path, SvgDocument& out, std::string& error);
    static bool Parse(std::string text, SvgDocument& out, std::string& error);
};

