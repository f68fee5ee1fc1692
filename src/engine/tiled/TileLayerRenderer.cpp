/*
 * Gathers the tiles, tile objects or picture of a Tiled layer as quads in world space and draws
 * the ones in view. Adding a quad settles its picture, source rectangle, flips and corners and
 * widens the common bounds; Draw applies parallax, skips what is out of view, loads pictures when
 * first needed and picks a plain rectangle or a triangle mesh. Parallax and opacity belong to the
 * whole renderer: AddLayer and AddImage overwrite them, AddTileObject leaves them as they are.
 */
#include "engine/tiled/TileLayerRenderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/tiled/TiledJson.hpp"

namespace {
// Exchanges texture corners only; the positions stay, so the picture turns inside an unchanged
// quad.
void Swap(SDL_FPoint* tc, int a, int b) { std::swap(tc[a], tc[b]); }
}  // namespace

// Paths, textures, tried flags and sizes are parallel arrays: an entry must be added to all four
// together, as quads keep the index.
int TileLayerRenderer::ImageIndex(const std::string& path) {
    for (size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return int(i);
    paths_.push_back(path);
    textures_.emplace_back();
    tried_.push_back(false);
    imageSizes_.emplace_back();
    return int(paths_.size()) - 1;
}

// `footPx` is the tile's bottom-left corner in map pixels, y down. A width or height of zero or
// less takes the size of the source picture. On failure `error` is set and no quad is added.
bool TileLayerRenderer::AddTile(const TiledMap& map, uint32_t gid, Vec2 footPx, float widthPx, float heightPx,
                                float rotation, std::string& error, const std::string& where) {
    int local = 0;
    const TiledTileset* ts = map.TilesetOf(gid, local);
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (!ts || !ts->SourceRect(local, sx, sy, sw, sh)) {
        error = where + ": tile " + std::to_string(TiledGid::Id(gid)) + " is in no tileset with a picture of it";
        return false;
    }
    const TiledTile* tile = ts->Find(local);
    Quad q;
    // A tileset without a sheet of its own names a picture for each tile instead.
    q.image = ImageIndex(ts->image.empty() ? tile->image : ts->image);
    // Kept in picture pixels, because the picture's full size is known only once it is loaded;
    // Draw divides by it.
    q.uv = SDL_FRect{float(sx), float(sy), float(sw), float(sh)};
    q.flips = gid & (TiledGid::kFlipHorizontal | TiledGid::kFlipVertical | TiledGid::kFlipDiagonal);
    if (widthPx <= 0) widthPx = float(sw);
    if (heightPx <= 0) heightPx = float(sh);
    // Top-left, top-right, bottom-right, bottom-left. Draw lists its texture corners in the same
    // order, so the two must change together.
    const Vec2 local4[4] = {{0, -heightPx}, {widthPx, -heightPx}, {widthPx, 0}, {0, 0}};
    const float r = rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    q.axisAligned = rotation == 0;
    const Vec2 offset{float(ts->offsetX), float(ts->offsetY)};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = local4[i];
        // Rotation turns about the foot, clockwise on screen since y points down: at 90 degrees
        // the corner (0, -16) moves to (16, 0).
        q.corner[i] = map.ToWorld(footPx + offset + Vec2{cs * p.x - sn * p.y, sn * p.x + cs * p.y});
        const Vec2 c = q.corner[i];
        // The first corner seeds both bounds, so the world origin is not drawn into them by
        // default.
        if (!any_) lo_ = hi_ = c, any_ = true;
        lo_ = {std::min(lo_.x, c.x), std::min(lo_.y, c.y)};
        hi_ = {std::max(hi_.x, c.x), std::max(hi_.y, c.y)};
    }
    quads_.push_back(q);
    return true;
}

// Stops at the first tile that cannot be resolved; the quads added before it remain.
bool TileLayerRenderer::AddLayer(const TiledMap& map, const TiledLayer& layer, std::string& error) {
    parallaxX = layer.parallaxX, parallaxY = layer.parallaxY;
    opacity = layer.opacity;
    const std::string where = TiledJson::BaseName(map.path) + ": layer '" + layer.name + "'";
    for (const TiledChunk& c : layer.chunks)
        for (int row = 0; row < c.height; ++row)
            for (int col = 0; col < c.width; ++col) {
                // Cells are stored row by row: in a chunk 16 wide, row 2 and column 3 is entry 35.
                const uint32_t gid = c.gids[size_t(row) * size_t(c.width) + size_t(col)];
                if (TiledGid::Id(gid) == 0) continue;
                // A tile stands on the bottom-left corner of its cell, as Tiled draws it.
                const Vec2 foot{float(c.x + col) * float(map.tileWidth) + layer.offsetX,
                                float(c.y + row + 1) * float(map.tileHeight) + layer.offsetY};
                // Zero sizes ask for the picture's own size, so a tile larger than its cell
                // reaches up and to the right.
                if (!AddTile(map, gid, foot, 0, 0, 0, error, where)) return false;
            }
    return true;
}

bool TileLayerRenderer::AddTileObject(const TiledMap& map, const TiledObject& o, std::string& error) {
    return AddTile(map, o.gid, {o.x, o.y}, o.width, o.height, o.rotation, error,
                   TiledJson::BaseName(map.path) + ": layer '" + o.layer + "', object " + std::to_string(o.id));
}

