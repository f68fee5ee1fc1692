/*
 * Rewrites a 32-bit surface's pixels in place, either by moving them (Warp, ShiftCells) or by
 * blending a colour or an image over them (Fill, Shade, Composite). Each public method first
 * checks the surface, then wraps it in a Pixels view and walks it by rows, and the grid methods
 * share CellEdge to place their cells. Blending rests on integer factors of 0..256 and on packing
 * two channels into one 32-bit word, 16 bits each. The two moving methods keep original pixels in
 * source_, whose contents matter only within one call; the blending methods keep no state.
 */
#include "engine/render/SoftwareFrame.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/SoftwareBlit.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

// Vectors wider than SSE2 pass only between helpers inlined into code built for AVX2.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// A view of the surface's memory that owns nothing, so it is valid only while the surface keeps
// the same pixel buffer.
struct Pixels {
    uint32_t* data;
    int width, height, stride;  // stride in pixels
    // The row offset is widened to ptrdiff_t before multiplying. Rows are stride apart, not width,
    // because SDL may pad them.
    uint32_t* Row(int y) const { return data + ptrdiff_t(y) * stride; }
};

// SDL gives the pitch in bytes; dividing by 4 turns it into pixels, which relies on Usable having
// accepted the surface.
Pixels Open(SDL_Surface* s) { return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4}; }

