/*
 * Gives screen effects their drawing operations, and lets effects register themselves and look up
 * their parameters. Most operations have two forms: with pixels_ set they change the software
 * picture in place, otherwise they draw source_, an image or plain geometry through the renderer.
 * Each in-place branch calls SyncPixels() before touching pixels, because draws still waiting in
 * the batch would otherwise land on top of the result. Grids, vertices and pixel copies live in
 * the shared scratch s_, which each operation refills, so nothing in it may be relied on after the
 * next call.
 */
#include "engine/render/ScreenEffect.hpp"

#include "engine/render/RenderSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

// In place the picture is already where it belongs, so a white tint needs no work and any other is
// multiplied in. The tint's alpha plays no part in that choice.
void ScreenEffectPass::Copy(SDL_Color tint) {
    if (pixels_) {
        if (tint.r != 255 || tint.g != 255 || tint.b != 255) {
            renderer.SyncPixels();
            SoftwareFrame::Fill(pixels_, tint, SoftwareFrame::kMultiply);
        }
        return;
    }
    // BlendMode::None replaces what the target holds instead of mixing with it.
    renderer.DrawImageRect(source_, SDL_FRect{0, 0, size_.x, size_.y}, tint, BlendMode::None);
}

// Calls `warp` once per grid point, row by row, so 48 x 27 cells mean 49 x 28 = 1372 calls. Offset
// starts at zero and colour at white, so a callback that returns early leaves its point at rest.
// The offset says where to sample from: a positive x shows what lies further right, which moves
// the picture left.
void ScreenEffectPass::DrawWarped(int cols, int rows, const Warp& warp) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    if (pixels_) {
        s_.grid.resize(size_t((cols + 1) * (rows + 1)));
        for (int y = 0; y <= rows; ++y) {
            for (int x = 0; x <= cols; ++x) {
                const Vec2 uv{float(x) / float(cols), float(y) / float(rows)};
                SoftwareFrame::GridPoint& g = s_.grid[size_t(y * (cols + 1) + x)];
                Vec2 offset{};
                g.color = SDL_Color{255, 255, 255, 255};
                warp(uv, offset, g.color);
                // Edge points keep sampling inside the picture, as on the other path.
                const Vec2 s{Mathf::Clamp01(uv.x + offset.x), Mathf::Clamp01(uv.y + offset.y)};
                // Only the part of the offset left after clamping is kept, in pixels: uv.x 0.95
                // with offset 0.1 stops at 1.0, leaving 0.05, or 64 pixels at a width of 1280.
                g.offset = Vec2{(s.x - uv.x) * size_.x, (s.y - uv.y) * size_.y};
            }
        }
        renderer.SyncPixels();
        s_.cpu.Warp(pixels_, cols, rows, s_.grid);
        return;
    }
    s_.vertices.clear();
    s_.indices.clear();
    s_.moved.clear();
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= cols; ++x) {
            const Vec2 uv{float(x) / float(cols), float(y) / float(rows)};
            Vec2 offset{};
            SDL_Color color{255, 255, 255, 255};
            warp(uv, offset, color);
            // Edge points keep sampling inside the picture so no border shows.
            Vec2 s = uv + offset;
            s.x = Mathf::Clamp01(s.x);
            s.y = Mathf::Clamp01(s.y);
            s_.vertices.push_back(SDL_Vertex{{uv.x * size_.x, uv.y * size_.y}, color, {s.x, s.y}});
            const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
            // A tinted point counts as moved even with no offset, since the plain copy underneath
            // would not show its colour.
            s_.moved.push_back(offset.x != 0 || offset.y != 0 || !white);
        }
    }
    // The software renderer draws the plain picture first and then only the cells that move:
    // it fills triangles slowly, blits quickly, and the copy also hides the hairline gaps its
    // rasteriser leaves between triangles.
    const bool software = renderer.software();
    if (software) Copy();
    const int stride = cols + 1;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            const int i = y * stride + x;
            // One moved corner is enough to draw the cell, because offset and colour are
            // interpolated across it. Other renderers get no copy first, so they must draw every
            // cell.
            if (software && !s_.moved[size_t(i)] && !s_.moved[size_t(i + 1)] && !s_.moved[size_t(i + stride)] &&
                !s_.moved[size_t(i + stride + 1)])
                continue;
            // Two triangles sharing the diagonal from top left to bottom right. With 48 columns
            // the first cell is 0, 1, 50 and 0, 50, 49.
            s_.indices.insert(s_.indices.end(), {i, i + 1, i + stride + 1, i, i + stride + 1, i + stride});
        }
    }
    // Reached with no cells only on the software renderer, where the copy above already shows the
    // whole picture.
    if (s_.indices.empty()) return;
    renderer.DrawGeometry(source_, s_.vertices.data(), int(s_.vertices.size()), s_.indices.data(), int(s_.indices.size()),
                          BlendMode::None);
}

