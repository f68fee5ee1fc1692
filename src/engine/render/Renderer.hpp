#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/SoftwareBlit.hpp"
#include "engine/render/TextureAtlas.hpp"

// A thin layer over SDL_Renderer shared by the world renderer, the UI and the screen effects.
//
// How the UI (and any other screen-space layer) uses it:
//   * Get it with `Renderer* r = Renderer::Current();` (null when no renderer is installed, e.g.
//     in unit tests that run no backend: then simply draw nothing). Only use it between
//     construction and destruction of the engine; it outlives every scene.
//   * Register a draw callback once, e.g. in a canvas's OnEnable:
//         overlayId_ = r->AddOverlay(sortOrder, [this](Renderer& r) { DrawCanvas(r); });
//     and remove it in OnDisable / OnDestroy: `Renderer::Current()->RemoveOverlay(overlayId_)`.
//     Overlays run after the world and after the full-screen effects, lower sortOrder first,
//     equal orders in registration order. They draw in window pixels: (0,0) is the top-left
//     corner, `outputSize()` the bottom-right. Use `outputSize()` every frame (windows resize).
//   * Draw with `DrawGeometry(texture, vertices, count, indices, indexCount)`: SDL_Vertex
//     positions in pixels, colours as vertex colours (multiplied with the texture), texture
//     coordinates 0..1. Consecutive draws with the same texture, blend and clip are batched
//     into one SDL_RenderGeometry call. `FillRect`/`DrawTexture` are shorthands for quads.
//     For unrotated images prefer `DrawImageRect(texture, dst, tint, blend, uv)`: the software
//     renderer blits it (many times faster than textured triangles), others batch it as a quad.
//     Big opaque areas: `FillPolygonRows` (row fills in software). Blending costs the software
//     renderer most when a tint or alpha other than white is applied to a texture.
//   * Clip with `PushClip(rect)` / `PopClip()` (nested clips intersect).
//   * Images from SVG: `ImageHandle img = r->LoadImage("art/ui/panel.svg", error);` validates the
//     file at once (null plus a one-line error naming the file otherwise); then every frame
//     `Texture* t = img->TextureForSize(widthPx, heightPx);` gives a texture rasterised at (about)
//     that pixel size. Rasters are cached per image and size step and made again when the drawn
//     size changes (window resize), so ask with the size you draw at, each frame.
//   * Glyphs / text: `TextureHandle t = r->CreateTexture(surface);` (the surface stays yours).
//     Keep the handle as long as you draw it; textures die with their last handle, or with the
//     renderer, whichever comes first (a handle kept past the renderer is safe, just empty).
class Renderer;

// A GPU (or software) texture. Owned through TextureHandle; freed with its last handle.
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const;  // null once the renderer is gone
    int width() const { return width_; }
    int height() const { return height_; }
    // The part of the texture that is not fully transparent (all of it when unknown).
    const SDL_Rect& content() const { return content_; }
    // Packed into an atlas page: sdl() is the page, and texture coordinates given for this
    // texture (0..1) are mapped into its place there by the renderer.
    bool inAtlas() const { return inAtlas_; }
    // The software renderer can read its pixels: plain blits of it go straight into the picture.
    bool blitsInPlace() const { return blit_ != nullptr; }

private:
    friend class Renderer;
    Texture(SDL_Texture* texture, int w, int h, std::weak_ptr<Renderer*> owner)
        : texture_(texture), width_(w), height_(h), content_{0, 0, w, h}, owner_(std::move(owner)) {}
    SDL_Texture* texture_;
    int width_, height_;
    SDL_Rect content_;
    std::weak_ptr<Renderer*> owner_;  // expires with the renderer, which frees every texture
    bool inAtlas_ = false;
    TextureAtlas::Region region_{};
    SDL_FRect atlasUv_{0, 0, 1, 1};  // its place in the page, 0..1 of the page
    // Copies of a part of it resized once to a size it is drawn at steadily (the software
    // renderer then blits them unscaled instead of resizing every frame).
    struct Stretched {
        SDL_Rect from;
        int w, h;
        int64_t asked;  // frame
        int64_t since;  // first frame of the run of frames it was asked for in
        bool made;      // `copy` shows this size (else it is a texture kept to draw it into)
        std::shared_ptr<Texture> copy;  // at least w × h; the copy is its top-left corner
    };
    // In place (no list to grow): the first scaled draw of a picture mid-level allocates nothing.
    static constexpr size_t kStretchedKept = 4;
    std::array<Stretched, kStretchedKept> stretched_{};
    size_t stretchedCount_ = 0;
    std::unique_ptr<SoftwareBlit> blit_;  // the software renderer's own blit of it, when its pixels can be read
};
using TextureHandle = std::shared_ptr<Texture>;

