/*
 * Serves one FreeType face at one size: line metrics, cached advances for HarfBuzz, and glyph
 * bitmaps packed into an atlas that grows on demand. GetGlyphByIndex renders a glyph on first
 * request, gets its spot from Place, which may call Grow, and marks the atlas dirty; AtlasTexture
 * later brings the texture up to date. Fetch the glyphs of a text before taking the texture, or
 * new ones will be missing from it.
 */
#include "engine/text/Font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <algorithm>

#include "engine/core/Log.hpp"

namespace {
// 26.6 fixed point to whole pixels, rounded up (FreeType's own rounding of the font's lines).
int Ceil26(FT_Pos v) { return int((v + 63) >> 6); }
}  // namespace

// Takes over the face, which the destructor releases. Its size must already be set, because the
// scaled metrics are read here.
Font::Font(FT_Face face, int size) : face_(face), size_(size) {
    const FT_Fixed yScale = face->size->metrics.y_scale;
    ascent_ = float(Ceil26(FT_MulFix(face->ascender, yScale)));
    // Descenders are normally negative, so rounding up moves them towards the baseline: -300 gives
    // (-300 + 63) >> 6 = -4, the exact value being -4.69.
    descent_ = float(Ceil26(FT_MulFix(face->descender, yScale)));
    lineHeight_ = float(Ceil26(FT_MulFix(face->height, yScale)));
    ftFont_ = hb_ft_font_create_referenced(face);
    // Shape with the hinted advances the glyphs are rasterised with, so runs sit on whole pixels.
    hb_ft_font_set_load_flags(ftFont_, FT_LOAD_DEFAULT);
    // One immutable table shared by all fonts; the font concerned arrives through the data pointer
    // set below.
    static hb_font_funcs_t* const funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(f, &Font::CachedAdvance, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    // -1 marks an advance not asked for yet.
    advances_.assign(size_t(face->num_glyphs > 0 ? face->num_glyphs : 0), -1);
    // The sub-font overrides only the horizontal advance; other queries fall through to ftFont_.
    // It holds a pointer to this object, so the Font must not change address while hbFont_ is in
    // use.
    hbFont_ = hb_font_create_sub_font(ftFont_);
    hb_font_set_funcs(hbFont_, funcs, this, nullptr);
    atlas_ = SDL_CreateRGBSurfaceWithFormat(0, atlasSize_, atlasSize_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (atlas_) {
        SDL_FillRect(atlas_, nullptr, SDL_MapRGBA(atlas_->format, 255, 255, 255, 0));
        SDL_SetSurfaceBlendMode(atlas_, SDL_BLENDMODE_NONE);
    }
}

Font::~Font() {
    if (atlas_) SDL_FreeSurface(atlas_);
    // Child font, then parent, then face. The parent holds its own reference to the face, so
    // FT_Done_Face gives up the one passed to the constructor.
    if (hbFont_) hb_font_destroy(hbFont_);
    if (ftFont_) hb_font_destroy(ftFont_);
    if (face_) FT_Done_Face(face_);
}

int32_t Font::CachedAdvance(hb_font_t* font, void* self, uint32_t glyph, void*) {
    auto& advances = static_cast<Font*>(self)->advances_;
    if (glyph >= advances.size()) return hb_font_get_glyph_h_advance(hb_font_get_parent(font), glyph);
    int32_t& a = advances[glyph];
    // Asks the parent, as asking this font would call back into here. A truly negative advance is
    // simply fetched again each time.
    if (a < 0) a = hb_font_get_glyph_h_advance(hb_font_get_parent(font), glyph);
    return a;
}

uint32_t Font::GlyphIndex(char32_t c) const { return FT_Get_Char_Index(face_, FT_ULong(c)); }

bool Font::Grow() {
    if (atlasSize_ >= kMaxAtlas) return false;
    SDL_Surface* bigger = SDL_CreateRGBSurfaceWithFormat(0, atlasSize_ * 2, atlasSize_ * 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // The old atlas is still whole here, so failure loses no glyph.
    if (!bigger) return false;
    SDL_FillRect(bigger, nullptr, SDL_MapRGBA(bigger->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(bigger, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(atlas_, nullptr, bigger, nullptr);
    SDL_FreeSurface(atlas_);
    atlas_ = bigger;
    // Glyphs keep their pixel places; the shelves continue below the old ones and to the right.
    atlasSize_ *= 2;
    // Pixel rectangles stay valid, but fractions of the atlas size do not: x = 256 is 0.5 of 512
    // and 0.25 of 1024.
    ++generation_;
    dirty_ = true;
    return true;
}

// Packs glyphs in rows, left to right, with a one-pixel gap. In a 512 px atlas, a 20 px glyph at
// shelfX_ 500 needs 521, so it opens a new row below the tallest glyph of the current one. Running
// out of height calls Grow and tests again.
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

// The entry is stored even when loading or placing fails, so a bad glyph is tried, and warned
// about, only once.
const Font::Glyph& Font::GetGlyphByIndex(uint32_t index) {
    auto it = glyphs_.find(index);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (index != 0 && FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0) {
        g.present = true;
        FT_GlyphSlot slot = face_->glyph;
        g.advance = float(slot->advance.x) / 64.f;
        // A space stops here with its advance set and no atlas room used, having no bitmap.
        if (atlas_ && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 &&
            slot->bitmap.rows > 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& bm = slot->bitmap;
            const int w = int(bm.width), h = int(bm.rows);
            int x = 0, y = 0;
            if (Place(w, h, x, y)) {
                // White with the coverage as alpha: vertex colours tint it when drawn.
                auto* base = static_cast<uint8_t*>(atlas_->pixels);
                for (int row = 0; row < h; ++row) {
                    auto* dst = reinterpret_cast<uint32_t*>(base + (y + row) * atlas_->pitch) + x;
                    const uint8_t* src = bm.buffer + row * bm.pitch;
                    // Coverage 0x80 becomes 0x80FFFFFF.
                    for (int col = 0; col < w; ++col) dst[col] = (uint32_t(src[col]) << 24) | 0x00FFFFFFu;
                }
                g.x0 = float(slot->bitmap_left);
                // FreeType measures bitmap_top upwards from the baseline while y here grows
                // downwards: top 12 and height 15 give y0 = -12 and y1 = 3.
                g.y0 = -float(slot->bitmap_top);
                g.x1 = g.x0 + float(w);
                g.y1 = g.y0 + float(h);
                g.ax = x, g.ay = y, g.aw = w, g.ah = h;
                dirty_ = true;
            } else {
                // The glyph keeps its advance, so the rest of the text holds its spacing.
                Log::Warning("Glyph atlas full at %d px; glyph %u not drawn", size_, unsigned(index));
            }
        }
    }
    return glyphs_.emplace(index, g).first->second;
}

Texture* Font::AtlasTexture() {
    Renderer* r = Renderer::Current();
    if (!r || !atlas_) return nullptr;
    if (dirty_ || !texture_ || textureOwner_ != r || !texture_->sdl()) {
        // New glyphs in an atlas of the same size: its pixels go into the texture it has.
        Uint32 format = 0;
        // A grown atlas fails the size test and a different renderer the owner test; both lead to
        // a new texture below.
        if (texture_ && textureOwner_ == r && texture_->sdl() && texture_->width() == atlas_->w &&
            texture_->height() == atlas_->h && SDL_QueryTexture(texture_->sdl(), &format, nullptr, nullptr, nullptr) == 0 &&
            format == atlas_->format->format) {
            r->UpdateTexture(texture_.get(), atlas_, SDL_Rect{0, 0, atlas_->w, atlas_->h});
            dirty_ = false;
            return texture_.get();
        }
        // The pending batch may still draw from the old atlas: send it before that texture goes.
        if (texture_) r->Flush();
        texture_ = r->CreateTexture(atlas_);
        textureOwner_ = r;
        dirty_ = false;
    }
    return texture_.get();
}