// Here `uv` is the destination as fractions of the picture, not a part of the texture: {0, 0, 1,
// 1} covers the whole picture.
void ScreenEffectPass::Overlay(Texture* texture, SDL_FRect uv, SDL_Color tint, BlendMode blend) {
    renderer.DrawImageRect(texture, SDL_FRect{uv.x * size_.x, uv.y * size_.y, uv.w * size_.x, uv.h * size_.y}, tint, blend);
}

// `dst` is in pixels and `uv` is the part of the image to show. Sizes under one pixel draw
// nothing, and a failed raster leaves the picture as it was.
void ScreenEffectPass::Image(SvgImage* image, SDL_FRect dst, SDL_FRect uv, Uint8 alpha) {
    if (!image || dst.w < 1 || dst.h < 1 || uv.w <= 0 || uv.h <= 0 || alpha == 0) return;
    // Only the part shown is rasterised, at the size it is shown.
    const int w = int(std::lround(dst.w)), h = int(std::lround(dst.h));
    if (pixels_) {
        if (const CpuRaster* raster = image->CpuRasterForPart(uv, w, h)) {
            renderer.SyncPixels();
            SoftwareFrame::Composite(pixels_, *raster, SDL_Rect{0, 0, w, h}, int(std::lround(dst.x)),
                                     int(std::lround(dst.y)), alpha);
        }
        return;
    }
    if (Texture* t = image->TextureForPart(uv, w, h))
        renderer.DrawImageRect(t, dst, SDL_Color{255, 255, 255, alpha}, BlendMode::Alpha);
}

// Makes the raster ahead of time and drops the result, since the image's own cache keeps it. Size
// rounding must stay the same as in Image(), and `inPlace` must match the later pass, or Image()
// will look for a different raster and make it mid-frame.
void ScreenEffectPass::PrepareImage(SvgImage* image, SDL_FRect dst, SDL_FRect uv, bool inPlace) {
    if (!image || dst.w < 1 || dst.h < 1 || uv.w <= 0 || uv.h <= 0) return;
    const int w = int(std::lround(dst.w)), h = int(std::lround(dst.h));
    if (inPlace) image->CpuRasterForPart(uv, w, h);
    else image->TextureForPart(uv, w, h);
}

void ScreenEffectPass::Fill(SDL_Color color, BlendMode blend) {
    // BlendMode::None has no in-place counterpart in the choice below, so it goes through FillRect
    // even when pixels_ is set.
    if (pixels_ && blend != BlendMode::None) {
        renderer.SyncPixels();
        SoftwareFrame::Fill(pixels_, color,
                            blend == BlendMode::Additive   ? SoftwareFrame::kAdditive
                            : blend == BlendMode::Multiply ? SoftwareFrame::kMultiply
                                                           : SoftwareFrame::kAlpha);
        return;
    }
    renderer.FillRect(SDL_FRect{0, 0, size_.x, size_.y}, color, blend);
}