// Width and height serve both as the source rectangle and as the size on the map, so one picture
// pixel covers one map pixel.
void TileLayerRenderer::AddImage(const TiledMap& map, const TiledLayer& layer, int width, int height) {
    parallaxX = layer.parallaxX, parallaxY = layer.parallaxY;
    opacity = layer.opacity;
    Quad q;
    q.image = ImageIndex(layer.image);
    q.uv = SDL_FRect{0, 0, float(width), float(height)};
    const Vec2 tl{layer.offsetX, layer.offsetY};
    const Vec2 px[4] = {tl, tl + Vec2{float(width), 0}, tl + Vec2{float(width), float(height)}, tl + Vec2{0, float(height)}};
    for (int i = 0; i < 4; ++i) {
        q.corner[i] = map.ToWorld(px[i]);
        if (!any_) lo_ = hi_ = q.corner[i], any_ = true;
        lo_ = {std::min(lo_.x, q.corner[i].x), std::min(lo_.y, q.corner[i].y)};
        hi_ = {std::max(hi_.x, q.corner[i].x), std::max(hi_.y, q.corner[i].y)};
    }
    quads_.push_back(q);
}

Texture* TileLayerRenderer::TextureOf(int image, Renderer& r) {
    TextureHandle& t = textures_[size_t(image)];
    // A handle with no SDL texture behind it counts as not loaded, and the picture is read again.
    if (t && t->sdl()) return t.get();
    if (tried_[size_t(image)]) return nullptr;
    // Set before loading, so a picture that cannot be read or converted is not read from disk
    // again on each frame.
    tried_[size_t(image)] = true;
    SDL_Surface* loaded = IMG_Load(paths_[size_t(image)].c_str());
    if (!loaded) {
        Log::Warning("%s: cannot read the tile image (%s); its tiles are not drawn", paths_[size_t(image)].c_str(),
                     IMG_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    // Draw divides by this size, and reads it only after a texture has been returned.
    imageSizes_[size_t(image)] = {float(argb->w), float(argb->h)};
    t = r.CreateTexture(argb);
    SDL_FreeSurface(argb);
    tried_[size_t(image)] = false;  // a renderer made anew may ask again
    return t.get();
}

// The shift adds back the part of the camera's movement that the layer should not show: with a
// factor of 0.5 and the camera at x 10 it is 5, and with a factor of 1 it is 0.
void TileLayerRenderer::Draw(const WorldView& view) {
    if (!view.renderer || opacity <= 0) return;
    // Parallax: a factor below 1 lags behind the camera, as Tiled shows it around the map's origin.
    const Vec2 shift{view.center.x * (1 - parallaxX), view.center.y * (1 - parallaxY)};
    // Opacity becomes the alpha of the tint: 0.5 gives 128.
    const SDL_Color tint{255, 255, 255, Uint8(std::lround(std::clamp(opacity, 0.f, 1.f) * 255))};
    for (const Quad& q : quads_) {
        Vec2 lo = q.corner[0] + shift, hi = lo;
        for (const Vec2& c : q.corner) {
            lo = {std::min(lo.x, c.x + shift.x), std::min(lo.y, c.y + shift.y)};
            hi = {std::max(hi.x, c.x + shift.x), std::max(hi.y, c.y + shift.y)};
        }
        // Tested before the texture is asked for, so pictures that never come into view are not
        // loaded.
        if (!view.Visible(lo, hi)) continue;
        Texture* tex = TextureOf(q.image, *view.renderer);
        if (!tex) continue;
        const Vec2 size = imageSizes_[size_t(q.image)];
        // From picture pixels to fractions: x 32 in a picture 128 wide is 0.25.
        const SDL_FRect uv{q.uv.x / size.x, q.uv.y / size.y, q.uv.w / size.x, q.uv.h / size.y};
        if (q.axisAligned && q.flips == 0) {
            // World y grows upwards and pixel y downwards, so the top-left pixel comes from the
            // lowest x and the highest y.
            const Vec2 a = view.ToPixel({lo.x, hi.y}), b = view.ToPixel({hi.x, lo.y});
            view.renderer->DrawImageRect(tex, SDL_FRect{a.x, a.y, b.x - a.x, b.y - a.y}, tint, BlendMode::Alpha, &uv);
            continue;
        }
        SDL_FPoint tc[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
        // Tiled flips the diagonal first, then horizontally, then vertically.
        if (q.flips & TiledGid::kFlipDiagonal) Swap(tc, 1, 3);
        // The order matters: diagonal then horizontal puts the picture's bottom-left at the
        // top-left, a quarter turn clockwise, while the reverse order would turn it the other way.
        if (q.flips & TiledGid::kFlipHorizontal) Swap(tc, 0, 1), Swap(tc, 3, 2);
        if (q.flips & TiledGid::kFlipVertical) Swap(tc, 0, 3), Swap(tc, 1, 2);
        // Four triangles about the centre: SDL's software renderer takes a two-triangle quad for
        // a plain rectangle and loses a diagonal flip.
        SDL_Vertex v[5];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = view.ToPixel(q.corner[i] + shift);
            v[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, tint, tc[i]};
        }
        // The midpoint of two opposite corners, in position and in texture alike, so the picture
        // runs evenly across all four triangles.
        v[4] = SDL_Vertex{SDL_FPoint{(v[0].position.x + v[2].position.x) * 0.5f, (v[0].position.y + v[2].position.y) * 0.5f},
                          tint, SDL_FPoint{(tc[0].x + tc[2].x) * 0.5f, (tc[0].y + tc[2].y) * 0.5f}};
        // Each triple is one edge of the quad and the centre, vertex 4.
        static const int kIndices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
        view.renderer->DrawGeometry(tex, v, 5, kIndices, 12);
    }
}

// False, with both outputs untouched, when nothing was added or when parallax applies, since the
// drawn place then depends on the camera.
bool TileLayerRenderer::Bounds(Vec2& min, Vec2& max) const {
    if (!any_ || parallaxX != 1 || parallaxY != 1) return false;
    min = lo_;
    max = hi_;
    return true;
}