// An image rasterised into CPU memory for compositing straight into software pixels: its
// pixels (32-bit ARGB, straight alpha) and, per row, the runs that are not fully transparent,
// so that a sparse overlay (cracks, lines) costs only what it covers.
struct CpuRaster {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    struct Span {
        int row, begin, end;  // [begin, end) on that row
    };
    std::vector<Span> spans;  // row by row
    std::vector<int> rowFirstSpan;  // index into spans of each row's first span; height + 1 entries
};

// One SVG file: validated on load, rasterised lazily at the pixel scales it is drawn at.
class SvgImage {
public:
    const std::string& path() const { return path_; }
    // Natural size in SVG user units (the viewBox, else width/height).
    Vec2 size() const { return size_; }
    // A raster of about `pixelsPerUnit` pixels per SVG unit: requests within ~6% of an existing
    // raster share it, others make a new one at exactly the size asked (never above
    // kMaxRasterSide). Null when rasterising failed (logged once).
    Texture* TextureForScale(float pixelsPerUnit);
    Texture* TextureForSize(float widthPx, float heightPx);
    // The same raster as TextureForScale with every pixel white and its coverage kept: tinted by
    // the vertex colour it draws the image's shape in one flat colour (flashes). Made on first use.
    Texture* SilhouetteForScale(float pixelsPerUnit);
    // Rasterises now at that scale (loading screens, benchmarks).
    bool Prepare(float pixelsPerUnit) { return TextureForScale(pixelsPerUnit) != nullptr; }
    size_t rasterCount() const { return rasters_.size(); }
    // The image at exactly w × h pixels in CPU memory (made once per size; the last few are
    // kept). Null when rasterising failed.
    const CpuRaster* CpuRasterForSize(int w, int h);
    // Only `part` of it (0..1 of the whole, e.g. one picture of an atlas) at exactly w × h
    // pixels: far quicker to make than the whole at that scale.
    const CpuRaster* CpuRasterForPart(SDL_FRect part, int w, int h);
    // The same as a texture: `part` alone rasterised at exactly w × h pixels (made once per
    // part and size; the last few are kept). Null when rasterising failed.
    Texture* TextureForPart(SDL_FRect part, int w, int h);

    // Largest side of one raster, pixels.
    static constexpr int kMaxRasterSide = 4096;

private:
    friend class Renderer;
    struct Raster {
        int step;
        TextureHandle texture;
        int64_t lastUsed;
    };
    Renderer* renderer_ = nullptr;  // the cache that made it; it outlives its images' use
    std::string path_;
    std::string source_;  // the SVG text, kept to rasterise again at other sizes
    Vec2 size_{};
    std::vector<Raster> rasters_;
    std::vector<Raster> silhouettes_;
    struct CpuEntry {
        SDL_FRect part;
        std::unique_ptr<CpuRaster> raster;
    };
    static constexpr size_t kCpuRastersKept = 6;  // an atlas's four parts and a resize
    std::vector<CpuEntry> cpuRasters_;
    struct PartTexture {
        SDL_FRect part;
        TextureHandle texture;
    };
    std::vector<PartTexture> partTextures_;
    bool failed_ = false;
};
using ImageHandle = std::shared_ptr<SvgImage>;

enum class BlendMode { Alpha, Additive, Multiply, None };

