/*
 * Turns outlines and images into triangles or blits for the renderer. Triangulate rejects crossing
 * outlines through SelfCrossing, takes the winding from SignedArea and clips corners until one
 * triangle is left, while Stroke widens a line into a strip of quads. DrawImage gets its texture
 * from PrepareImage, which picks the raster scale, and then maps the rectangle's corners to
 * pixels. Triangulate and Stroke append to the caller's vectors and leave what is already there.
 */
#include "engine/render/Geometry.hpp"

#include <cmath>

#include "engine/render/Renderable.hpp"

namespace Geometry {

// Shoelace sum over the edges, the last point joining back to the first. The unit square taken
// counter-clockwise sums to 0 + 1 + 1 + 0 = 2, so its area is 1; an empty outline gives 0.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

namespace {
// Expects a, b, c counter-clockwise. Points on an edge or a corner count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}
}  // namespace

// Tests each pair of edges that are not neighbours, so the cost grows with the square of the point
// count. Only proper crossings count: the ends of each edge must lie strictly on opposite sides of
// the other, so outlines that merely touch themselves pass.
bool SelfCrossing(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    auto crosses = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        const float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
        const float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    };
    // Edge i runs from point i to i + 1. Starting j at i + 2 skips the next edge, which shares a
    // point with this one.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (crosses(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool Triangulate(const std::vector<Vec2>& polygon, std::vector<int>& out) {
    const int n = int(polygon.size());
    if (n < 3 || SelfCrossing(polygon)) return false;
    std::vector<int> idx(static_cast<size_t>(n));
    const bool ccw = SignedArea(polygon) > 0;
    // The list is put in counter-clockwise order whatever the input winding, because the corner
    // test and InTriangle below rely on it.
    for (int i = 0; i < n; ++i) idx[size_t(i)] = ccw ? i : n - 1 - i;
    int guard = 0;
    while (idx.size() > 3) {
        const int m = int(idx.size());
        bool cut = false;
        for (int i = 0; i < m; ++i) {
            const int ia = idx[size_t((i + m - 1) % m)], ib = idx[size_t(i)], ic = idx[size_t((i + 1) % m)];
            const Vec2 a = polygon[size_t(ia)], b = polygon[size_t(ib)], c = polygon[size_t(ic)];
            if (Vec2::Cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (int k = 0; k < m && empty; ++k) {
                const int j = idx[size_t(k)];
                // The ear's own corners would count as inside it.
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(polygon[size_t(j)], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Corner b is now covered by its triangle; a and c become neighbours and the search
            // starts over on the smaller outline.
            idx.erase(idx.begin() + i);
            cut = true;
            break;
        }
        if (!cut) {
            // Flat runs of points: drop one collinear corner and go on; otherwise give up.
            bool dropped = false;
            for (int i = 0; i < m; ++i) {
                const Vec2 a = polygon[size_t(idx[size_t((i + m - 1) % m)])], b = polygon[size_t(idx[size_t(i)])],
                           c = polygon[size_t(idx[size_t((i + 1) % m)])];
                if (std::fabs(Vec2::Cross(b - a, c - b)) <= 1e-9f) {
                    idx.erase(idx.begin() + i);
                    dropped = true;
                    break;
                }
            }
            if (!dropped || ++guard > n) return false;
        }
    }
    out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return true;
}

void Stroke(const std::vector<Vec2>& pts, bool closed, float width, SDL_Color color, std::vector<SDL_Vertex>& vertices,
            std::vector<int>& indices) {
    const int n = int(pts.size());
    if (n < 2 || width <= 0) return;
    const float half = width * 0.5f;
    constexpr float kMiterLimit = 3.f;
    // A closed line visits its first point twice, so the last pair of vertices lands on the first
    // and the strip needs no special closing quad.
    const int count = closed ? n + 1 : n;
    // The buffers may already hold other strokes, so the indices count from here.
    const int base = int(vertices.size());
    for (int k = 0; k < count; ++k) {
        const int i = k % n;
        const Vec2 p = pts[size_t(i)];
        Vec2 dirIn{}, dirOut{};
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i < n - 1;
        if (hasPrev) dirIn = (p - pts[size_t((i + n - 1) % n)]).Normalized();
        if (hasNext) dirOut = (pts[size_t((i + 1) % n)] - p).Normalized();
        // An open end has one direction only; copying it makes the end square to the line.
        if (!hasPrev) dirIn = dirOut;
        if (!hasNext) dirOut = dirIn;
        const Vec2 nIn{-dirIn.y, dirIn.x}, nOut{-dirOut.y, dirOut.x};
        Vec2 miter = (nIn + nOut).Normalized();
        if (miter.SqrLength() < 1e-6f) miter = nOut;
        // The offset grows with the turn so that both edges keep their distance from the line: at
        // a right angle the dot product is 0.707 and the length 1.41 times half.
        float len = half / std::max(Vec2::Dot(miter, nOut), 1e-3f);
        // Sharp turns would throw the corner far out, so it stops at three half widths.
        len = std::min(len, half * kMiterLimit);
        const Vec2 o = miter * len;
        vertices.push_back(SDL_Vertex{{p.x + o.x, p.y + o.y}, color, {0, 0}});
        vertices.push_back(SDL_Vertex{{p.x - o.x, p.y - o.y}, color, {0, 0}});
    }
    for (int k = 0; k + 1 < count; ++k) {
        const int a = base + 2 * k;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

// Lengths of the two mapped unit axes, so rotation does not change the result: a = 3, c = 4 gives
// 5 for the first.
float MaxScale(const Transform::Affine& m) {
    return std::max(std::sqrt(m.a * m.a + m.c * m.c), std::sqrt(m.b * m.b + m.d * m.d));
}

Texture* PrepareImage(const WorldView& view, SvgImage* image, const Transform::Affine& m, Vec2 lo, Vec2 hi,
                      float rasterFactor) {
    if (!image || !view.renderer) return nullptr;
    // Pixels per SVG unit on screen: the quad's on-screen size over the image's natural size.
    const float sx = std::sqrt(m.a * m.a + m.c * m.c) * std::fabs(hi.x - lo.x) * view.ppu / image->size().x;
    const float sy = std::sqrt(m.b * m.b + m.d * m.d) * std::fabs(hi.y - lo.y) * view.ppu / image->size().y;
    // One scale serves both axes, and the larger is taken so that a stretched axis is not short of
    // pixels.
    return image->TextureForScale(std::max(sx, sy) * rasterFactor);
}

void DrawImage(const WorldView& view, SvgImage* image, const Transform::Affine& m, Vec2 lo, Vec2 hi, SDL_Color tint,
               BlendMode blend, float rasterFactor) {
    Texture* tex = PrepareImage(view, image, m, lo, hi, rasterFactor);
    if (!tex) return;
    // Corners run top left, top right, bottom right, bottom left of the image.
    const Vec2 c[4] = {view.ToPixel(m.Apply({lo.x, hi.y})), view.ToPixel(m.Apply({hi.x, hi.y})),
                       view.ToPixel(m.Apply({hi.x, lo.y})), view.ToPixel(m.Apply({lo.x, lo.y}))};
    // An upside-down, rotated or zero-width image fails this test and is drawn as two triangles.
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && c[0].y < c[2].y && c[0].x != c[2].x) {
        // Unrotated, mirrored or not: a blit.
        const bool mirrored = c[0].x > c[2].x;
        const float left = mirrored ? c[2].x : c[0].x, width = std::fabs(c[2].x - c[0].x);
        view.renderer->DrawImageRect(tex, SDL_FRect{left, c[0].y, width, c[2].y - c[0].y}, tint, blend, nullptr, mirrored);
        return;
    }
    // Flips come in as lo > hi: the texture coordinates follow the corners.
    const SDL_Vertex v[4] = {
        {{c[0].x, c[0].y}, tint, {0, 0}},
        {{c[1].x, c[1].y}, tint, {1, 0}},
        {{c[2].x, c[2].y}, tint, {1, 1}},
        {{c[3].x, c[3].y}, tint, {0, 1}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    view.renderer->DrawGeometry(tex, v, 4, kQuad, 6, blend);
}

}  // namespace Geometry