// Samples `alpha` at the grid points and lets it blend smoothly between them. Any blend other than
// Additive is treated as Alpha. On the geometry path the colour's own alpha is replaced by the
// sampled one.
void ScreenEffectPass::Shade(int cols, int rows, SDL_Color color, const AlphaFn& alpha, BlendMode blend) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    s_.shades.resize(size_t((cols + 1) * (rows + 1)));
    bool any = false;
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= cols; ++x) {
            const float a = Mathf::Clamp01(alpha(Vec2{float(x) / float(cols), float(y) / float(rows)}));
            // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, while anything below about
            // 0.002 becomes 0 and counts as clear.
            const auto byte = static_cast<uint8_t>(a * 255.f + 0.5f);
            s_.shades[size_t(y * (cols + 1) + x)] = byte;
            any = any || byte != 0;
        }
    // Leaves before SyncPixels(), so a fully clear shade does not break up the pending batch.
    if (!any) return;
    const bool additive = blend == BlendMode::Additive;
    if (pixels_) {
        renderer.SyncPixels();
        SoftwareFrame::Shade(pixels_, cols, rows, s_.shades, color, additive);
        return;
    }
    s_.vertices.clear();
    s_.indices.clear();
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= cols; ++x) {
            const uint8_t a = s_.shades[size_t(y * (cols + 1) + x)];
            SDL_Color c{color.r, color.g, color.b, a};
            // Integer division rounds down: a channel of 200 at shade 128 becomes 25600 / 255 =
            // 100.
            if (additive)  // additive geometry adds the colour as it is: scale it instead
                c = SDL_Color{Uint8(color.r * a / 255), Uint8(color.g * a / 255), Uint8(color.b * a / 255), 255};
            s_.vertices.push_back(
                SDL_Vertex{{float(x) / float(cols) * size_.x, float(y) / float(rows) * size_.y}, c, {0, 0}});
        }
    const int stride = cols + 1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const int i = y * stride + x;
            // A cell with four clear corners is clear throughout, so leaving it out changes
            // nothing on screen.
            if (s_.shades[size_t(i)] == 0 && s_.shades[size_t(i + 1)] == 0 && s_.shades[size_t(i + stride)] == 0 &&
                s_.shades[size_t(i + stride + 1)] == 0)
                continue;
            s_.indices.insert(s_.indices.end(), {i, i + 1, i + stride + 1, i, i + stride + 1, i + stride});
        }
    if (s_.indices.empty()) return;
    renderer.DrawGeometry(nullptr, s_.vertices.data(), int(s_.vertices.size()), s_.indices.data(),
                          int(s_.indices.size()), additive ? BlendMode::Additive : BlendMode::Alpha);
}

// Asks `offset` once per cell, at its centre, for a shift in pixels, rounded to whole ones. Like
// the warp offset it points to where the cell samples from, so the content appears to move the
// opposite way.
void ScreenEffectPass::ShiftCells(int cols, int rows, const CellFn& offset) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    s_.cells.resize(size_t(cols * rows));
    bool any = false;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const Vec2 o = offset(Vec2{(float(x) + 0.5f) / float(cols), (float(y) + 0.5f) / float(rows)});
            SDL_Point& p = s_.cells[size_t(y * cols + x)];
            p = SDL_Point{int(std::lround(o.x)), int(std::lround(o.y))};
            any = any || p.x != 0 || p.y != 0;
        }
    if (!any) return;
    if (pixels_) {
        renderer.SyncPixels();
        s_.cpu.ShiftCells(pixels_, cols, rows, s_.cells);
        return;
    }
    if (!source_) return;
    s_.vertices.clear();
    s_.indices.clear();
    const SDL_Color white{255, 255, 255, 255};
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const SDL_Point p = s_.cells[size_t(y * cols + x)];
            // Cells at rest are not drawn, so whatever the target already holds shows there; the
            // picture has to be in it beforehand.
            if (p.x == 0 && p.y == 0) continue;
            // Neighbouring cells compute their common edge from the same expression, so rounding
            // leaves neither gap nor overlap: 1000 pixels in 3 columns split at 333 and 667.
            const float x0 = std::round(float(x) * size_.x / float(cols)), x1 = std::round(float(x + 1) * size_.x / float(cols));
            const float y0 = std::round(float(y) * size_.y / float(rows)), y1 = std::round(float(y + 1) * size_.y / float(rows));
            const float u0 = (x0 + float(p.x)) / size_.x, u1 = (x1 + float(p.x)) / size_.x;
            const float v0 = (y0 + float(p.y)) / size_.y, v1 = (y1 + float(p.y)) / size_.y;
            const int base = int(s_.vertices.size());
            s_.vertices.push_back(SDL_Vertex{{x0, y0}, white, {u0, v0}});
            s_.vertices.push_back(SDL_Vertex{{x1, y0}, white, {u1, v0}});
            s_.vertices.push_back(SDL_Vertex{{x1, y1}, white, {u1, v1}});
            s_.vertices.push_back(SDL_Vertex{{x0, y1}, white, {u0, v1}});
            s_.indices.insert(s_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    if (!s_.indices.empty())
        renderer.DrawGeometry(source_, s_.vertices.data(), int(s_.vertices.size()), s_.indices.data(),
                              int(s_.indices.size()), BlendMode::None);
}

