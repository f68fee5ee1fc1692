#include "engine/ui/TextRaster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/Graphic.hpp"

namespace {
// Positions may drift by this much (pixels) between frames relative to the first corner and
// still be the same picture.
constexpr float kSameShape = 0.01f;
// Pictures are allocated in steps of this many pixels so that small changes reuse them.
constexpr int kSizeStep = 32;
// A first picture is made up to this many times as wide as its text (and no wider than the
// label's box or kMaxRoom pixels), for text that grows.
constexpr int kGrowRoom = 4;
constexpr int kMaxRoom = 512;

bool AxisAlignedQuads(const UiMesh& mesh) {
    if (mesh.vertices.empty() || mesh.vertices.size() % 4 != 0 || mesh.indices.size() != mesh.vertices.size() / 4 * 6)
        return false;
    for (size_t q = 0; q < mesh.vertices.size(); q += 4) {
        const SDL_Vertex* v = &mesh.vertices[q];  // lower-left, lower-right, upper-left, upper-right
        if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
            v[0].position.x != v[2].position.x || v[1].position.x != v[3].position.x)
            return false;
    }
    return true;
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

TextRaster::~TextRaster() {
    if (surface_) SDL_FreeSurface(surface_);
}

bool TextRaster::SameAsKept(const UiMesh& mesh) const {
    if (mesh.vertices.size() != kept_.size()) return false;
    const SDL_FPoint o = mesh.vertices[0].position, ko = kept_[0].position;
    for (size_t i = 0; i < kept_.size(); ++i) {
        const SDL_Vertex &a = mesh.vertices[i], &b = kept_[i];
        if (!SameColor(a.color, b.color) || a.tex_coord.x != b.tex_coord.x || a.tex_coord.y != b.tex_coord.y) return false;
        if (std::fabs((a.position.x - o.x) - (b.position.x - ko.x)) > kSameShape ||
            std::fabs((a.position.y - o.y) - (b.position.y - ko.y)) > kSameShape)
            return false;
    }
    return true;
}

void TextRaster::Keep(const UiMesh& mesh) {
    // Room for a label that changes (a counter gaining a digit) to keep its quads in place.
    constexpr size_t kReservedVertices = 4 * 64;
    if (kept_.capacity() < kReservedVertices) kept_.reserve(std::max(kReservedVertices, mesh.vertices.size() * 2));
    kept_.assign(mesh.vertices.begin(), mesh.vertices.end());
    valid_ = false;
}

bool TextRaster::Draw(Renderer& renderer, const UiMesh& mesh, const SDL_Surface* atlas, int roomWidth) {
    if (!atlas || atlas->format->BytesPerPixel != 4 || !AxisAlignedQuads(mesh)) return false;
    if (!SameAsKept(mesh)) {
        Keep(mesh);
        return false;  // changing: drawn as triangles until it holds still
    }
    if (!valid_ && !Compose(renderer, atlas, roomWidth)) return false;
    const SDL_FPoint o = mesh.vertices[0].position, ko = kept_[0].position;
    const SDL_FRect dst{float(origin_.x) + std::round(o.x - ko.x), float(origin_.y) + std::round(o.y - ko.y),
                        float(size_.x), float(size_.y)};
    const SDL_FRect uv{0, 0, float(size_.x) / float(texture_->width()), float(size_.y) / float(texture_->height())};
    renderer.DrawImageRect(texture_.get(), dst, SDL_Color{255, 255, 255, 255}, BlendMode::Alpha, &uv);
    return true;
}

bool TextRaster::Compose(Renderer& renderer, const SDL_Surface* atlas, int roomWidth) {
    float x0 = kept_[0].position.x, y0 = kept_[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : kept_) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    const int left = int(std::floor(x0)), top = int(std::floor(y0));
    const int w = int(std::ceil(x1)) - left, h = int(std::ceil(y1)) - top;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    if (!surface_ || surface_->w < w || surface_->h < h || !texture_ || !texture_->sdl()) {
        if (surface_) SDL_FreeSurface(surface_);
        const int wide = std::max(w, std::min({roomWidth, kGrowRoom * w, kMaxRoom}));
        const int cw = (wide + kSizeStep - 1) / kSizeStep * kSizeStep, ch = (h + kSizeStep - 1) / kSizeStep * kSizeStep;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) return false;
        std::memset(surface_->pixels, 0, size_t(surface_->pitch) * size_t(ch));
        texture_ = renderer.CreateTexture(surface_);
        if (!texture_) return false;
    }
    auto* px = static_cast<Uint32*>(surface_->pixels);
    const int stride = surface_->pitch / 4;
    for (int y = 0; y < h; ++y) std::memset(px + y * stride, 0, size_t(w) * 4);

    // Each quad over what is there, in drawing order (outline copies first, then the letters):
    // the picture blitted over the frame is then what the quads drawn one by one would give.
    const auto* apx = static_cast<const Uint8*>(atlas->pixels);
    const SDL_PixelFormat* af = atlas->format;
    for (size_t q = 0; q < kept_.size(); q += 4) {
        const SDL_Vertex* v = &kept_[q];
        const float qx0 = std::min(v[0].position.x, v[1].position.x), qx1 = std::max(v[0].position.x, v[1].position.x);
        const float qy0 = std::min(v[0].position.y, v[2].position.y), qy1 = std::max(v[0].position.y, v[2].position.y);
        const float dx = v[1].position.x - v[0].position.x, dy = v[2].position.y - v[0].position.y;
        if (qx1 - qx0 <= 0 || qy1 - qy0 <= 0) continue;
        const SDL_Color c = v[0].color;
        const float ca = float(c.a) / 255.f;
        // Pixels whose centres fall inside the quad.
        const int px0 = int(std::ceil(qx0 - 0.5f)), px1 = int(std::ceil(qx1 - 0.5f));
        const int py0 = int(std::ceil(qy0 - 0.5f)), py1 = int(std::ceil(qy1 - 0.5f));
        for (int py = py0; py < py1; ++py) {
            const float t = (float(py) + 0.5f - v[0].position.y) / dy;
            const float tv = v[0].tex_coord.y + t * (v[2].tex_coord.y - v[0].tex_coord.y);
            const int ay = std::clamp(int(tv * float(atlas->h)), 0, atlas->h - 1);
            const auto* arow = reinterpret_cast<const Uint32*>(apx + ay * atlas->pitch);
            Uint32* row = px + (py - top) * stride;
            for (int xx = px0; xx < px1; ++xx) {
                const float s = (float(xx) + 0.5f - v[0].position.x) / dx;
                const float tu = v[0].tex_coord.x + s * (v[1].tex_coord.x - v[0].tex_coord.x);
                const int ax = std::clamp(int(tu * float(atlas->w)), 0, atlas->w - 1);
                const float a = float((arow[ax] & af->Amask) >> af->Ashift) / 255.f * ca;
                if (a <= 0) continue;
                Uint32& d = row[xx - left];
                const float da = float(d >> 24) / 255.f;
                const float oa = a + da * (1 - a);
                auto mix = [&](Uint8 src, int shift) {
                    const float dc = float((d >> shift) & 0xFF);
                    return Uint32(std::lround((float(src) * a + dc * da * (1 - a)) / oa)) & 0xFF;
                };
                d = (Uint32(std::lround(oa * 255.f)) << 24) | (mix(c.r, 16) << 16) | (mix(c.g, 8) << 8) | mix(c.b, 0);
            }
        }
    }
    renderer.UpdateTexture(texture_.get(), surface_, SDL_Rect{0, 0, w, h});
    origin_ = {left, top};
    size_ = {w, h};
    valid_ = true;
    return true;
}
