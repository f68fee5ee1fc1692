#include "engine/render/Renderer.hpp"
#include "engine/render/SvgBoxUnits.hpp"
#include "engine/render/SvgRadialFit.hpp"
#include "engine/render/SvgRasterCache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SvgDocument.hpp"

namespace {
// Rasters are made at scales 1.125^k, the nearest to the drawn size: within 6% of it, so they
// stay crisp, yet coarse enough that small scale animations reuse one raster.
constexpr float kScaleStep = 1.125f;
// A raster replaced by one of another size is freed after this many frames unused, but only
// once the image's rasters together pass kKeptRasterPixels: the few sizes an effect grows and
// shrinks through stay made (no rasterising again mid-level), while a window being resized
// does not pile up pictures of every size it passed through.
constexpr int64_t kStaleFrames = 60;
constexpr int64_t kKeptRasterPixels = int64_t{1} << 21;

template <class List>
void DropStaleRasters(List& rasters, int64_t frame) {
    int64_t pixels = 0;
    for (const auto& r : rasters) pixels += int64_t(r.texture->width()) * r.texture->height();
    if (pixels <= kKeptRasterPixels) return;
    rasters.erase(std::remove_if(rasters.begin(), rasters.end(),
                                 [&](const auto& r) { return frame - r.lastUsed > kStaleFrames; }),
                  rasters.end());
}

// Stretched copies are made on textures of a size rounded up to this many pixels, so that one
// whose size keeps changing a little (a bar that shrinks) is drawn again into the same texture.
constexpr int kCopyStep = 32;
int RoundUpToStep(int v) { return (v + kCopyStep - 1) / kCopyStep * kCopyStep; }

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}
}  // namespace

// ---- Texture ----

Texture::~Texture() {
    if (auto owner = owner_.lock()) {
        if (!inAtlas_) SDL_DestroyTexture(texture_);
        else if ((*owner)->atlas_) (*owner)->atlas_->Free(region_);
        --(*owner)->liveTextures_;
    }
}

SDL_Texture* Texture::sdl() const { return owner_.expired() ? nullptr : texture_; }

// ---- SvgImage ----

Texture* SvgImage::TextureForSize(float widthPx, float heightPx) {
    if (size_.x <= 0 || size_.y <= 0) return nullptr;
    return TextureForScale(std::max(widthPx / size_.x, heightPx / size_.y));
}

Texture* SvgImage::TextureForScale(float pixelsPerUnit) {
    if (failed_ || !renderer_ || !(pixelsPerUnit > 0)) return nullptr;
    const float maxScale = float(kMaxRasterSide) / std::max(size_.x, size_.y);
    pixelsPerUnit = std::min(pixelsPerUnit, maxScale);
    const int step = int(std::lround(std::log(pixelsPerUnit) / std::log(kScaleStep)));
    const int64_t frame = renderer_->frameIndex();
    for (Raster& r : rasters_) {
        if (r.step == step) {
            r.lastUsed = frame;
            return r.texture.get();
        }
    }
    // A new size: rasterise, and let go of rasters that this one replaces once they go stale.
    DropStaleRasters(rasters_, frame);
    // The first size asked for in a band is the one made: a sprite drawn at a steady size gets
    // a raster of exactly its size (pixel for pixel, the cheapest and sharpest to draw).
    const float scale = pixelsPerUnit;
    const int w = std::max(1, int(std::lround(size_.x * scale)));
    const int h = std::max(1, int(std::lround(size_.y * scale)));
    SDL_Surface* surface = SvgRasterCache::Rasterise(source_, w, h);
    if (!surface) {
        failed_ = true;
        Log::Error("%s: cannot rasterise the SVG (%s)", path_.c_str(), IMG_GetError());
        return nullptr;
    }
    TextureHandle texture = renderer_->CreateImageTexture(surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        failed_ = true;
        return nullptr;
    }
    renderer_->CountRaster();
    rasters_.push_back(Raster{step, std::move(texture), frame});
    return rasters_.back().texture.get();
}

Texture* SvgImage::SilhouetteForScale(float pixelsPerUnit) {
    Texture* plain = TextureForScale(pixelsPerUnit);
    if (!plain) return nullptr;
    const int64_t frame = renderer_->frameIndex();
    const int w = plain->width(), h = plain->height();
    for (Raster& r : silhouettes_) {
        if (r.texture->width() == w && r.texture->height() == h) {
            r.lastUsed = frame;
            return r.texture.get();
        }
    }
    DropStaleRasters(silhouettes_, frame);
    SDL_Surface* loaded = SvgRasterCache::Rasterise(source_, w, h);
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!surface) return nullptr;
    if (SDL_LockSurface(surface) == 0) {
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) row[x] |= 0x00FFFFFFu;
        }
        SDL_UnlockSurface(surface);
    }
    TextureHandle texture = renderer_->CreateImageTexture(surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    renderer_->CountRaster();
    silhouettes_.push_back(Raster{0, std::move(texture), frame});
    return silhouettes_.back().texture.get();
}

