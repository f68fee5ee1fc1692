/*
 * Packs small ARGB pictures into shared page textures and takes their places back for reuse. Place
 * tries the existing pages in order and makes a new one only when none has room; it and NewPage
 * both find room through PlaceIn, whose sizes include the gutter. Pixels are put together in
 * scratch_ and then uploaded, so its contents last only until the next upload. A Region refers to
 * its page and shelf by index, which holds because pages and shelves are appended and never
 * removed.
 */
#include "engine/render/TextureAtlas.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.hpp"

namespace {
constexpr int kClearRows = 64;  // rows of a new page made transparent per upload
}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // Without usable limits from the renderer the full page size stays; otherwise a page shrinks
    // to what the renderer can hold.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0) {
        width_ = std::min(kPageWidth, info.max_texture_width);
        height_ = std::min(kPageHeight, info.max_texture_height);
    }
}

// SDL_DestroyRenderer frees a renderer's textures itself, so the atlas has to be destroyed before
// its renderer.
TextureAtlas::~TextureAtlas() {
    for (Page& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

bool TextureAtlas::NewPage() {
    // A page must hold the largest picture with its gutter on both sides: 512 + 2 * 2 = 516 pixels
    // each way.
    if (!renderer_ || int(pages_.size()) >= kMaxPages || std::min(width_, height_) < kMaxSide + 2 * kGutter) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!t) {
        Log::Warning("cannot make a %dx%d atlas page (%s): pictures get textures of their own", width_, height_, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A new static texture has undefined contents, so it is cleared in strips: 2048 x 64 pixels
    // take 512 KB of scratch, where the whole page would take 16 MB.
    scratch_.assign(size_t(width_) * kClearRows, 0u);
    for (int y = 0; y < height_; y += kClearRows) {
        const SDL_Rect rows{0, y, width_, std::min(kClearRows, height_ - y)};
        SDL_UpdateTexture(t, &rows, scratch_.data(), width_ * 4);
    }
    Page page;
    page.texture = t;
    pages_.push_back(std::move(page));
    // The white square every untextured shape samples.
    const int index = int(pages_.size()) - 1;
    int shelf = -1;
    SDL_Point at{};
    const int padded = kWhiteSide + 2 * kGutter;
    // The page is still empty, so this opens its first shelf at (0, 0). White counts on that
    // position.
    if (PlaceIn(index, padded, padded, shelf, at)) {
        scratch_.assign(size_t(padded) * padded, 0u);
        for (int y = kGutter; y < kGutter + kWhiteSide; ++y)
            std::fill_n(scratch_.begin() + ptrdiff_t(y * padded + kGutter), kWhiteSide, 0xFFFFFFFFu);
        const SDL_Rect r{at.x, at.y, padded, padded};
        SDL_UpdateTexture(t, &r, scratch_.data(), padded * 4);
    }
    return true;
}

bool TextureAtlas::PlaceIn(int pageIndex, int w, int h, int& shelfIndex, SDL_Point& at) {
    Page& page = pages_[size_t(pageIndex)];
    // A shelf of about this height: a given-back place first, then its unused end.
    for (size_t s = 0; s < page.shelves.size(); ++s) {
        Shelf& shelf = page.shelves[s];
        // The height limit keeps low pictures from wasting tall shelves: a 20 pixel request takes
        // shelves 20 to 34 pixels high.
        if (shelf.height < h || shelf.height > h + h / 2 + 4) continue;
        for (size_t f = 0; f < shelf.free.size(); ++f) {
            Span& span = shelf.free[f];
            if (span.width < w) continue;
            at = {span.x, shelf.y};
            // The picture takes the left part of the span and the rest stays free; a span used up
            // completely is removed.
            span.x += w;
            span.width -= w;
            if (span.width == 0) shelf.free.erase(shelf.free.begin() + ptrdiff_t(f));
            shelfIndex = int(s);
            return true;
        }
        if (shelf.end + w <= width_) {
            at = {shelf.end, shelf.y};
            shelf.end += w;
            shelfIndex = int(s);
            return true;
        }
    }
    // No shelf suits, so a new one of exactly this height opens at the bottom, if the page has the
    // rows left.
    if (page.bottom + h > height_ || w > width_) return false;
    page.shelves.push_back(Shelf{page.bottom, h, w, {}});
    at = {0, page.bottom};
    page.bottom += h;
    shelfIndex = int(page.shelves.size()) - 1;
    return true;
}

bool TextureAtlas::Place(const SDL_Surface* argb, Region& out) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || argb->w > kMaxSide || argb->h > kMaxSide ||
        argb->w <= 0 || argb->h <= 0)
        return false;
    const int w = argb->w + 2 * kGutter, h = argb->h + 2 * kGutter;
    int shelf = -1;
    SDL_Point at{};
    int index = -1;
    for (size_t p = 0; p < pages_.size() && index < 0; ++p)
        if (PlaceIn(int(p), w, h, shelf, at)) index = int(p);
    if (index < 0) {
        if (!NewPage() || !PlaceIn(int(pages_.size()) - 1, w, h, shelf, at)) return false;
        index = int(pages_.size()) - 1;
    }
    // The picture inside its transparent gutter, replacing whatever was there before.
    scratch_.assign(size_t(w) * size_t(h), 0u);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found through pitch, since a surface may pad them beyond w * 4 bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        std::memcpy(scratch_.data() + size_t(y + kGutter) * size_t(w) + kGutter, row, size_t(argb->w) * 4);
    }
    Page& page = pages_[size_t(index)];
    const SDL_Rect padded{at.x, at.y, w, h};
    SDL_UpdateTexture(page.texture, &padded, scratch_.data(), w * 4);
    ++page.live;
    out.page = page.texture;
    out.pageIndex = index;
    out.shelf = shelf;
    // The rectangle leaves out the gutter; Free adds it again to recover the whole place.
    out.rect = SDL_Rect{at.x + kGutter, at.y + kGutter, argb->w, argb->h};
    return true;
}

// Gives the place back without touching its pixels, which the next Place there overwrites. Each
// region may be freed only once, or the same place would be handed out twice.
void TextureAtlas::Free(const Region& region) {
    if (region.pageIndex < 0 || size_t(region.pageIndex) >= pages_.size()) return;
    Page& page = pages_[size_t(region.pageIndex)];
    if (region.shelf < 0 || size_t(region.shelf) >= page.shelves.size()) return;
    Shelf& shelf = page.shelves[size_t(region.shelf)];
    const Span span{region.rect.x - kGutter, region.rect.w + 2 * kGutter};
    if (span.x + span.width == shelf.end) shelf.end = span.x;  // the last one: the shelf's end moves back
    else shelf.free.push_back(span);
    --page.live;
}

SDL_Texture* TextureAtlas::White(SDL_FPoint& uv) {
    // The first page is made on demand, so shapes can be drawn before any picture is placed.
    if (pages_.empty() && !NewPage()) return nullptr;
    // The first place of the first page: see NewPage.
    uv = SDL_FPoint{(float(kGutter) + kWhiteSide * 0.5f) / float(width_), (float(kGutter) + kWhiteSide * 0.5f) / float(height_)};
    return pages_[0].texture;
}