class Renderer {
public:
    // Wraps an SDL renderer (not owned: the backend that made it destroys it after this).
    explicit Renderer(SDL_Renderer* renderer, std::string assetRoot = "");
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current() { return current_; }
    SDL_Renderer* sdl() const { return renderer_; }
    bool software() const { return software_; }
    // Everything through the general textured-triangle path: no blits, row fills or composed
    // labels. The slow yardstick the fast paths are compared with.
    void SetPlainDrawing(bool plain) { plain_ = plain; }
    bool plainDrawing() const { return plain_; }
    // Whether the fast software paths are in use.
    bool softwareFastPaths() const { return software_ && !plain_; }

    // Pixel size of what is drawn (the window's drawable, or the current render target).
    SDL_Point outputSize() const;
    // Window pixels per logical point (2 on high-density screens); informational.
    float pixelDensity() const { return pixelDensity_; }
    void SetPixelDensity(float d) { pixelDensity_ = d; }

    // ---- assets ----
    // Paths are relative to the asset root unless absolute.
    const std::string& assetRoot() const { return assetRoot_; }
    void SetAssetRoot(std::string root) { assetRoot_ = std::move(root); }
    std::string ResolvePath(const std::string& path) const;
    // Loads and validates an SVG (cached by path), and makes sure the rasteriser takes it. Null
    // plus `error` = "<file>: <what is wrong>"; a refused or missing file also stops the run
    // (the engine's load failure: exit 2).
    ImageHandle LoadImage(const std::string& path, std::string& error);
    TextureHandle CreateTexture(SDL_Surface* surface);
    // The same for pictures that are only ever drawn (image rasters): an accelerated renderer
    // packs the small ones into its atlas, so that drawing different pictures batches.
    TextureHandle CreateImageTexture(SDL_Surface* surface);
    // Whether image textures made from now on go into the atlas (by default: accelerated
    // renderers only; the software one blits each picture on its own anyway).
    void SetAtlasEnabled(bool on);
    bool atlasEnabled() const { return atlas_ != nullptr && useAtlas_; }
    size_t atlasPageCount() const { return atlas_ ? atlas_->pageCount() : 0; }
    TextureHandle CreateTargetTexture(int width, int height);
    // Copies `area` of `surface` (same pixel format as the texture was made from) into the
    // texture at the same place; what it shows is then that area.
    void UpdateTexture(Texture* texture, const SDL_Surface* surface, const SDL_Rect& area);
    // Drops cached images nobody holds any more (the render system calls it after scene loads).
    void CollectUnused();
    size_t cachedImageCount() const { return images_.size(); }
    size_t liveTextureCount() const { return liveTextures_; }

    // ---- drawing ----
    void Clear(Color color);
    void DrawGeometry(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, BlendMode blend = BlendMode::Alpha);
    // Quads in pixels. `uv` is the source rectangle in 0..1 texture coordinates.
    void FillRect(const SDL_FRect& rect, SDL_Color color, BlendMode blend = BlendMode::Alpha);
    void DrawTexture(Texture* texture, const SDL_FRect& dst, SDL_Color tint = {255, 255, 255, 255},
                     SDL_FRect uv = {0, 0, 1, 1}, BlendMode blend = BlendMode::Alpha);
    // An unrotated textured rectangle (sprites, UI images): blitted directly by the software
    // renderer, batched as geometry otherwise. `uv`, when given, is the part of the texture to
    // draw (0..1); `mirrorX` draws it mirrored left to right.
    void DrawImageRect(Texture* texture, const SDL_FRect& dst, SDL_Color tint = {255, 255, 255, 255},
                       BlendMode blend = BlendMode::Alpha, const SDL_FRect* uv = nullptr, bool mirrorX = false);
    void PushClip(const SDL_Rect& rect);
    void PopClip();
    // The pixels the software renderer draws the window into, when the backend can share them
    // (its offscreen picture): screen effects then work on them in place. Null while drawing
    // into a render target, or when there are none.
    void SetDirectSurface(SDL_Surface* surface) { directSurface_ = surface; }
    SDL_Surface* directSurface() const { return target_ ? nullptr : directSurface_; }
    // Makes every draw so far land in the pixels (before the CPU touches them).
    void SyncPixels();
    // Sends the pending batch to SDL. Called automatically when texture, blend, clip or target
    // change, and at the end of the frame.
    void Flush();
    // Renders into `target` (null: the window) from now on; flushes first.
    void SetTarget(Texture* target);

