#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.hpp"

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

// One font at one pixel size with its glyph atlas: every glyph is rasterised once (white, with
// alpha) into a shared texture; text is then drawn as quads tinted by vertex colours. Glyphs are
// kept by glyph index, as the shaper hands them out (contextual forms and ligatures have no code
// point of their own).
class Font {
public:
    struct Glyph {
        bool present = false;  // the font has this glyph
        float advance = 0;     // unshaped advance, pixels
        // Quad relative to the pen on the baseline (y down), pixels.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Atlas rectangle, in pixels of the atlas.
        int ax = 0, ay = 0, aw = 0, ah = 0;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return lineHeight_; }
    // The glyph index of a code point, 0 when the font lacks it.
    uint32_t GlyphIndex(char32_t c) const;
    bool HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }
    // A glyph by index, rasterised on first use.
    const Glyph& GetGlyphByIndex(uint32_t index);
    // The glyph of a code point (unshaped), rasterised on first use.
    const Glyph& GetGlyph(char32_t c) { return GetGlyphByIndex(GlyphIndex(c)); }
    // The HarfBuzz font over the same face and size (hinted metrics, as the glyphs are drawn).
    hb_font_t* shaperFont() const { return hbFont_; }
    // The atlas as a texture of the current renderer (re-uploaded after new glyphs); null
    // without a renderer.
    Texture* AtlasTexture();
    // The atlas pixels themselves (ARGB, white glyphs with alpha).
    const SDL_Surface* atlasSurface() const { return atlas_; }
    // The atlas starts small and doubles when full; UVs of earlier layouts are then stale, so
    // layouts remember the generation they were made with.
    int atlasSize() const { return atlasSize_; }
    int atlasGeneration() const { return generation_; }
    void ReleaseTexture() {
        texture_.reset();
        dirty_ = true;
    }
    size_t glyphCount() const { return glyphs_.size(); }

    static constexpr int kInitialAtlas = 256;
    static constexpr int kMaxAtlas = 2048;

private:
    friend class FontLibrary;
    Font(FT_Face face, int size);
    bool Place(int w, int h, int& x, int& y);
    bool Grow();

    static int32_t CachedAdvance(hb_font_t* font, void* self, uint32_t glyph, void*);

    FT_Face face_;
    hb_font_t* ftFont_ = nullptr;  // HarfBuzz over FreeType
    hb_font_t* hbFont_ = nullptr;  // the same with its hinted advances kept: hinting one is slow
    std::vector<int32_t> advances_;  // 26.6 pixels by glyph index, -1 until asked
    int size_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    SDL_Surface* atlas_ = nullptr;
    TextureHandle texture_;
    Renderer* textureOwner_ = nullptr;
    bool dirty_ = true;
    int atlasSize_ = kInitialAtlas;
    int generation_ = 0;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
};
