/*
 * Builds the triangles for a picture or a plain rectangle, whole or partly filled. SetSprite drops
 * the old picture and loads the new one through Sprite(), which keeps the result or the failure.
 * Populate fits the layout rectangle to the sprite, gets a raster for the size it covers on the
 * screen, then adds a radial fan, a quad or a rounded fan. PrepareHidden runs the same fitting and
 * raster steps ahead of time for a graphic not yet shown.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"

void Image::SetSprite(const std::string& path) {
    if (path == spritePath_) return;
    spritePath_ = path;
    sprite_.reset();
    failed_ = false;
    // Read now, while the screen is being built, rather than when it first shows mid-level.
    Sprite();
}

SvgImage* Image::Sprite() {
    if (sprite_ || failed_ || spritePath_.empty()) return sprite_.get();
    Renderer* r = Renderer::Current();
    // Not marked as failed, so a later call tries again once there is a renderer.
    if (!r) return nullptr;
    std::string error;
    sprite_ = r->LoadImage(spritePath_, error);
    if (!sprite_) {
        // Stops a new load and log line at each draw; SetSprite clears it for a different path.
        failed_ = true;
        Log::Error("%s", error.c_str());
    }
    return sprite_.get();
}

Vec2 Image::spriteSize() {
    SvgImage* s = Sprite();
    return s ? s->size() : Vec2{};
}

void Image::SetNativeSize() {
    const Vec2 s = spriteSize();
    if (RectTransform* rt = rectTransform(); rt && s.x > 0) rt->sizeDelta = s;
}

RectTransform::Rect Image::Fitted(RectTransform::Rect r, Vec2 pivot) {
    SvgImage* sprite = Sprite();
    if (sprite && preserveAspect && sprite->size().x > 0 && sprite->size().y > 0) {
        const float aspect = sprite->size().x / sprite->size().y;
        // A square sprite in a 200 x 100 rectangle has 2 > 1, so the width becomes 100 and x moves
        // right by 100 * pivot.x, which keeps the pivot point in place.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * pivot.x, r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * pivot.y, r.height = h;
        }
    }
    return r;
}

Texture* Image::Raster(const RectTransform::Rect& r, const Transform::Affine& toScreen, float factor) {
    SvgImage* sprite = Sprite();
    if (!sprite) return nullptr;
    const Vec2 px0 = toScreen.Apply({r.x, r.y}), px1 = toScreen.Apply({r.xMax(), r.yMax()});
    return sprite->TextureForSize(std::fabs(px1.x - px0.x) * factor, std::fabs(px1.y - px0.y) * factor);
}

void Image::PrepareHidden(const Placement& where) {
    RectTransform* rt = rectTransform();
    if (!rt || !Sprite() || color_.a * tint.a <= 0) return;
    Raster(Fitted(where.rect, rt->pivot), where.toScreen, where.rasterFactor);
}

void Image::Populate(UiMesh& mesh, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const SDL_Color col = VertexColor(alpha);
    if (col.a == 0) return;
    const RectTransform::Rect r = Fitted(rt->rect(), rt->pivot);
    SvgImage* sprite = Sprite();
    if (sprite) mesh.texture = Raster(r, rt->localToScreen(), rasterFactor());
    const float fill = Mathf::Clamp01(fillAmount);
    if (type == Type::Filled && fill <= 0) return;

    // uv is measured against the whole rectangle, so a bar filled to 0.25 from the left shows u
    // from 0 to 0.25 rather than a squeezed picture. v is flipped because local y points up.
    auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, 1.f - (p.y - r.y) / r.height}; };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        const Vec2 c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const Vec2 uv[4] = {uvOf(c[0]), uvOf(c[1]), uvOf(c[2]), uvOf(c[3])};
        mesh.Quad(*rt, c, uv, col);
    };

    if (type == Type::Filled && fill < 1 && fillMethod == FillMethod::Radial360) {
        // A fan from the centre, sweeping from the top.
        const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        const int segments = std::max(2, int(std::ceil(fill * 64)));
        const int base = static_cast<int>(mesh.vertices.size());
        mesh.Vertex(*rt, centre, uvOf(centre), col);
        for (int i = 0; i <= segments; ++i) {
            // Angle 0 is straight up and negative angles turn clockwise: a clockwise quarter ends
            // at -90 degrees, where d is (1, 0), to the right.
            const float a = (fillClockwise ? -1.f : 1.f) * fill * 2 * Mathf::PI * float(i) / float(segments);
            Vec2 d{-std::sin(a), std::cos(a)};
            // Project onto the rectangle's border.
            const float sx = std::fabs(d.x) > 1e-6f ? (r.width * 0.5f) / std::fabs(d.x) : 1e9f;
            const float sy = std::fabs(d.y) > 1e-6f ? (r.height * 0.5f) / std::fabs(d.y) : 1e9f;
            // The nearer of the two sides is where the ray meets the border; 1e9 stands for a side
            // it runs parallel to.
            const Vec2 p = centre + d * std::min(sx, sy);
            mesh.Vertex(*rt, p, uvOf(p), col);
            if (i > 0) mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
        }
        return;
    }
    float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
    if (type == Type::Filled && fill < 1) {
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 0) x1 = x0 + r.width * fill;
            else x0 = x1 - r.width * fill;
        } else {
            if (fillOrigin == 0) y1 = y0 + r.height * fill;
            else y0 = y1 - r.height * fill;
        }
    }
    // Held to half the sides left after filling, so a bar cut to 10 units wide has a radius of 5
    // at most.
    const float radius = std::min({cornerRadius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
    if (sprite || radius <= 0.5f) {
        quad(x0, y0, x1, y1);
        return;
    }
    // A rounded rectangle: a fan around the centre through the corner arcs.
    constexpr int kArc = 8;
    const Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.Vertex(*rt, centre, {0, 0}, col);
    const Vec2 corners[4] = {{x1 - radius, y1 - radius}, {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius}, {x1 - radius, y0 + radius}};
    int n = 0;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= kArc; ++i) {
            const float a = (float(c) + float(i) / kArc) * Mathf::PI * 0.5f;
            mesh.Vertex(*rt, corners[c] + Vec2{std::cos(a), std::sin(a)} * radius, {0, 0}, col);
            ++n;
        }
    // n is 36, four arcs of 9 points; i % n brings the last triangle back to the first rim vertex
    // and closes the outline.
    for (int i = 1; i <= n; ++i) mesh.indices.insert(mesh.indices.end(), {base, base + i, base + (i % n) + 1});
    mesh.convexFan = base == 0 && !mesh.texture;
}
