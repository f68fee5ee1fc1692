#include "engine/text/Font.hpp"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.hpp"

Font::Font(TTF_Font* font, int size) : font_(font), size_(size) {
    ascent_ = float(TTF_FontAscent(font));
    descent_ = float(TTF_FontDescent(font));
    lineHeight_ = float(TTF_FontLineSkip(font));
    atlas_ = SDL_CreateRGBSurfaceWithFormat(0, atlasSize_, atlasSize_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (atlas_) {
        SDL_FillRect(atlas_, nullptr, SDL_MapRGBA(atlas_->format, 255, 255, 255, 0));
        SDL_SetSurfaceBlendMode(atlas_, SDL_BLENDMODE_NONE);
    }
}

Font::~Font() {
    if (atlas_) SDL_FreeSurface(atlas_);
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

bool Font::HasGlyph(char32_t c) { return GetGlyph(c).present; }

bool Font::Grow() {
    if (atlasSize_ >= kMaxAtlas) return false;
    SDL_Surface* bigger = SDL_CreateRGBSurfaceWithFormat(0, atlasSize_ * 2, atlasSize_ * 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!bigger) return false;
    SDL_FillRect(bigger, nullptr, SDL_MapRGBA(bigger->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(bigger, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(atlas_, nullptr, bigger, nullptr);
    SDL_FreeSurface(atlas_);
    atlas_ = bigger;
    // Glyphs keep their pixel places; the shelves continue below the old ones and to the right.
    atlasSize_ *= 2;
    ++generation_;
    dirty_ = true;
    return true;
}

bool Font::Place(int w, int h, int& x, int& y) {
    constexpr int kPad = 1;
    for (;;) {
        if (shelfX_ + w + kPad > atlasSize_) {
            shelfX_ = kPad;
            shelfY_ += shelfH_ + kPad;
            shelfH_ = 0;
        }
        if (shelfY_ + h + kPad <= atlasSize_) break;
        if (!Grow()) return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (c <= 0xFFFF && TTF_GlyphIsProvided(font_, Uint16(c))) {
        g.present = true;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics(font_, Uint16(c), &minx, &maxx, &miny, &maxy, &adv);
        g.advance = float(adv);
        if (c != U' ' && atlas_) {
            if (SDL_Surface* s = TTF_RenderGlyph_Blended(font_, Uint16(c), SDL_Color{255, 255, 255, 255})) {
                int x = 0, y = 0;
                if (Place(s->w, s->h, x, y)) {
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    SDL_Rect dst{x, y, s->w, s->h};
                    SDL_BlitSurface(s, nullptr, atlas_, &dst);
                    // The rendered glyph spans the font's whole line box, its origin at the
                    // top-left of that box: place it relative to the baseline.
                    g.x0 = 0;
                    g.y0 = -ascent_;
                    g.x1 = float(s->w);
                    g.y1 = float(s->h) - ascent_;
                    g.ax = x, g.ay = y, g.aw = s->w, g.ah = s->h;
                    dirty_ = true;
                } else {
                    Log::Warning("Glyph atlas full at %d px; U+%04X not drawn", size_, unsigned(c));
                }
                SDL_FreeSurface(s);
            }
        }
    }
    return glyphs_.emplace(c, g).first->second;
}

Texture* Font::AtlasTexture() {
    Renderer* r = Renderer::Current();
    if (!r || !atlas_) return nullptr;
    if (dirty_ || !texture_ || textureOwner_ != r || !texture_->sdl()) {
        // The pending batch may still draw from the old atlas: send it before that texture goes.
        if (texture_) r->Flush();
        texture_ = r->CreateTexture(atlas_);
        textureOwner_ = r;
        dirty_ = false;
    }
    return texture_.get();
}
