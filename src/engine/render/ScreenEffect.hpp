#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SoftwareFrame.hpp"

// One full-screen pass of a screen effect: the finished picture (`source`) is redrawn into the
// current output, through a warped grid mesh and with overlays on top. With the software
// renderer drawing into pixels we can reach, the pass works on those pixels in place instead
// (`source()` is then null and `Copy` has nothing to do): same picture, a fraction of the cost.
class ScreenEffectPass {
public:
    // Working memory kept from frame to frame (a pass itself lives for one effect's draw).
    struct Scratch {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<uint8_t> moved;
        std::vector<SoftwareFrame::GridPoint> grid;
        std::vector<uint8_t> shades;
        std::vector<uint32_t> block;
        std::vector<SDL_Point> cells;
        SoftwareFrame cpu;
    };
    ScreenEffectPass(Renderer& r, Texture* source, Vec2 size, Scratch& scratch)
        : renderer(r), source_(source), size_(size), s_(scratch) {}
    ScreenEffectPass(Renderer& r, SDL_Surface* pixels, Scratch& scratch)
        : renderer(r), source_(nullptr), size_{float(pixels->w), float(pixels->h)}, pixels_(pixels), s_(scratch) {}

    Renderer& renderer;
    Texture* source() const { return source_; }
    Vec2 size() const { return size_; }  // pixels
    bool inPlace() const { return pixels_ != nullptr; }

    // Draws the source unchanged.
    void Copy(SDL_Color tint = {255, 255, 255, 255});
    // Draws the source through a cols × rows grid; `warp(uv)` gives each grid point's offset in
    // uv units (what it samples, relative to where it sits) and its colour.
    using Warp = std::function<void(Vec2 uv, Vec2& sampleOffset, SDL_Color& color)>;
    void DrawWarped(int cols, int rows, const Warp& warp);
    // A texture over the picture (uv rectangle given in 0..1 of the screen).
    void Overlay(Texture* texture, SDL_FRect screenUv, SDL_Color tint, BlendMode blend = BlendMode::Alpha);
    // Part `uv` (0..1) of an SVG image over `dst` (pixels), faded by `alpha`: rasterised at the
    // drawn size and, in place, composited over only what the image covers (cheap for sparse art).
    void Image(SvgImage* image, SDL_FRect dst, SDL_FRect uv, Uint8 alpha = 255);
    // Makes now the raster that Image(image, dst, uv) will draw on a pass of that kind (in place
    // or not), so that the frame that first shows it does not wait for it.
    static void PrepareImage(SvgImage* image, SDL_FRect dst, SDL_FRect uv, bool inPlace);
    void Fill(SDL_Color color, BlendMode blend = BlendMode::Alpha);
    // One colour over the picture, as strong as `alpha(uv)` (0..1) says at each grid point and
    // blended smoothly between points (mist, haze, light, vignettes). Alpha or additive.
    using AlphaFn = std::function<float(Vec2 uv)>;
    void Shade(int cols, int rows, SDL_Color color, const AlphaFn& alpha, BlendMode blend = BlendMode::Alpha);

    // Each of cols × rows cells moves as one piece: `offset(cellCentreUv)` is what it samples,
    // relative to where it sits, in pixels (rounded to whole pixels). Shards, tiles.
    using CellFn = std::function<Vec2(Vec2 cellCentreUv)>;
    void ShiftCells(int cols, int rows, const CellFn& offset);
    // A water drop on the lens at `centre` (pixels): inside the circle the picture is seen
    // upside down and shrunk by `refraction` (0: unchanged, 1: a point), as through a real drop.
    void Lens(Vec2 centre, float radius, float refraction);
    // Shifts rows of the picture sideways (shimmer): `shift(v)` is the offset in pixels for the
    // row at height v (0 top .. 1 bottom); bands of `bandPx` rows move together.
    using ShiftFn = std::function<float(float v)>;
    void ShiftRows(int bandPx, const ShiftFn& shift);

private:
    Texture* source_;
    Vec2 size_;
    SDL_Surface* pixels_ = nullptr;
    Scratch& s_;
};

// A component that redraws the whole finished picture every frame (lens rain, ripples, snow).
// Put it on the camera object. Parameters work like a material's: named floats, vectors and
// textures that the effect reads when it draws. Several effects run in the order they were
// enabled. An effect that is not `active()` costs nothing: the picture is drawn directly.
class ScreenEffect : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    ~ScreenEffect() override;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    void SetVector(const std::string& name, Vec3 value) { vectors_[name] = value; }
    Vec3 GetVector(const std::string& name, Vec3 fallback = {}) const;
    void SetTexture(const std::string& name, ImageHandle image) { textures_[name] = std::move(image); }
    SvgImage* GetTexture(const std::string& name) const;

    // Makes ahead what drawing will need on an output of `size` pixels (big rasters), called
    // after a scene was built. `inPlace`: the pass will work on software pixels in place.
    virtual void Prepare(Vec2 /*size*/, bool /*inPlace*/) {}
    // False when the effect would change nothing this frame (skipped entirely).
    virtual bool active() const { return true; }
    // Draws `pass.source()` into the current output. Must cover the whole picture.
    virtual void Render(ScreenEffectPass& pass) = 0;

private:
    friend class RenderSystem;
    bool registered_ = false;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec3> vectors_;
    std::map<std::string, ImageHandle> textures_;
};