    // ---- the frame ----
    using DrawCallback = std::function<void(Renderer&)>;
    // Screen-space layers drawn after the world and the effects, lower order first.
    int AddOverlay(int sortOrder, DrawCallback draw);
    void RemoveOverlay(int id);
    // The world pass (the render system) and the full-screen effect pass: one of each.
    void SetWorldPass(DrawCallback draw) { worldPass_ = std::move(draw); }
    void SetEffectPass(DrawCallback draw) { effectPass_ = std::move(draw); }
    // Fills a polygon given in pixels with a vertical gradient (`top` at pixel row topY,
    // `bottom` at bottomY), row by row. The software renderer fills rows many times faster
    // than triangles; other renderers get triangles. Opaque colours only.
    void FillPolygonRows(const std::vector<Vec2>& pixels, const std::vector<int>& triangles, SDL_Color top,
                         SDL_Color bottom, float topY, float bottomY);
    // Blends a convex polygon of one colour (its outline's vertices, in pixels, in order; the
    // colour of the first) row by row, rows of the same span as one rectangle. Only the
    // software fast paths do; false means draw it as triangles.
    bool FillConvexPolygon(const SDL_Vertex* outline, int count);
    // Clears, draws the world, the effects, then the overlays; does not present.
    void DrawFrame();
    int64_t frameIndex() const { return frame_; }

    // Draw statistics of the last frame.
    struct Stats {
        int batches = 0;
        int triangles = 0;
        int rasterised = 0;  // SVG rasters made in this frame
    };
    const Stats& stats() const { return lastStats_; }
    void CountRaster() { ++stats_.rasterised; }

private:
    friend class SvgImage;
    friend class Texture;
    static constexpr int kTrialRasterSide = 4;  // pixels: enough for the rasteriser to say no
    static void RefuseAsset();
    struct Overlay {
        int id;
        int order;
        DrawCallback draw;
    };
    void SetSdlClip();
    void CompactOverlays();
    void SortOverlays();
    Texture* StretchedCopy(Texture* texture, const SDL_Rect& from, int w, int h);
    Texture* ReadableStretchedCopy(Texture* texture, Texture::Stretched& entry, const SDL_Rect& from);
    bool BlendFillInPlace(const SDL_FRect& rect, SDL_Color color);
    SDL_Texture* CreateReadableTexture(SDL_Surface* surface);
    bool BlitInPlace(Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint, BlendMode blend,
                     bool mirrorX);
    static SDL_Rect ContentOf(SDL_Surface* surface);
    static constexpr int64_t kSteadyFrames = 6;  // a size held this long is resized once

    static inline Renderer* current_ = nullptr;
    SDL_Renderer* renderer_;
    std::string assetRoot_;
    bool software_ = false;
    bool plain_ = false;
    float pixelDensity_ = 1.f;
    std::shared_ptr<Renderer*> self_;
    std::map<std::string, ImageHandle> images_;  // ordered: deterministic walks
    std::unique_ptr<TextureAtlas> atlas_;
    bool useAtlas_ = false;
    size_t liveTextures_ = 0;

    // the pending batch
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SDL_Rect> clips_;
    Texture* target_ = nullptr;
    SDL_Surface* directSurface_ = nullptr;

    std::vector<Overlay> overlays_;
    std::vector<int> overlayIds_;
    std::vector<float> crossings_;
    std::vector<SDL_Vertex> polygonScratch_;
    bool drawingOverlays_ = false;
    int nextOverlay_ = 1;
    DrawCallback worldPass_;
    DrawCallback effectPass_;
    int64_t frame_ = 0;
    Stats stats_;
    Stats lastStats_;
};

// Converts a colour to vertex bytes.
inline SDL_Color ToSdlColor(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
