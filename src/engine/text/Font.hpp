#pragma once
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.hpp"

typedef struct _TTF_Font TTF_Font;

// One font at one pixel size with its glyph atlas: every glyph is rasterised once (white, with
// alpha) into a shared texture; text is then drawn as quads tinted by vertex colours.
class Font {
public:
    struct Glyph {
        bool present = false;  // the font has this code point
        float advance = 0;
        // Quad relative to the pen on the baseline (y down), pixels.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Atlas rectangle, 0..1 once the atlas is uploaded (pixels until then).
        int ax = 0, ay = 0, aw = 0, ah = 0;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return lineHeight_; }
    // The glyph of a code point, rasterised on first use.
    const Glyph& GetGlyph(char32_t c);
    bool HasGlyph(char32_t c);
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
    Font(TTF_Font* font, int size);
    bool Place(int w, int h, int& x, int& y);
    bool Grow();

    TTF_Font* font_;
    int size_;
    float ascent_, descent_, lineHeight_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    SDL_Surface* atlas_ = nullptr;
    TextureHandle texture_;
    Renderer* textureOwner_ = nullptr;
    bool dirty_ = true;
    int atlasSize_ = kInitialAtlas;
    int generation_ = 0;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
};
