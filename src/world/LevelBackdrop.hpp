#pragma once
#include <string>

#include "engine/core/Math.hpp"

// The sky and the parallax hills behind a level, in the palette of its theme ("forest", ...).
struct LevelBackdrop {
    // `ground` is where the hero starts (the level's ground line); `length` the level's width.
    static void Build(const std::string& theme, Vec2 ground, float length);
};