// Alpha counts too: a grid point of full red, green and blue but alpha 254 sends its cell down
// Warp's tinted path, although that path scales only the three colours.
bool White(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// A cell's right edge is computed exactly as its neighbour's left edge, so cells meet without gaps
// or overlaps: 100 pixels in 3 cells give the edges 0, 33, 67 and 100. With more cells than pixels
// some cells come out empty.
int CellEdge(int i, int cells, int size) { return int(std::lround(double(i) * size / cells)); }

// 0..255 to a 0..256 factor, so that 255 leaves a channel exactly as it is.
inline uint32_t Factor(int v) { return uint32_t(v + (v >> 7)); }

// The colour packed as the surface stores it, with its alpha byte clear.
uint32_t Packed(const SDL_Surface* s, SDL_Color c) {
    // Clearing the alpha bits keeps the colour from adding anything to the surface's alpha when it
    // is blended or added.
    return SDL_MapRGBA(s->format, c.r, c.g, c.b, 0) & ~s->format->Amask;
}

// Channel k of a pixel scaled by f[k] (0..256). Works on the bytes whatever their order: the
// factors are given per byte position.
inline uint32_t Scale(uint32_t p, const uint32_t f[4]) {
    // Factors must not exceed 256: 255 × 256 >> 8 is 255, while a larger product would spill into
    // the next channel.
    return (((p & 0xFFu) * f[0]) >> 8) | ((((p >> 8) & 0xFFu) * f[1]) >> 8 << 8) |
           ((((p >> 16) & 0xFFu) * f[2]) >> 8 << 16) | ((((p >> 24) & 0xFFu) * f[3]) >> 8 << 24);
}

// Blends a colour over p: p × (256 − a256) + colour × a256, two channels a lane (rb, ga are
// the colour's lanes already multiplied by a256).
inline uint32_t Over(uint32_t p, uint32_t a256, uint32_t rb, uint32_t ga) {
    // Needs a256 in 0..256, and rb and ga made with that same a256. Each lane then peaks at 255 ×
    // 256 = 65280, so nothing carries into its neighbour. For example 100 under 200 at 128 gives
    // (100 × 128 + 200 × 128) >> 8 = 150.
    const uint32_t ia = 256 - a256;
    const uint32_t lo = (((p & 0x00FF00FFu) * ia + rb) >> 8) & 0x00FF00FFu;
    // These two channels belong in the upper byte of their lanes, which is where the product
    // leaves its result, so masking replaces the shift down and back up.
    const uint32_t hi = (((p >> 8) & 0x00FF00FFu) * ia + ga) & 0xFF00FF00u;
    return lo | hi;
}

// Saturating byte-wise add.
inline uint32_t AddSat(uint32_t p, uint32_t c) {
    // Alternate channels are added apart so that each sum has room for a ninth bit: 200 + 100 =
    // 300 sets it, and the multiplication by 0xFF below turns it into eight ones, giving 255.
    const uint32_t lo = (p & 0x00FF00FFu) + (c & 0x00FF00FFu);
    const uint32_t hi = ((p >> 8) & 0x00FF00FFu) + ((c >> 8) & 0x00FF00FFu);
    // A lane that overflowed into its ninth bit becomes 255.
    const uint32_t loSat = (lo | (((lo >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
    const uint32_t hiSat = (hi | (((hi >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
    return loSat | (hiSat << 8);
}

// A row of Shade's blend whose strength steps along it (16.16, from v by s a pixel): Over's
// arithmetic several pixels a step, each product held exactly in a 16-bit lane. Returns how
// many pixels it did; the rest are left to the caller.
using U32x4 = uint32_t __attribute__((vector_size(16)));
using I32x4 = int32_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U32x8 = uint32_t __attribute__((vector_size(32)));
using I32x8 = int32_t __attribute__((vector_size(32)));
using U16x16 = uint16_t __attribute__((vector_size(32)));

// Being always inlined, the template is compiled with the instruction set of whichever wrapper
// calls it. The three vector types must have the same size in bytes, since the code reinterprets
// one as another.
template <class U32, class I32, class U16>
[[gnu::always_inline]] inline int ShadeSteps(uint32_t* out, int w, int32_t v, int32_t s, uint32_t crb, uint32_t cga,
                                             uint32_t alphaMask) {
    constexpr int N = int(sizeof(U32) / 4);
    I32 vs{};
    // Each lane starts at the strength of its own pixel, so adding N × s to all of them moves the
    // whole group on by N pixels.
    for (int k = 0; k < N; ++k) vs[k] = v + s * k;
    const I32 step = I32{} + s * N;
    const U32 low = U32{} + 0x00FF00FFu, rb = U32{} + crb, ga = U32{} + cga;
    int x = 0;
    for (; x + N <= w; x += N, vs += step) {
        // The comparison yields all ones or all zeros per lane, so the mask turns negative
        // strengths into 0, as std::max does in the scalar loops.
        const U32 k = U32(vs & (vs > I32{})) >> 16;  // 0..256
        const U32 k2 = k | (k << 16);
        // The factor sits in both 16-bit halves, and 256 − k is formed in each with one 32-bit
        // subtraction; no borrow crosses between the halves because k is at most 256.
        const U16 ia = U16((U32{} + 0x01000100u) - k2), kk = U16(k2);
        U32 p;
        // Copying through memcpy allows any pixel alignment, as a cell may start at any column.
        std::memcpy(&p, out + x, sizeof p);
        const U16 lo = (U16(p & low) * ia + U16(rb) * kk) >> 8;
        const U16 hi = U16((p >> 8) & low) * ia + U16(ga) * kk;
        const U32 r = (U32(lo) & low) | (U32(hi) & ~low) | alphaMask;
        std::memcpy(out + x, &r, sizeof r);
    }
    return x;
}

// Must run only on a processor with AVX2, so Shade asks SoftwareBlit::wideSteps() before choosing
// it.
__attribute__((target("avx2"))) int ShadeStepsWide(uint32_t* out, int w, int32_t v, int32_t s, uint32_t crb,
                                                    uint32_t cga, uint32_t alphaMask) {
    return ShadeSteps<U32x8, I32x8, U16x16>(out, w, v, s, crb, cga, alphaMask);
}
int ShadeStepsNarrow(uint32_t* out, int w, int32_t v, int32_t s, uint32_t crb, uint32_t cga, uint32_t alphaMask) {
    return ShadeSteps<U32x4, I32x4, U16x8>(out, w, v, s, crb, cga, alphaMask);
}

}  // namespace

// Surfaces that need locking are refused because the methods here read and write the pixels
// without ever calling SDL_LockSurface.
bool SoftwareFrame::Usable(const SDL_Surface* surface) {
    return surface && surface->pixels && surface->format && surface->format->BytesPerPixel == 4 &&
           !SDL_MUSTLOCK(surface);
}

// A cell takes the cheapest of four ways: left alone, copied by whole pixels, sampled, or sampled
// and tinted. A surface that is not usable or a grid with too few points leaves the picture
// unchanged.
void SoftwareFrame::Warp(SDL_Surface* surface, int cols, int rows, const std::vector<GridPoint>& grid) {
    if (!Usable(surface) || cols < 1 || rows < 1 || grid.size() < size_t((cols + 1) * (rows + 1))) return;
    const Pixels px = Open(surface);
    const uint32_t alphaMask = surface->format->Amask;
    // Which byte of a pixel holds red, green and blue.
    const int rByte = surface->format->Rshift / 8, gByte = surface->format->Gshift / 8,
              bByte = surface->format->Bshift / 8;
    const int stride = cols + 1;
    // Movements under a quarter of a pixel count as none, so a nearly settled grid costs no
    // sampling.
    auto still = [&](const GridPoint& g) {
        return std::fabs(g.offset.x) < 0.25f && std::fabs(g.offset.y) < 0.25f && White(g.color);
    };
    bool any = false;
    for (const GridPoint& g : grid)
        if (!still(g)) {
            any = true;
            break;
        }
    // Returning here avoids copying the whole picture when no point moves or tints.
    if (!any) return;
    // Cells read the picture as it was before any of them wrote.
    const size_t width = size_t(px.width);
    source_.resize(width * size_t(px.height));
    // The copy is packed without row padding, so it is indexed by width, whereas the surface
    // itself goes by its stride.
    for (int y = 0; y < px.height; ++y) std::memcpy(source_.data() + size_t(y) * width, px.Row(y), width * 4);
    const uint32_t* source = source_.data();

    for (int cy = 0; cy < rows; ++cy) {
        const int y0 = CellEdge(cy, rows, px.height), y1 = CellEdge(cy + 1, rows, px.height);
        for (int cx = 0; cx < cols; ++cx) {
            // a and b are the top left and right corners, c and d the bottom left and right.
            const GridPoint& a = grid[size_t(cy * stride + cx)];
            const GridPoint& b = grid[size_t(cy * stride + cx + 1)];
            const GridPoint& c = grid[size_t((cy + 1) * stride + cx)];
            const GridPoint& d = grid[size_t((cy + 1) * stride + cx + 1)];
            // Skipping is enough because the cell's pixels in the surface are still the originals;
            // other cells write only inside their own edges.
            if (still(a) && still(b) && still(c) && still(d)) continue;
            const int x0 = CellEdge(cx, cols, px.width), x1 = CellEdge(cx + 1, cols, px.width);
            const int w = x1 - x0, h = y1 - y0;
            if (w <= 0 || h <= 0) continue;
            const bool tinted = !White(a.color) || !White(b.color) || !White(c.color) || !White(d.color);
            const int ox = int(std::lround(a.offset.x)), oy = int(std::lround(a.offset.y));
            // Corners are compared after rounding: offsets of 2.6 and 3.4 both become 3, so the
            // cell is copied as one block instead of being sampled.
            auto same = [&](const GridPoint& g) {
                return int(std::lround(g.offset.x)) == ox && int(std::lround(g.offset.y)) == oy;
            };
            if (!tinted && same(b) && same(c) && same(d)) {
                // One shift for the whole cell: row copies.
                const bool inside = x0 + ox >= 0 && x1 + ox <= px.width;
                for (int y = y0; y < y1; ++y) {
                    // Clamping the row repeats the top or bottom line when the shift reaches past
                    // the picture.
                    const uint32_t* from = source + size_t(std::clamp(y + oy, 0, px.height - 1)) * width;
                    uint32_t* out = px.Row(y) + x0;
                    if (inside) {
                        std::memcpy(out, from + (x0 + ox), size_t(w) * 4);
                    } else {  // the edge pixel repeats where the picture runs out
                        for (int x = x0; x < x1; ++x) *out++ = from[std::clamp(x + ox, 0, px.width - 1)];
                    }
                }
                continue;
            }
            for (int y = y0; y < y1; ++y) {
                // Taken at the pixel's centre: a cell 4 rows high gives 0.125, 0.375, 0.625 and
                // 0.875.
                const float t = (float(y - y0) + 0.5f) / float(h);
                const Vec2 left = Vec2::Lerp(a.offset, c.offset, t);
                const Vec2 right = Vec2::Lerp(b.offset, d.offset, t);
                const Vec2 step = (right - left) * (1.f / float(w));
                // Half a step moves from the cell's left edge to the centre of its first pixel.
                const Vec2 off = left + step * 0.5f;
                // Sample positions in 16.16 fixed point, clamped into the picture.
                const int32_t maxX = int32_t(px.width - 1) << 16, maxY = int32_t(px.height - 1) << 16;
                // The added half makes the later >> 16 pick the nearest pixel: column 10 with an
                // offset of 0.6 becomes 11.1 and reads column 11. Positions must stay below 32768
                // in size to fit 16.16 in 32 bits.
                int32_t fx = int32_t((float(x0) + off.x + 0.5f) * 65536.f);
                int32_t fy = int32_t((float(y) + off.y + 0.5f) * 65536.f);
                // The 1 is the walk along the row and step the change in offset: offsets growing
                // from 0 to 8 across 16 pixels advance the sample by 1.5 pixels each time.
                const int32_t dx = int32_t((1.f + step.x) * 65536.f), dy = int32_t(step.y * 65536.f);
                uint32_t* out = px.Row(y) + x0;
                if (!tinted) {
                    for (int x = 0; x < w; ++x, fx += dx, fy += dy) {
                        // Only the copies are clamped; fx and fy run on unclamped, so a row that
                        // starts outside the picture enters it at the right pixel.
                        const int32_t sx = std::clamp(fx, 0, maxX), sy = std::clamp(fy, 0, maxY);
                        out[x] = source[size_t(sy >> 16) * width + size_t(sx >> 16)];
                    }
                    continue;
                }
                // Channel factors (8.8) at both ends of this row, stepped across it.
                auto lerpColor = [&](const SDL_Color& p, const SDL_Color& q, int ch) {
                    const float pv = ch == 0 ? p.r : ch == 1 ? p.g : p.b;
                    const float qv = ch == 0 ? q.r : ch == 1 ? q.g : q.b;
                    // Scales 255 to 65536, which >> 8 turns into 256, the factor that leaves a
                    // channel unchanged.
                    return Mathf::Lerp(pv, qv, t) * (256.f / 255.f) * 256.f;
                };
                int32_t f[3], fs[3];
                for (int ch = 0; ch < 3; ++ch) {
                    const float l = lerpColor(a.color, c.color, ch), r = lerpColor(b.color, d.color, ch);
                    fs[ch] = int32_t((r - l) / float(w));
                    // Starts at the first pixel's centre, half a step in.
                    f[ch] = int32_t(l) + fs[ch] / 2;
                }
                for (int x = 0; x < w; ++x, fx += dx, fy += dy) {
                    const int32_t sx = std::clamp(fx, 0, maxX), sy = std::clamp(fy, 0, maxY);
                    const uint32_t p = source[size_t(sy >> 16) * width + size_t(sx >> 16)];
                    uint32_t k[4] = {256, 256, 256, 256};
                    // The max stops a value that rounding has taken below zero from becoming a
                    // huge unsigned factor.
                    k[rByte] = uint32_t(std::max(f[0], 0)) >> 8;
                    k[gByte] = uint32_t(std::max(f[1], 0)) >> 8;
                    k[bByte] = uint32_t(std::max(f[2], 0)) >> 8;
                    out[x] = Scale(p, k) | (p & alphaMask);
                    for (int ch = 0; ch < 3; ++ch) f[ch] += fs[ch];
                }
            }
        }
    }
}

// Nothing is blended or sampled between pixels here, so the cost is mostly one row copy into the
// ring plus one copy for each moved cell in it.
void SoftwareFrame::ShiftCells(SDL_Surface* surface, int cols, int rows, const std::vector<SDL_Point>& offsets) {
    if (!Usable(surface) || cols < 1 || rows < 1 || offsets.size() < size_t(cols * rows)) return;
    const Pixels px = Open(surface);
    int reach = 0;  // the largest vertical shift, rows
    bool any = false;
    for (size_t i = 0; i < size_t(cols * rows); ++i) {
        any = any || offsets[i].x != 0 || offsets[i].y != 0;
        reach = std::max(reach, std::abs(offsets[i].y));
    }
    if (!any) return;
    // A shift beyond the picture only reads its edge row, so the ring never needs more than height
    // + 1 rows.
    reach = std::min(reach, px.height);
    // Top to bottom, each row is kept as it was just before it is written: rows above come
    // from that ring of the last `reach + 1` originals, rows below are still untouched. The
    // ring stays in cache, where a copy of the whole picture would not.
    const size_t width = size_t(px.width);
    const int ring = reach + 1;
    source_.resize(width * size_t(ring));
    // Row `now` itself must come from the ring, since cells further left may already have
    // overwritten it in the surface. With reach 2 the ring holds 3 rows, and at row 7 the
    // originals 5, 6 and 7 sit in slots 2, 0 and 1.
    auto original = [&](int y, int now) -> const uint32_t* {
        return y >= now + 1 ? px.Row(y) : source_.data() + size_t(y % ring) * width;
    };
    for (int cy = 0; cy < rows; ++cy) {
        const int y0 = CellEdge(cy, rows, px.height), y1 = CellEdge(cy + 1, rows, px.height);
        for (int y = y0; y < y1; ++y) {
            // Has to happen before the first cell of this row writes, or the ring would keep
            // shifted pixels.
            std::memcpy(source_.data() + size_t(y % ring) * width, px.Row(y), width * 4);
            uint32_t* out = px.Row(y);
            for (int cx = 0; cx < cols; ++cx) {
                const SDL_Point o = offsets[size_t(cy * cols + cx)];
                if (o.x == 0 && o.y == 0) continue;
                const int x0 = CellEdge(cx, cols, px.width), x1 = CellEdge(cx + 1, cols, px.width);
                // The lower bound y − reach is the oldest row still in the ring.
                const uint32_t* from = original(std::clamp(y + o.y, std::max(0, y - reach), px.height - 1), y);
                if (x0 + o.x >= 0 && x1 + o.x <= px.width) {
                    // Source and destination cannot overlap: the source is either the ring or a
                    // lower row of the surface.
                    std::memcpy(out + x0, from + (x0 + o.x), size_t(x1 - x0) * 4);
                } else {
                    for (int x = x0; x < x1; ++x) out[x] = from[std::clamp(x + o.x, 0, px.width - 1)];
                }
            }
        }
    }
}

// Any mode other than multiply or additive is blended by alpha. Multiply ignores the colour's
// alpha.
void SoftwareFrame::Fill(SDL_Surface* surface, SDL_Color color, int blendMode) {
    if (!Usable(surface)) return;
    const Pixels px = Open(surface);
    const uint32_t alphaMask = surface->format->Amask;
    const uint32_t packed = Packed(surface, color);
    if (blendMode == kMultiply) {
        uint32_t k[4];
        // A channel of 128 gives the factor 129, so a pixel channel of 200 becomes 200 × 129 >> 8
        // = 100.
        for (int i = 0; i < 4; ++i) k[i] = Factor(int((packed >> (8 * i)) & 0xFF));
        // Packed left the alpha byte at 0; without the factor 256 here multiplying would wipe the
        // picture's alpha.
        for (int i = 0; i < 4; ++i)
            if ((alphaMask >> (8 * i)) & 0xFF) k[i] = 256;
        for (int y = 0; y < px.height; ++y) {
            uint32_t* row = px.Row(y);
            for (int x = 0; x < px.width; ++x) row[x] = Scale(row[x], k);
        }
        return;
    }
    const uint32_t a256 = Factor(color.a);
    if (a256 == 0) return;
    // The colour's share is the same for the whole picture, so it is multiplied once outside the
    // loops.
    const uint32_t rb = (packed & 0x00FF00FFu) * a256, ga = ((packed >> 8) & 0x00FF00FFu) * a256;
    if (blendMode == kAdditive) {
        // The scaled colour is put back into one pixel: red 200 at alpha 128 adds 200 × 129 >> 8 =
        // 100. Its alpha bits are cleared so the sum leaves the picture's alpha as it was.
        const uint32_t add = (((rb >> 8) & 0x00FF00FFu) | (ga & 0xFF00FF00u)) & ~alphaMask;
        for (int y = 0; y < px.height; ++y) {
            uint32_t* row = px.Row(y);
            for (int x = 0; x < px.width; ++x) row[x] = AddSat(row[x], add);
        }
        return;
    }
    for (int y = 0; y < px.height; ++y) {
        uint32_t* row = px.Row(y);
        for (int x = 0; x < px.width; ++x) row[x] = Over(row[x], a256, rb, ga) | alphaMask;
    }
}

// Strength is interpolated down the cell's left and right edges for each row, then stepped along
// the row with integer additions.
void SoftwareFrame::Shade(SDL_Surface* surface, int cols, int rows, const std::vector<uint8_t>& alpha, SDL_Color color,
                          bool additive) {
    if (!Usable(surface) || cols < 1 || rows < 1 || alpha.size() < size_t((cols + 1) * (rows + 1))) return;
    const Pixels px = Open(surface);
    const uint32_t alphaMask = surface->format->Amask;
    const uint32_t packed = Packed(surface, color);
    const uint32_t crb = packed & 0x00FF00FFu, cga = (packed >> 8) & 0x00FF00FFu;
    const int stride = cols + 1;
    for (int cy = 0; cy < rows; ++cy) {
        const int y0 = CellEdge(cy, rows, px.height), y1 = CellEdge(cy + 1, rows, px.height);
        for (int cx = 0; cx < cols; ++cx) {
            // Corner alphas as 0..256 factors in 16.16.
            const int32_t a = int32_t(Factor(alpha[size_t(cy * stride + cx)])) << 16;
            const int32_t b = int32_t(Factor(alpha[size_t(cy * stride + cx + 1)])) << 16;
            const int32_t c = int32_t(Factor(alpha[size_t((cy + 1) * stride + cx)])) << 16;
            const int32_t d = int32_t(Factor(alpha[size_t((cy + 1) * stride + cx + 1)])) << 16;
            // Checked before the edges are worked out, so an empty cell costs only its four
            // lookups.
            if (a == 0 && b == 0 && c == 0 && d == 0) continue;
            const int x0 = CellEdge(cx, cols, px.width), x1 = CellEdge(cx + 1, cols, px.width);
            const int w = x1 - x0, h = y1 - y0;
            if (w <= 0 || h <= 0) continue;
            for (int y = y0; y < y1; ++y) {
                // The row's centre as a fraction of the cell's height: the first of 4 rows gives
                // 65536 / 8 = 8192, or 0.125.
                const int64_t t = (int64_t(y - y0) * 2 + 1) * 65536 / (2 * h);  // 16.16
                // The product needs 64 bits: the difference can reach 2^24 and t nearly 2^16.
                const int32_t l = a + int32_t(int64_t(c - a) * t >> 16);
                const int32_t r = b + int32_t(int64_t(d - b) * t >> 16);
                // Division truncates towards zero, so the steps fall short of the right edge's
                // strength rather than pass it, keeping the factor within 256.
                const int32_t s = (r - l) / w;
                int32_t v = l + s / 2;
                uint32_t* out = px.Row(y) + x0;
                if (additive) {
                    for (int x = 0; x < w; ++x, v += s) {
                        const uint32_t k = uint32_t(std::max(v, 0)) >> 16;
                        const uint32_t add = (((crb * k) >> 8) & 0x00FF00FFu) | ((cga * k) & 0xFF00FF00u);
                        out[x] = AddSat(out[x], add & ~alphaMask);
                    }
                } else if (s == 0) {
                    // The same strength along the row: a loop the compiler can vectorise.
                    const uint32_t k = uint32_t(std::max(v, 0)) >> 16;
                    // A strength of 0 would leave the colours unchanged, so the row is skipped.
                    if (k == 0) continue;
                    const uint32_t rb = crb * k, ga = cga * k;
                    for (int x = 0; x < w; ++x) out[x] = Over(out[x], k, rb, ga) | alphaMask;
                } else {
                    // Only whole groups are done: of 21 pixels the wide version does 16 and the
                    // narrow one 20.
                    const int done = SoftwareBlit::wideSteps() ? ShadeStepsWide(out, w, v, s, crb, cga, alphaMask)
                                                               : ShadeStepsNarrow(out, w, v, s, crb, cga, alphaMask);
                    // The vector version worked on its own copy of v, so the strength is moved on
                    // here before the scalar loop finishes the row with the same arithmetic.
                    v += s * done;
                    for (int x = done; x < w; ++x, v += s) {
                        const uint32_t k = uint32_t(std::max(v, 0)) >> 16;
                        out[x] = Over(out[x], k, crb * k, cga * k) | alphaMask;
                    }
                }
            }
        }
    }
}

// The image's colours are taken as not premultiplied, since the blend multiplies them by their
// alpha here.
void SoftwareFrame::Composite(SDL_Surface* surface, const CpuRaster& image, SDL_Rect src, int dx, int dy, uint8_t alpha) {
    if (!Usable(surface) || alpha == 0) return;
    const Pixels px = Open(surface);
    const uint32_t alphaMask = surface->format->Amask;
    const bool argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->format->format == SDL_PIXELFORMAT_RGB888;
    // Clip the source so that it lands inside the picture and inside the image.
    if (src.x < 0) { dx -= src.x; src.w += src.x; src.x = 0; }
    // Cutting the source's start moves the destination by the same amount: y = −5, height 20 and
    // dy = 10 become y = 0, height 15 and dy = 15.
    if (src.y < 0) { dy -= src.y; src.h += src.y; src.y = 0; }
    src.w = std::min(src.w, image.width - src.x);
    src.h = std::min(src.h, image.height - src.y);
    // Here the start is cut from the other side. The source's end stays where it was, so the
    // earlier limit to the image still holds.
    if (dx < 0) { src.x -= dx; src.w += dx; dx = 0; }
    if (dy < 0) { src.y -= dy; src.h += dy; dy = 0; }
    src.w = std::min(src.w, px.width - dx);
    src.h = std::min(src.h, px.height - dy);
    if (src.w <= 0 || src.h <= 0) return;
    const uint32_t global = Factor(alpha);
    if (argb && alpha == 255) {
        // The common case (an opaque overlay on an ARGB picture) in a loop the compiler can
        // vectorise: no global fade, no channel reordering.
        for (int row = src.y; row < src.y + src.h; ++row) {
            // The pointer is shifted so that the same x, counted in image columns, indexes both
            // `in` and `out`.
            uint32_t* out = px.Row(dy + row - src.y) + (dx - src.x);
            const uint32_t* in = image.pixels.data() + size_t(row) * size_t(image.width);
            // Spans of all rows lie in one list; a row's own end where the next row's begin, so
            // rowFirstSpan needs an entry past the last row.
            for (int i = image.rowFirstSpan[size_t(row)]; i < image.rowFirstSpan[size_t(row) + 1]; ++i) {
                const CpuRaster::Span& span = image.spans[size_t(i)];
                // A span wholly outside the clipped columns ends up with b >= e, and its loop does
                // not run.
                const int b = std::max(span.begin, src.x), e = std::min(span.end, src.x + src.w);
                for (int x = b; x < e; ++x) {
                    const uint32_t c = in[x] & 0x00FFFFFFu, a = Factor(int(in[x] >> 24));
                    out[x] = Over(out[x], a, (c & 0x00FF00FFu) * a, ((c >> 8) & 0x00FF00FFu) * a) | alphaMask;
                }
            }
        }
        return;
    }
    for (int row = src.y; row < src.y + src.h; ++row) {
        uint32_t* out = px.Row(dy + row - src.y) + (dx - src.x);
        const uint32_t* in = image.pixels.data() + size_t(row) * size_t(image.width);
        for (int i = image.rowFirstSpan[size_t(row)]; i < image.rowFirstSpan[size_t(row) + 1]; ++i) {
            const CpuRaster::Span& span = image.spans[size_t(i)];
            const int b = std::max(span.begin, src.x), e = std::min(span.end, src.x + src.w);
            for (int x = b; x < e; ++x) {
                uint32_t c = in[x];
                // Both factors are 0..256, so their product >> 8 is too: 128 for each gives 129 ×
                // 129 >> 8 = 65.
                const uint32_t a = Factor(int(c >> 24)) * global >> 8;
                if (!argb) {  // the image is ARGB: bring it to the picture's order
                    c = SDL_MapRGB(surface->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c));
                }
                c &= ~alphaMask & 0x00FFFFFFu;
                out[x] = Over(out[x], a, (c & 0x00FF00FFu) * a, ((c >> 8) & 0x00FF00FFu) * a) | alphaMask;
            }
        }
    }
}