// Shows the picture turned through the centre inside a circle, with centre and radius in pixels. A
// pixel 10 to the right with refraction 0.5 samples 5 to the left, so the content appears inverted
// and twice as large; values above 1 shrink it instead.
void ScreenEffectPass::Lens(Vec2 c, float radius, float refraction) {
    if (radius < 1.f) return;
    if (pixels_) {
        renderer.SyncPixels();
        SDL_Surface* sf = pixels_;
        // The box around the circle, cut to the surface, with x1 exclusive: centre 100 and radius
        // 20 give 80 to 121.
        const int x0 = std::max(0, int(std::floor(c.x - radius))), x1 = std::min(sf->w, int(std::ceil(c.x + radius)) + 1);
        const int y0 = std::max(0, int(std::floor(c.y - radius))), y1 = std::min(sf->h, int(std::ceil(c.y + radius)) + 1);
        if (x0 >= x1 || y0 >= y1) return;
        const int w = x1 - x0, h = y1 - y0;
        s_.block.resize(size_t(w) * size_t(h));
        auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sf->pixels) + ptrdiff_t(y) * sf->pitch); };
        // Samples come from this copy, because the loop below overwrites pixels that later ones
        // still need. Rows are copied one at a time since pitch may be larger than the row's
        // pixels.
        for (int y = 0; y < h; ++y) std::memcpy(s_.block.data() + size_t(y) * size_t(w), row(y0 + y) + x0, size_t(w) * 4);
        const float r2 = radius * radius;
        for (int y = y0; y < y1; ++y) {
            const float dy = float(y) + 0.5f - c.y;
            uint32_t* out = row(y);
            for (int x = x0; x < x1; ++x) {
                const float dx = float(x) + 0.5f - c.x;
                if (dx * dx + dy * dy > r2) continue;
                // Keeps the sample within the copied block, which it could leave when the circle
                // is cut by a picture edge or refraction is above 1.
                const int sx = std::clamp(int(c.x - dx * refraction), x0, x1 - 1);
                const int sy = std::clamp(int(c.y - dy * refraction), y0, y1 - 1);
                out[x] = s_.block[size_t(sy - y0) * size_t(w) + size_t(sx - x0)];
            }
        }
        return;
    }
    if (!source_) return;
    constexpr int kSides = 20;
    s_.vertices.clear();
    s_.indices.clear();
    const SDL_Color white{255, 255, 255, 255};
    // Vertex 0 is the hub of a fan of 20 triangles. Texture coordinates change linearly with
    // distance from it, so interpolation gives the right sample inside each triangle and only the
    // outline is less round than in place.
    s_.vertices.push_back(SDL_Vertex{{c.x, c.y}, white, {c.x / size_.x, c.y / size_.y}});
    for (int i = 0; i < kSides; ++i) {
        const float a = float(i) * (2.f * Mathf::PI / float(kSides));
        const Vec2 d{std::cos(a) * radius, std::sin(a) * radius};
        const Vec2 uv{(c.x - d.x * refraction) / size_.x, (c.y - d.y * refraction) / size_.y};
        s_.vertices.push_back(SDL_Vertex{{c.x + d.x, c.y + d.y}, white, {uv.x, uv.y}});
        // The modulo closes the fan: the last triangle is 0, 20, 1.
        s_.indices.insert(s_.indices.end(), {0, 1 + i, 1 + (i + 1) % kSides});
    }
    renderer.DrawGeometry(source_, s_.vertices.data(), int(s_.vertices.size()), s_.indices.data(),
                          int(s_.indices.size()), BlendMode::None);
}