namespace {
// The SVG text with its root element's view narrowed to `part` (0..1 of the whole) and its
// size set to w × h pixels: the rasteriser then draws only that part.
std::string SourceForPart(const std::string& source, Vec2 size, SDL_FRect part, int w, int h) {
    const size_t open = source.find("<svg");
    const size_t close = open == std::string::npos ? open : source.find('>', open);
    if (close == std::string::npos) return source;
    std::string tag = source.substr(open + 4, close - open - 4);
    float x0 = 0, y0 = 0;
    auto cut = [&tag](const char* name) {
        std::string value;
        for (size_t at = 0; (at = tag.find(name, at)) != std::string::npos; ++at) {
            // Only a whole attribute name: preceded by a space.
            if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
            size_t q = tag.find_first_of("\"'", at);
            if (q == std::string::npos) break;
            const size_t end = tag.find(tag[q], q + 1);
            if (end == std::string::npos) break;
            value = tag.substr(q + 1, end - q - 1);
            tag.erase(at, end + 1 - at);
            break;
        }
        return value;
    };
    std::string viewBox = cut("viewBox=");
    cut("width=");
    cut("height=");
    std::replace(viewBox.begin(), viewBox.end(), ',', ' ');
    if (!viewBox.empty()) std::sscanf(viewBox.c_str(), "%f %f", &x0, &y0);
    char head[160];
    std::snprintf(head, sizeof head, "<svg viewBox=\"%g %g %g %g\" width=\"%d\" height=\"%d\" preserveAspectRatio=\"none\"",
                  double(x0 + part.x * size.x), double(y0 + part.y * size.y), double(part.w * size.x),
                  double(part.h * size.y), w, h);
    return source.substr(0, open) + head + tag + source.substr(close);
}
}  // namespace

const CpuRaster* SvgImage::CpuRasterForSize(int w, int h) { return CpuRasterForPart(SDL_FRect{0, 0, 1, 1}, w, h); }

const CpuRaster* SvgImage::CpuRasterForPart(SDL_FRect part, int w, int h) {
    if (failed_ || w <= 0 || h <= 0 || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
    auto same = [&](const CpuEntry& e) {
        return e.raster->width == w && e.raster->height == h && e.part.x == part.x && e.part.y == part.y &&
               e.part.w == part.w && e.part.h == part.h;
    };
    for (const CpuEntry& e : cpuRasters_)
        if (same(e)) return e.raster.get();
    const bool whole = part.x == 0 && part.y == 0 && part.w == 1 && part.h == 1;
    const std::string partSource = whole ? std::string() : SourceForPart(source_, size_, part, w, h);
    const std::string& text = whole ? source_ : partSource;
    SDL_Surface* loaded = SvgRasterCache::Rasterise(text, w, h);
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!surface) {
        failed_ = true;
        Log::Error("%s: cannot rasterise the SVG (%s)", path_.c_str(), IMG_GetError());
        return nullptr;
    }
    auto raster = std::make_unique<CpuRaster>();
    raster->width = surface->w;
    raster->height = surface->h;
    raster->pixels.resize(size_t(surface->w) * size_t(surface->h));
    raster->rowFirstSpan.reserve(size_t(surface->h) + 1);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        std::copy(row, row + surface->w, raster->pixels.begin() + ptrdiff_t(y) * surface->w);
        raster->rowFirstSpan.push_back(int(raster->spans.size()));
        for (int x = 0; x < surface->w;) {
            while (x < surface->w && (row[x] >> 24) == 0) ++x;
            const int begin = x;
            while (x < surface->w && (row[x] >> 24) != 0) ++x;
            if (x > begin) raster->spans.push_back(CpuRaster::Span{y, begin, x});
        }
    }
    raster->rowFirstSpan.push_back(int(raster->spans.size()));
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    if (renderer_) renderer_->CountRaster();
    if (cpuRasters_.size() >= kCpuRastersKept) cpuRasters_.erase(cpuRasters_.begin());
    cpuRasters_.push_back(CpuEntry{part, std::move(raster)});
    return cpuRasters_.back().raster.get();
}

