/*
 * Turns local shapes into window-pixel triangles, and gives graphics their hit test, final colour
 * and colour tweens. Vertices pass through the RectTransform's last layout, so layout has to run
 * before a mesh is filled. Quad also notes when the mesh is one upright rectangle, which allows a
 * plain blit in place of triangles.
 */
#include "engine/ui/Graphic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/RectTransform.hpp"

void UiMesh::Vertex(const RectTransform& rt, Vec2 local, Vec2 uv, SDL_Color color) {
    const Vec2 p = rt.LocalToScreen(local);
    vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{uv.x, uv.y}});
}

void UiMesh::Quad(const RectTransform& rt, const Vec2 corners[4], const Vec2 uvs[4], SDL_Color color) {
    // SDL's software renderer maps textures wrongly across very large triangles (a window-wide
    // panel shows a seam), so a large textured quad is drawn as a grid of smaller ones.
    const Vec2 p0 = rt.LocalToScreen(corners[0]), p1 = rt.LocalToScreen(corners[1]), p3 = rt.LocalToScreen(corners[3]);
    const Vec2 p2 = rt.LocalToScreen(corners[2]);
    constexpr float eps = 0.01f;
    // Counting first means that a second quad in the same mesh turns rect off again. Window y
    // grows downwards, so in an upright quad the lower-left corner p0 has the larger y; the uv
    // tests rule out mirrored pictures.
    rect = ++quads == 1 && std::fabs(p0.y - p1.y) < eps && std::fabs(p1.x - p2.x) < eps && std::fabs(p2.y - p3.y) < eps &&
           std::fabs(p3.x - p0.x) < eps && p1.x > p0.x && p0.y > p3.y && uvs[1].x > uvs[0].x && uvs[0].y > uvs[3].y &&
           uvs[0].x == uvs[3].x && uvs[1].x == uvs[2].x && uvs[0].y == uvs[1].y && uvs[2].y == uvs[3].y;
    if (rect) {
        rectDst = {p0.x, p3.y, p1.x - p0.x, p0.y - p3.y};
        rectUv = {uvs[3].x, uvs[3].y, uvs[1].x - uvs[0].x, uvs[0].y - uvs[3].y};
        rectColor = color;
    }
    const float across = std::max(std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y));
    const float up = std::max(std::fabs(p3.x - p0.x), std::fabs(p3.y - p0.y));
    // A side of 600 pixels gives ceil(600 / 256) = 3 cells. Untextured quads have no texture seam
    // to avoid and stay one cell.
    const int nx = texture ? std::clamp(int(std::ceil(across / kMaxCellPixels)), 1, 16) : 1;
    const int ny = texture ? std::clamp(int(std::ceil(up / kMaxCellPixels)), 1, 16) : 1;
    const int base = static_cast<int>(vertices.size());
    auto lerp = [](Vec2 a, Vec2 b, float t) { return Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    for (int j = 0; j <= ny; ++j) {
        const float v = float(j) / float(ny);
        const Vec2 cl = lerp(corners[0], corners[3], v), cr = lerp(corners[1], corners[2], v);
        const Vec2 ul = lerp(uvs[0], uvs[3], v), ur = lerp(uvs[1], uvs[2], v);
        for (int i = 0; i <= nx; ++i) {
            const float u = float(i) / float(nx);
            Vertex(rt, lerp(cl, cr, u), lerp(ul, ur, u), color);
        }
    }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // Each row holds nx + 1 vertices: with nx = 3 and base = 0 the first cell has a 0, b
            // 1, c 5 and d 4. base skips what the mesh already held.
            const int a = base + j * (nx + 1) + i, b = a + 1, c = a + nx + 2, d = a + nx + 1;
            for (int k : {a, b, c, a, c, d}) indices.push_back(k);
        }
}

void Graphic::Awake() {
    // rectTransform() and the hit test count on this component being there.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponentCached<RectTransform>(); }

bool Graphic::HitTest(Vec2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

SDL_Color Graphic::VertexColor(float alpha) const {
    Color c = color_ * tint;
    c.a *= alpha;
    return ToSdlColor(c);
}

TweenHandle Graphic::DoFade(float endAlpha, float duration) {
    // The callbacks hold a Ref and test it, so a step that runs after the graphic is gone does not
    // touch it.
    Ref<Graphic> self(this);
    return Tween::Fade([self] { return self ? self->color() : Color{}; },
                       [self](Color c) {
                           if (self) self->SetColor(c);
                       },
                       endAlpha, duration)
        .SetTarget(this);
}

TweenHandle Graphic::DoColor(Color end, float duration) {
    Ref<Graphic> self(this);
    return Tween::To([self] { return self ? self->color() : Color{}; },
                     [self](Color c) {
                         if (self) self->SetColor(c);
                     },
                     end, duration)
        .SetTarget(this);
}
