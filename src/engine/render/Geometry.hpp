#pragma once
#include <vector>

#include <SDL.h>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Renderer.hpp"

struct WorldView;

namespace Geometry {
// Triangulates a simple polygon (either winding, concave allowed) by ear clipping.
// Appends index triples into `out`; false (and nothing or part of it appended) when the
// outline is degenerate or crosses itself.
bool Triangulate(const std::vector<Vec2>& polygon, std::vector<int>& out);
// True when two edges of the closed outline cross.
bool SelfCrossing(const std::vector<Vec2>& polygon);
// Signed area (positive counter-clockwise).
float SignedArea(const std::vector<Vec2>& polygon);
// A thick line through `points` (pixels), mitred joins (bevelled past a limit), as triangles.
void Stroke(const std::vector<Vec2>& points, bool closed, float width, SDL_Color color,
            std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

// The raster DrawImage would use, made now if need be.
Texture* PrepareImage(const WorldView& view, SvgImage* image, const Transform::Affine& m, Vec2 lo, Vec2 hi,
                      float rasterFactor = 1);
// Draws `image` as the local rectangle [lo, hi] mapped by `m` (local to world), rasterised at
// the size it covers on screen times `rasterFactor` (a size that animates draws one raster
// scaled, rather than rasterising every size it passes through).
void DrawImage(const WorldView& view, SvgImage* image, const Transform::Affine& m, Vec2 lo, Vec2 hi, SDL_Color tint,
               BlendMode blend = BlendMode::Alpha, float rasterFactor = 1);
// Largest axis scale of an affine matrix.
float MaxScale(const Transform::Affine& m);
}  // namespace Geometry