Texture* SvgImage::TextureForPart(SDL_FRect part, int w, int h) {
    if (failed_ || !renderer_ || w <= 0 || h <= 0 || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
    for (const PartTexture& e : partTextures_)
        if (e.texture->width() == w && e.texture->height() == h && e.part.x == part.x && e.part.y == part.y &&
            e.part.w == part.w && e.part.h == part.h)
            return e.texture.get();
    const std::string text = SourceForPart(source_, size_, part, w, h);
    SDL_Surface* surface = SvgRasterCache::Rasterise(text, w, h);
    if (!surface) {
        failed_ = true;
        Log::Error("%s: cannot rasterise the SVG (%s)", path_.c_str(), IMG_GetError());
        return nullptr;
    }
    TextureHandle texture = renderer_->CreateTexture(surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    renderer_->CountRaster();
    if (partTextures_.size() >= kCpuRastersKept) partTextures_.erase(partTextures_.begin());
    partTextures_.push_back(PartTexture{part, std::move(texture)});
    return partTextures_.back().texture.get();
}

// ---- Renderer ----

Renderer::Renderer(SDL_Renderer* renderer, std::string assetRoot)
    : renderer_(renderer), assetRoot_(std::move(assetRoot)) {
    self_ = std::make_shared<Renderer*>(this);
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SetAtlasEnabled(renderer_ && !software_);
    vertices_.reserve(4096);
    indices_.reserve(8192);
    current_ = this;
}

Renderer::~Renderer() {
    // Images may still be held by someone; their textures go now, with the renderer's life token.
    for (auto& [path, image] : images_) {
        image->rasters_.clear();
        image->renderer_ = nullptr;
    }
    images_.clear();
    self_.reset();
    atlas_.reset();
    if (current_ == this) current_ = nullptr;
}

SDL_Point Renderer::outputSize() const {
    SDL_Point p{0, 0};
    if (target_) return {target_->width(), target_->height()};
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
    return p;
}

std::string Renderer::ResolvePath(const std::string& path) const {
    if (path.empty() || path[0] == '/' || assetRoot_.empty()) return path;
    return assetRoot_ + "/" + path;
}

ImageHandle Renderer::LoadImage(const std::string& path, std::string& error) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    SvgDocument doc;
    if (!SvgDocument::Load(ResolvePath(path), doc, error)) {
        error = path + ": " + error;
        RefuseAsset();
        return nullptr;
    }
    // What our checks accept the rasteriser may still refuse: try it now, at load, rather than
    // showing an empty square when the art is first drawn.
    SDL_Surface* trial = SvgRasterCache::Rasterise(doc.source, kTrialRasterSide, kTrialRasterSide);
    if (!trial) {
        error = path + ": the SVG rasteriser refuses it (" + std::string(IMG_GetError()) + ")";
        RefuseAsset();
        return nullptr;
    }
    SDL_FreeSurface(trial);
    auto image = std::make_shared<SvgImage>();
    image->renderer_ = this;
    image->path_ = path;
    image->source_ = std::move(doc.source);
    SvgBoxUnits::Apply(image->source_);
    SvgRadialFit::Apply(image->source_);
    image->size_ = doc.size;
    images_.emplace(path, image);
    return image;
}

void Renderer::RefuseAsset() {
    // A scene with broken art does not start: the run ends with the error already logged.
    if (Engine* engine = Engine::Current()) engine->FailLoad();
}

TextureHandle Renderer::CreateTexture(SDL_Surface* surface) {
    if (!renderer_ || !surface) return nullptr;
    SDL_Texture* readable = software_ ? CreateReadableTexture(surface) : nullptr;
    SDL_Texture* t = readable ? readable : SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) {
        Log::Error("cannot create a %dx%d texture: %s", surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++liveTextures_;
    TextureHandle handle(new Texture(t, surface->w, surface->h, self_));
    handle->content_ = ContentOf(surface);
    if (readable) handle->blit_ = SoftwareBlit::Open(t, surface);
    return handle;
}

SDL_Texture* Renderer::CreateReadableTexture(SDL_Surface* surface) {
    // The software renderer's own texture format, as SDL would pick it, but streaming: its
    // pixels can then be read for our blit.
    const Uint32 format = surface->format->format;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) || SDL_MUSTLOCK(surface))
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

SDL_Rect Renderer::ContentOf(SDL_Surface* surface) {
    // Where the pixels are not fully transparent: blits can skip the empty margins.
    SDL_Rect all{0, 0, surface->w, surface->h};
    if (surface->format->BytesPerPixel != 4 || !surface->format->Amask || SDL_LockSurface(surface) != 0) return all;
    const Uint32 amask = surface->format->Amask;
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (!(row[x] & amask)) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    SDL_UnlockSurface(surface);
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void Renderer::SetAtlasEnabled(bool on) {
    useAtlas_ = on;
    if (on && !atlas_ && renderer_) atlas_ = std::make_unique<TextureAtlas>(renderer_);
}

TextureHandle Renderer::CreateImageTexture(SDL_Surface* surface) {
    if (!renderer_ || !surface) return nullptr;
    if (!atlasEnabled() || surface->w > TextureAtlas::kMaxSide || surface->h > TextureAtlas::kMaxSide)
        return CreateTexture(surface);
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    TextureAtlas::Region region;
    TextureHandle handle;
    if (argb && SDL_LockSurface(argb) == 0) {
        const bool placed = atlas_->Place(argb, region);
        SDL_UnlockSurface(argb);
        if (placed) {
            ++liveTextures_;
            handle.reset(new Texture(region.page, surface->w, surface->h, self_));
            handle->inAtlas_ = true;
            handle->region_ = region;
            const float pw = float(atlas_->width()), ph = float(atlas_->height());
            handle->atlasUv_ = SDL_FRect{float(region.rect.x) / pw, float(region.rect.y) / ph,
                                         float(region.rect.w) / pw, float(region.rect.h) / ph};
            handle->content_ = ContentOf(argb);
        }
    }
    if (argb && argb != surface) SDL_FreeSurface(argb);
    return handle ? handle : CreateTexture(surface);
}

TextureHandle Renderer::CreateTargetTexture(int width, int height) {
    if (!renderer_) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error("cannot create a %dx%d render target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++liveTextures_;
    return TextureHandle(new Texture(t, width, height, self_));
}

void Renderer::UpdateTexture(Texture* texture, const SDL_Surface* surface, const SDL_Rect& area) {
    if (!texture || !texture->sdl() || !surface) return;
    Flush();  // the pending batch may draw its old pixels
    const auto* from = static_cast<const Uint8*>(surface->pixels) + area.y * surface->pitch +
                       area.x * surface->format->BytesPerPixel;
    SDL_UpdateTexture(texture->sdl(), &area, from, surface->pitch);
    texture->content_ = area;
    if (texture->blit_) texture->blit_->Update(surface, area);
}

void Renderer::CollectUnused() {
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.use_count() == 1) it = images_.erase(it);
        else ++it;
    }
}

// ---- drawing ----

void Renderer::Clear(Color color) {
    Flush();
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Renderer::DrawGeometry(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, BlendMode blend) {
    if (!renderer_ || vertexCount <= 0) return;
    if (texture && !texture->sdl()) return;
    SDL_Texture* sdl = texture ? texture->sdl() : nullptr;
    // Untextured shapes sample the atlas's white square: they then batch with the pictures.
    SDL_FPoint white{};
    const bool flat = !sdl && atlasEnabled() && (sdl = atlas_->White(white)) != nullptr;
    if (sdl != batchTexture_ || blend != batchBlend_) {
        Flush();
        batchTexture_ = sdl;
        batchBlend_ = blend;
    }
    const int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (flat) {
        for (size_t i = size_t(base); i < vertices_.size(); ++i) vertices_[i].tex_coord = white;
    } else if (texture && texture->inAtlas_) {
        const SDL_FRect& a = texture->atlasUv_;
        for (size_t i = size_t(base); i < vertices_.size(); ++i) {
            SDL_FPoint& uv = vertices_[i].tex_coord;
            uv = SDL_FPoint{a.x + uv.x * a.w, a.y + uv.y * a.h};
        }
    }
    if (indices) {
        for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < vertexCount; ++i) indices_.push_back(base + i);
    }
}

void Renderer::FillRect(const SDL_FRect& r, SDL_Color color, BlendMode blend) {
    // The software renderer fills rectangles with its blitter, far faster than as triangles.
    if (softwareFastPaths() && renderer_ && blend == BlendMode::Alpha) {
        if (BlendFillInPlace(r, color)) return;
        Flush();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &r);
        ++stats_.batches;
        stats_.triangles += 2;
        return;
    }
    const SDL_Vertex v[4] = {
        {{r.x, r.y}, color, {0, 0}},
        {{r.x + r.w, r.y}, color, {1, 0}},
        {{r.x + r.w, r.y + r.h}, color, {1, 1}},
        {{r.x, r.y + r.h}, color, {0, 1}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(nullptr, v, 4, kQuad, 6, blend);
}

void Renderer::DrawTexture(Texture* texture, const SDL_FRect& r, SDL_Color tint, SDL_FRect uv, BlendMode blend) {
    if (!texture) return;
    const SDL_Vertex v[4] = {
        {{r.x, r.y}, tint, {uv.x, uv.y}},
        {{r.x + r.w, r.y}, tint, {uv.x + uv.w, uv.y}},
        {{r.x + r.w, r.y + r.h}, tint, {uv.x + uv.w, uv.y + uv.h}},
        {{r.x, r.y + r.h}, tint, {uv.x, uv.y + uv.h}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, 4, kQuad, 6, blend);
}

void Renderer::DrawImageRect(Texture* texture, const SDL_FRect& r, SDL_Color tint, BlendMode blend, const SDL_FRect* uv,
                             bool mirrorX) {
    if (!texture || !texture->sdl()) return;
    if (!softwareFastPaths()) {
        SDL_FRect part = uv ? *uv : SDL_FRect{0, 0, 1, 1};
        if (mirrorX) part = SDL_FRect{part.x + part.w, part.y, -part.w, part.h};
        DrawTexture(texture, r, tint, part, blend);
        return;
    }
    // SDL's software renderer blits rectangles far faster than it fills textured triangles,
    // and a raster of the drawn size goes through its unscaled blitter.
    Flush();
    const float tw = float(texture->width()), th = float(texture->height());
    // The source part in texels, cut down to where the pixels are not empty.
    SDL_FRect src = uv ? SDL_FRect{uv->x * tw, uv->y * th, uv->w * tw, uv->h * th} : SDL_FRect{0, 0, tw, th};
    if (src.w <= 0 || src.h <= 0) return;
    const float sx = r.w / src.w, sy = r.h / src.h;
    const SDL_Rect& c = texture->content();
    const float cx0 = std::max(src.x, float(c.x)), cy0 = std::max(src.y, float(c.y));
    const float cx1 = std::min(src.x + src.w, float(c.x + c.w)), cy1 = std::min(src.y + src.h, float(c.y + c.h));
    if (cx1 <= cx0 || cy1 <= cy0) return;
    SDL_Rect from{int(std::lround(cx0)), int(std::lround(cy0)), int(std::lround(cx1 - cx0)), int(std::lround(cy1 - cy0))};
    SDL_Rect to{int(std::lround(r.x + (cx0 - src.x) * sx)), int(std::lround(r.y + (cy0 - src.y) * sy)),
                int(std::lround((cx1 - cx0) * sx)), int(std::lround((cy1 - cy0) * sy))};
    // Within a pixel of the texel size: draw it unscaled.
    if (std::abs(to.w - from.w) <= 1 && std::abs(to.h - from.h) <= 1) {
        to.w = from.w;
        to.h = from.h;
    }
    if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) return;
    // Mirrored: the same blit reflected within the destination rectangle.
    if (mirrorX) to.x = int(std::lround(2 * r.x + r.w)) - to.x - to.w;
    if (to.w == from.w && to.h == from.h && BlitInPlace(texture, from, to, tint, blend, mirrorX)) return;
    SDL_Texture* t = texture->sdl();
    if (to.w != from.w || to.h != from.h) {
        if (Texture* copy = StretchedCopy(texture, from, to.w, to.h)) {
            t = copy->sdl();
            from = {0, 0, to.w, to.h};
            if (BlitInPlace(copy, from, to, tint, blend, mirrorX)) return;
        }
    }
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, ToSdl(blend));
    if (mirrorX) SDL_RenderCopyEx(renderer_, t, &from, &to, 0, nullptr, SDL_FLIP_HORIZONTAL);
    else SDL_RenderCopy(renderer_, t, &from, &to);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++stats_.batches;
    stats_.triangles += 2;
}

bool Renderer::BlitInPlace(Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint, BlendMode blend,
                           bool mirrorX) {
    // Plain pictures straight into the pixels: SDL's values, without its per-pixel dispatch
    // and, mirrored, without the copies it makes to flip.
    SDL_Surface* s = directSurface();
    if (!texture->blit_ || blend != BlendMode::Alpha || tint.r != 255 || tint.g != 255 || tint.b != 255 ||
        tint.a != 255 || !SoftwareBlit::Usable(s))
        return false;
    SyncPixels();
    const SDL_Rect clip = clips_.empty() ? SDL_Rect{0, 0, s->w, s->h} : clips_.back();
    if (!texture->blit_->Draw(s, clip, from, SDL_Point{to.x, to.y}, mirrorX)) return false;
    ++stats_.batches;
    stats_.triangles += 2;
    return true;
}

Texture* Renderer::StretchedCopy(Texture* texture, const SDL_Rect& from, int w, int h) {
    auto same = [&](const Texture::Stretched& s) {
        return s.w == w && s.h == h && s.from.x == from.x && s.from.y == from.y && s.from.w == from.w && s.from.h == from.h;
    };
    Texture::Stretched* const list = texture->stretched_.data();
    size_t& count = texture->stretchedCount_;
    Texture::Stretched* entry = nullptr;
    for (size_t i = 0; i < count; ++i)
        if (same(list[i])) entry = &list[i];
    if (entry && entry->made && entry->copy && entry->copy->sdl()) {
        entry->asked = frame_;
        return entry->copy.get();
    }
    // Only a size asked for over several frames running: one that keeps changing (a scale
    // animation) is resized as it is drawn.
    if (!entry) {
        if (count < Texture::kStretchedKept) {
            list[count++] = Texture::Stretched{from, w, h, frame_, frame_, false, nullptr};
            return nullptr;
        }
        // The longest unused one makes room, keeping its texture to draw the new size into.
        entry = std::min_element(list, list + count, [](const auto& a, const auto& b) { return a.asked < b.asked; });
        *entry = Texture::Stretched{from, w, h, frame_, frame_, false, std::move(entry->copy)};
        return nullptr;
    }
    if (entry->asked < frame_ - 1) entry->since = frame_;  // the run was broken
    entry->asked = frame_;
    if (frame_ - entry->since < kSteadyFrames) return nullptr;
    auto fits = [&](const TextureHandle& copy) { return copy && copy->sdl() && copy->width() >= w && copy->height() >= h; };
    // A copy another size of it is not using now will do (a pop passes through several sizes).
    for (size_t i = 0; i < count && !fits(entry->copy); ++i)
        if (&list[i] != entry && list[i].asked < frame_ - 1 && fits(list[i].copy)) {
            entry->copy = std::move(list[i].copy);
            list[i].made = false;
        }
    if (Texture* copy = ReadableStretchedCopy(texture, *entry, from)) return copy;
    if (!fits(entry->copy) || entry->copy->blitsInPlace()) {
        // At least the part's own size: a later, smaller size of it (a bar that shrinks, a pop
        // that settles) is drawn into the same texture.
        entry->copy = CreateTargetTexture(RoundUpToStep(std::max(w, from.w)), RoundUpToStep(std::max(h, from.h)));
        if (!entry->copy) return nullptr;
    }
    entry->made = true;
    Flush();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, entry->copy->sdl());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(texture->sdl(), SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture->sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->sdl(), 255);
    const SDL_Rect to{0, 0, w, h};
    SDL_RenderCopy(renderer_, texture->sdl(), &from, &to);
    SDL_SetTextureBlendMode(texture->sdl(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    SetSdlClip();
    return entry->copy.get();
}

Texture* Renderer::ReadableStretchedCopy(Texture* texture, Texture::Stretched& entry, const SDL_Rect& from) {
    // A copy the software blit can read, resized the way SDL would resize into a target.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (!texture->blit_ || SDL_GetTextureScaleMode(texture->sdl(), &mode) != 0 || mode != SDL_ScaleModeNearest)
        return nullptr;
    const int w = entry.w, h = entry.h;
    if (!entry.copy || !entry.copy->sdl() || !entry.copy->blitsInPlace() || entry.copy->width() < w ||
        entry.copy->height() < h) {
        entry.copy = nullptr;
        // At least the part's own size, as for target copies.
        SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, RoundUpToStep(std::max(w, from.w)), RoundUpToStep(std::max(h, from.h)),
                                                            32, SDL_PIXELFORMAT_ARGB8888);
        if (blank) entry.copy = CreateTexture(blank);
        if (blank) SDL_FreeSurface(blank);
        if (!entry.copy || !entry.copy->blitsInPlace()) {
            entry.copy = nullptr;
            return nullptr;
        }
    }
    Flush();
    SDL_RenderFlush(renderer_);  // draws queued from the texture come first
    if (!texture->blit_->StretchInto(from, *entry.copy->blit_, w, h)) {
        entry.copy = nullptr;
        return nullptr;
    }
    entry.copy->content_ = SDL_Rect{0, 0, entry.copy->width(), entry.copy->height()};
    entry.made = true;
    return entry.copy.get();
}

bool Renderer::BlendFillInPlace(const SDL_FRect& r, SDL_Color color) {
    // A large translucent fill (a popup's dimming) straight on the pixels, to the same values
    // SDL's fill gives, half again as fast.
    constexpr float kMinArea = 256 * 256;  // pixels; below, SDL's own fill is as quick
    SDL_Surface* s = directSurface();
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || r.w * r.h < kMinArea) return false;
    // SDL's software renderer truncates a float rectangle so.
    SDL_Rect area{int(r.x), int(r.y), int(r.w), int(r.h)};
    SDL_Rect bounds{0, 0, s->w, s->h};
    if (!clips_.empty()) bounds = clips_.back();
    if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
    SDL_Rect whole{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return true;
    SyncPixels();
    // SDL's blend exactly: dst = dst * (255 - a) / 255 + src * a / 255 per channel (alpha
    // likewise), two channels at a time in 16-bit lanes.
    const Uint32 ia = 255u - color.a;
    auto mul = [](Uint32 x, Uint32 y) { return x * y / 255u; };
    const Uint32 add = (Uint32(color.a) << 24) | (mul(color.r, color.a) << 16) | (mul(color.g, color.a) << 8) |
                       mul(color.b, color.a);
    auto div255 = [](Uint32 lanes) { return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; };
    // The same arithmetic on eight pixels at once: each channel times (255 - a) fits 16 bits,
    // so 16-bit lanes give exactly the values above.
    using U16 = uint16_t __attribute__((vector_size(32)));
    using U32 = uint32_t __attribute__((vector_size(32)));
    constexpr int kLane = int(sizeof(U32) / sizeof(Uint32));
    const U16 ia16 = U16{} + uint16_t(ia), one16 = U16{} + uint16_t(1);
    const U32 low = U32{} + 0x00FF00FFu, add32 = U32{} + add;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + area.x;
        int x = 0;
        for (; x + kLane <= area.w; x += kLane) {
            U32 d;
            std::memcpy(&d, row + x, sizeof d);
            U16 rb = (U16)(d & low) * ia16;
            U16 ag = (U16)((d >> 8) & low) * ia16;
            rb = (rb + one16 + (rb >> 8)) >> 8;
            ag = (ag + one16 + (ag >> 8)) >> 8;
            const U32 out = ((U32)rb | ((U32)ag << 8)) + add32;
            std::memcpy(row + x, &out, sizeof out);
        }
        for (; x < area.w; ++x) {
            const Uint32 d = row[x];
            const Uint32 rb = div255((d & 0x00FF00FFu) * ia), ag = div255(((d >> 8) & 0x00FF00FFu) * ia);
            row[x] = (rb | (ag << 8)) + add;
        }
    }
    ++stats_.batches;
    stats_.triangles += 2;
    return true;
}