void ScreenEffectPass::ShiftRows(int bandPx, const ShiftFn& shift) {
    bandPx = std::max(bandPx, 1);
    const int height = int(size_.y), width = int(size_.x);
    if (pixels_) {
        renderer.SyncPixels();
        SDL_Surface* sf = pixels_;
        s_.block.resize(size_t(width));
        for (int y0 = 0; y0 < height; y0 += bandPx) {
            const int off = int(std::lround(shift((float(y0) + 0.5f * float(bandPx)) / size_.y)));
            if (off == 0) continue;
            const int n = std::min(std::abs(off), width);
            for (int y = y0; y < std::min(height, y0 + bandPx); ++y) {
                uint32_t* r = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sf->pixels) + ptrdiff_t(y) * sf->pitch);
                // Sample x + off: the edge pixel repeats where the row runs out.
                if (off > 0) {
                    // memmove, as the two ranges may overlap. With width 8 and off 3, pixels 3..7
                    // move to 0..4, then 5..7 repeat pixel 4, which now holds the old last one.
                    std::memmove(r, r + n, size_t(width - n) * 4);
                    std::fill(r + width - n, r + width, r[width - n - 1 >= 0 ? width - n - 1 : 0]);
                } else {
                    // The mirror case: with off -3, pixels 0..4 move to 3..7 and 0..2 repeat the
                    // old first pixel, now at 3.
                    std::memmove(r + n, r, size_t(width - n) * 4);
                    std::fill(r, r + n, r[n]);
                }
            }
        }
        return;
    }
    if (!source_) return;
    s_.vertices.clear();
    s_.indices.clear();
    const SDL_Color white{255, 255, 255, 255};
    for (int y0 = 0; y0 < height; y0 += bandPx) {
        const float y1 = float(std::min(height, y0 + bandPx));
        // Fractions of a pixel are kept here, unlike in place. Bands with no shift are drawn too,
        // so the bands together redraw the picture without a copy beneath.
        const float off = shift((float(y0) + 0.5f * float(bandPx)) / size_.y) / size_.x;
        const float v0 = float(y0) / size_.y, v1 = y1 / size_.y;
        const int base = int(s_.vertices.size());
        s_.vertices.push_back(SDL_Vertex{{0, float(y0)}, white, {off, v0}});
        s_.vertices.push_back(SDL_Vertex{{size_.x, float(y0)}, white, {1 + off, v0}});
        s_.vertices.push_back(SDL_Vertex{{size_.x, y1}, white, {1 + off, v1}});
        s_.vertices.push_back(SDL_Vertex{{0, y1}, white, {off, v1}});
        s_.indices.insert(s_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    renderer.DrawGeometry(source_, s_.vertices.data(), int(s_.vertices.size()), s_.indices.data(),
                          int(s_.indices.size()), BlendMode::None);
}

// The render system is handed a bare pointer, so the effect must be taken out again before it
// dies. Without a render system both calls do nothing.
void ScreenEffect::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Instance()) rs->AddEffect(this);
}
void ScreenEffect::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Instance()) rs->RemoveEffect(this);
}
// Covers an effect destroyed while still registered, which would otherwise leave its pointer in
// the render system.
ScreenEffect::~ScreenEffect() {
    if (registered_)
        if (RenderSystem* rs = RenderSystem::Instance()) rs->RemoveEffect(this);
}

// A name that was never set gives the caller's fallback and stores nothing, so defaults live at
// each call and must agree wherever the same name is read.
float ScreenEffect::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}
Vec3 ScreenEffect::GetVector(const std::string& name, Vec3 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}
// The pointer is only borrowed: the handle in textures_ keeps its share of the image. Null means
// the name is unset or its handle is empty.
SvgImage* ScreenEffect::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}
