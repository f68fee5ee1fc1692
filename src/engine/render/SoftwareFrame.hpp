#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

struct CpuRaster;

// Full-screen work done on the CPU straight in the picture's pixels (32-bit, any channel order
// whose alpha is ignored), for the software renderer: its textured triangles cost tens of
// nanoseconds a pixel and its blended full-screen fills several milliseconds, while a plain loop
// over the rows costs a few hundred microseconds.
class SoftwareFrame {
public:
    // A grid of (cols + 1) × (rows + 1) points over the picture, row by row from the top-left.
    struct GridPoint {
        Vec2 offset;  // what the point samples, relative to where it sits, in pixels
        SDL_Color color{255, 255, 255, 255};
    };

    // True when `surface` can be worked on (32 bits a pixel).
    static bool Usable(const SDL_Surface* surface);

    // Redraws the picture through the grid: cells whose corners neither move nor tint are left
    // as they are; cells that move by the same whole pixel count are copied row by row; the rest
    // is sampled point by point with the offsets and colours blended across the cell.
    void Warp(SDL_Surface* surface, int cols, int rows, const std::vector<GridPoint>& grid);
    // Moves each of cols × rows cells by its own whole-pixel offset (what it samples, relative
    // to where it sits); cells are row-major.
    void ShiftCells(SDL_Surface* surface, int cols, int rows, const std::vector<SDL_Point>& offsets);
    // Blends one colour over the whole picture (alpha: by its alpha; additive: added; multiply).
    static void Fill(SDL_Surface* surface, SDL_Color color, int blendMode);
    // Blends `color` over the picture with an alpha given at each grid point and blended
    // smoothly across the cells (alpha blending, or added scaled by that alpha); cells whose
    // corners are all transparent are skipped.
    static void Shade(SDL_Surface* surface, int cols, int rows, const std::vector<uint8_t>& alpha, SDL_Color color,
                      bool additive);

    // Blends the part `source` of `image` over the picture with its top-left at (x, y), its
    // alpha scaled by `alpha`; only the image's non-transparent runs are visited.
    static void Composite(SDL_Surface* surface, const CpuRaster& image, SDL_Rect source, int x, int y, uint8_t alpha);

    // Blend modes of Fill (the same order as the renderer's BlendMode).
    static constexpr int kAlpha = 0, kAdditive = 1, kMultiply = 2;

private:
    std::vector<uint32_t> source_;  // the picture before the warp
};