void Renderer::PushClip(const SDL_Rect& rect) {
    Flush();
    SDL_Rect r = rect;
    if (!clips_.empty()) {
        SDL_Rect out{};
        if (!SDL_IntersectRect(&clips_.back(), &rect, &out)) out = {rect.x, rect.y, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    SetSdlClip();
}

void Renderer::PopClip() {
    Flush();
    if (!clips_.empty()) clips_.pop_back();
    SetSdlClip();
}

void Renderer::SetSdlClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
        // SDL reads an empty clip as "no clip": clip to one pixel off screen instead.
        const SDL_Rect off{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &off);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

void Renderer::Flush() {
    if (indices_.empty()) return;
    SDL_Texture* t = batchTexture_;
    if (t) SDL_SetTextureBlendMode(t, ToSdl(batchBlend_));
    else SDL_SetRenderDrawBlendMode(renderer_, ToSdl(batchBlend_));
    SDL_RenderGeometry(renderer_, t, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
    if (t && batchBlend_ != BlendMode::Alpha) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++stats_.batches;
    stats_.triangles += int(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

void Renderer::SyncPixels() {
    Flush();
    if (renderer_) SDL_RenderFlush(renderer_);
}

void Renderer::SetTarget(Texture* target) {
    Flush();
    target_ = target;
    SDL_SetRenderTarget(renderer_, target ? target->sdl() : nullptr);
    SetSdlClip();
}

void Renderer::FillPolygonRows(const std::vector<Vec2>& p, const std::vector<int>& triangles, SDL_Color top,
                               SDL_Color bottom, float topY, float bottomY) {
    const size_t n = p.size();
    if (n < 3) return;
    auto colorAt = [&](float y) {
        const float t = bottomY > topY ? Mathf::Clamp01((y - topY) / (bottomY - topY)) : 0.f;
        auto mix = [t](Uint8 a, Uint8 b) { return Uint8(std::lround(float(a) + (float(b) - float(a)) * t)); };
        return SDL_Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
    };
    if (!softwareFastPaths()) {
        polygonScratch_.clear();
        for (const Vec2& v : p) polygonScratch_.push_back(SDL_Vertex{{v.x, v.y}, colorAt(v.y), {0, 0}});
        // Opaque colours blend to themselves: an accelerated renderer keeps them in the batch.
        DrawGeometry(nullptr, polygonScratch_.data(), int(n), triangles.data(), int(triangles.size()),
                     software_ ? BlendMode::None : BlendMode::Alpha);
        return;
    }
    Flush();
    const SDL_Point out = outputSize();
    float minY = p[0].y, maxY = p[0].y;
    for (const Vec2& v : p) minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(out.y - 1, int(std::ceil(maxY)));
    // Opaque spans written straight into the pixels when we can reach them: SDL's own fill
    // gives the same pixels, one queued command a span.
    SDL_Surface* direct = directSurface();
    const bool inPlace = SoftwareBlit::Usable(direct);
    SDL_Rect bounds{0, 0, out.x, out.y};
    if (inPlace) {
        SyncPixels();
        if (!clips_.empty() && !SDL_IntersectRect(&bounds, &clips_.back(), &bounds)) bounds = {0, 0, 0, 0};
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (int y = y0; y <= y1; ++y) {
        // Even-odd crossings of the row's centre line.
        const float cy = float(y) + 0.5f;
        crossings_.clear();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = p[i], b = p[(i + 1) % n];
            if ((a.y <= cy) == (b.y <= cy)) continue;
            crossings_.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        if (crossings_.size() < 2) continue;
        std::sort(crossings_.begin(), crossings_.end());
        const SDL_Color c = colorAt(cy);
        if (inPlace) {
            if (y < bounds.y || y >= bounds.y + bounds.h) continue;
            const Uint32 pixel = SDL_MapRGBA(direct->format, c.r, c.g, c.b, 255);
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct->pixels) + y * direct->pitch);
            for (size_t k = 0; k + 1 < crossings_.size(); k += 2) {
                const int xa = std::max(bounds.x, int(std::lround(crossings_[k])));
                const int xb = std::min(bounds.x + bounds.w, int(std::lround(crossings_[k + 1])));
                if (xb > xa) std::fill(row + xa, row + xb, pixel);
            }
            continue;
        }
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        for (size_t k = 0; k + 1 < crossings_.size(); k += 2) {
            const int xa = std::max(0, int(std::lround(crossings_[k])));
            const int xb = std::min(out.x, int(std::lround(crossings_[k + 1])));
            if (xb <= xa) continue;
            const SDL_Rect span{xa, y, xb - xa, 1};
            SDL_RenderFillRect(renderer_, &span);
        }
    }
    ++stats_.batches;
    stats_.triangles += int(triangles.size() / 3);
}

bool Renderer::FillConvexPolygon(const SDL_Vertex* p, int n) {
    if (!softwareFastPaths() || !renderer_ || n < 3) return false;
    const SDL_Color c = p[0].color;
    for (int i = 1; i < n; ++i)
        if (p[i].color.r != c.r || p[i].color.g != c.g || p[i].color.b != c.b || p[i].color.a != c.a) return false;
    float minY = p[0].position.y, maxY = minY;
    for (int i = 0; i < n; ++i) minY = std::min(minY, p[i].position.y), maxY = std::max(maxY, p[i].position.y);
    const SDL_Point out = outputSize();
    const int y0 = std::max(0, int(std::ceil(minY - 0.5f))), y1 = std::min(out.y, int(std::ceil(maxY - 0.5f)));
    // Pixels whose centres are inside, as the triangles would cover them; a run of rows with
    // the same span is filled at once.
    int runY = y0, runA = 0, runB = 0;
    auto fill = [&](int untilY) {
        if (runB > runA && untilY > runY)
            FillRect(SDL_FRect{float(runA), float(runY), float(runB - runA), float(untilY - runY)}, c);
    };
    for (int y = y0; y < y1; ++y) {
        const float cy = float(y) + 0.5f;
        float xa = 1e30f, xb = -1e30f;
        for (int i = 0; i < n; ++i) {
            const SDL_FPoint a = p[i].position, b = p[(i + 1) % n].position;
            if ((a.y <= cy) == (b.y <= cy)) continue;
            const float x = a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x);
            xa = std::min(xa, x), xb = std::max(xb, x);
        }
        const int a = std::max(0, int(std::ceil(xa - 0.5f))), b = std::min(out.x, int(std::ceil(xb - 0.5f)));
        if (a != runA || b != runB) {
            fill(y);
            runY = y, runA = a, runB = b;
        }
    }
    fill(y1);
    return true;
}

// ---- the frame ----

int Renderer::AddOverlay(int sortOrder, DrawCallback draw) {
    const int id = nextOverlay_++;
    overlays_.push_back(Overlay{id, sortOrder, std::move(draw)});
    if (drawingOverlays_) return id;  // sorted in after this frame's overlays
    SortOverlays();
    return id;
}

void Renderer::SortOverlays() {
    // Stable, in place: std::stable_sort would take a buffer from the heap every frame.
    for (size_t i = 1; i < overlays_.size(); ++i)
        for (size_t j = i; j > 0 && overlays_[j].order < overlays_[j - 1].order; --j) std::swap(overlays_[j], overlays_[j - 1]);
}

void Renderer::RemoveOverlay(int id) {
    for (Overlay& o : overlays_)
        if (o.id == id) o.draw = nullptr;  // compacted after the frame: removal is safe while drawing
    if (!drawingOverlays_) CompactOverlays();
}

void Renderer::CompactOverlays() {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [](const Overlay& o) { return !o.draw; }),
                    overlays_.end());
}

void Renderer::DrawFrame() {
    if (!renderer_) return;
    stats_ = {};
    ++frame_;
    if (!worldPass_) Clear(Color::Black());  // the world pass clears to its camera's colour
    if (worldPass_) worldPass_(*this);
    Flush();
    if (effectPass_) effectPass_(*this);
    Flush();
    clips_.clear();
    SetSdlClip();
    // Overlays may add or remove overlays while drawing: removals leave a hole until the end,
    // additions (sorted in) wait for the next frame.
    drawingOverlays_ = true;
    overlayIds_.clear();
    for (const Overlay& o : overlays_) overlayIds_.push_back(o.id);
    for (int id : overlayIds_) {
        for (Overlay& o : overlays_) {
            if (o.id != id) continue;
            if (o.draw) o.draw(*this);
            break;
        }
        Flush();
    }
    drawingOverlays_ = false;
    CompactOverlays();
    SortOverlays();
    if (!clips_.empty()) {
        clips_.clear();
        SetSdlClip();
    }
    lastStats_ = stats_;
}
