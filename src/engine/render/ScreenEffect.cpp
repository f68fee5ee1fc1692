#include "engine/render/ScreenEffect.hpp"

#include "engine/render/RenderSystem.hpp"

void ScreenEffectPass::Copy(SDL_Color tint) {
    renderer.DrawImageRect(source_, SDL_FRect{0, 0, size_.x, size_.y}, tint, BlendMode::None);
}

void ScreenEffectPass::DrawWarped(int cols, int rows, const Warp& warp) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    vertices_.clear();
    indices_.clear();
    moved_.clear();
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
            vertices_.push_back(SDL_Vertex{{uv.x * size_.x, uv.y * size_.y}, color, {s.x, s.y}});
            const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
            moved_.push_back(offset.x != 0 || offset.y != 0 || !white);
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
            if (software && !moved_[size_t(i)] && !moved_[size_t(i + 1)] && !moved_[size_t(i + stride)] &&
                !moved_[size_t(i + stride + 1)])
                continue;
            indices_.insert(indices_.end(), {i, i + 1, i + stride + 1, i, i + stride + 1, i + stride});
        }
    }
    if (indices_.empty()) return;
    renderer.DrawGeometry(source_, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()),
                          BlendMode::None);
}

void ScreenEffectPass::Overlay(Texture* texture, SDL_FRect uv, SDL_Color tint, BlendMode blend) {
    renderer.DrawImageRect(texture, SDL_FRect{uv.x * size_.x, uv.y * size_.y, uv.w * size_.x, uv.h * size_.y}, tint, blend);
}

void ScreenEffectPass::Fill(SDL_Color color, BlendMode blend) {
    renderer.FillRect(SDL_FRect{0, 0, size_.x, size_.y}, color, blend);
}

void ScreenEffect::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Instance()) rs->AddEffect(this);
}
void ScreenEffect::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Instance()) rs->RemoveEffect(this);
}
ScreenEffect::~ScreenEffect() {
    if (registered_)
        if (RenderSystem* rs = RenderSystem::Instance()) rs->RemoveEffect(this);
}

float ScreenEffect::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}
Vec3 ScreenEffect::GetVector(const std::string& name, Vec3 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}
SvgImage* ScreenEffect::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}
