#include "engine/render/SoftwareBlit.hpp"

#include <algorithm>
#include <cstring>

// The helpers below take and return vectors wider than SSE2's only inside this file, always
// inlined into code built for the wider unit: no call between files passes them.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Runs shorter than this (pixels) are blended rather than copied or skipped: a run costs more
// to start than a few pixels cost to blend.
constexpr int kShortestRun = 8;

// Four pixels a step with SSE2, which every x86-64 has; eight with AVX2 where the processor
// has it.
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U32x8 = uint32_t __attribute__((vector_size(32)));
using U16x16 = uint16_t __attribute__((vector_size(32)));
template <class U32> struct Wide;
template <> struct Wide<U32x4> {
    using U16 = U16x8;
    static constexpr int kLanes = 4;
    [[gnu::always_inline]] static U32x4 Reverse(U32x4 v) { return __builtin_shufflevector(v, v, 3, 2, 1, 0); }
};
template <> struct Wide<U32x8> {
    using U16 = U16x16;
    static constexpr int kLanes = 8;
    [[gnu::always_inline]] static U32x8 Reverse(U32x8 v) { return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0); }
};

template <class U32> [[gnu::always_inline]] inline U32 Splat(uint32_t v) { return U32{} + v; }

template <class U32> [[gnu::always_inline]] inline U32 Select(U32 mask, U32 yes, U32 no) {
    return (mask & yes) | (~mask & no);
}

// Red and blue change places (ABGR <-> ARGB).
template <class U32> [[gnu::always_inline]] inline U32 SwapRedBlue(U32 p) {
    return (p & Splat<U32>(0xFF00FF00u)) | ((p >> 16) & Splat<U32>(0xFFu)) | ((p & Splat<U32>(0xFFu)) << 16);
}

// SDL blends per-pixel alpha two ways, and each rounds its own way; we give its exact values.
// Source and destination of different channel orders: each colour channel becomes
// (d * (256 - a) + s * a) >> 8, the alpha a + (da * (255 - a) >> 8).
template <class U32> [[gnu::always_inline]] inline U32 BlendSwizzled(U32 s, U32 d) {
    using U16 = typename Wide<U32>::U16;
    const U32 a = s >> 24, a2 = a | (a << 16), low = Splat<U32>(0x00FF00FFu);
    const U16 fa = U16(a2), fia = U16(Splat<U32>(0x01000100u) - a2);
    const U16 srb = U16(s & low), drb = U16(d & low);
    const U16 sga = U16((s >> 8) & low), dga = U16((d >> 8) & low);
    const U16 rb = (drb * fia + srb * fa) >> 8;
    const U16 g = (dga * fia + sga * fa) >> 8;     // its alpha lane is not used
    const U16 da = (dga * U16(low - a2)) >> 8;     // da * (255 - a) >> 8 in the alpha lane
    const U32 alpha = ((U32(da) >> 16) + a) << 24;
    return (U32(rb) & low) | ((U32(g) & Splat<U32>(0xFFu)) << 8) | alpha;
}

// The same channel order: every channel (alpha taken as 255 for itself) becomes
// (s * a >> 8) + (d * (255 - a) >> 8).
template <class U32> [[gnu::always_inline]] inline U32 BlendSameOrder(U32 s, U32 d) {
    using U16 = typename Wide<U32>::U16;
    const U32 a = s >> 24, a2 = a | (a << 16), low = Splat<U32>(0x00FF00FFu);
    const U16 fa = U16(a2), fga = U16(a | Splat<U32>(0x00FF0000u)), fd = U16(low - a2);
    const U16 srb = U16(s & low), drb = U16(d & low);
    const U16 sga = U16((s >> 8) & low), dga = U16((d >> 8) & low);
    const U16 rb = ((srb * fa) >> 8) + ((drb * fd) >> 8);
    const U16 ga = ((sga * fga) >> 8) + ((dga * fd) >> 8);
    return U32(rb) | (U32(ga) << 8);
}

// A step of pixels (ABGR ones when kSwap) by one of the two roundings: transparent ones leave
// the picture as it is, opaque ones replace it.
template <class U32, bool kSwap, bool kSwizzled> [[gnu::always_inline]] inline U32 BlendStep(U32 s, U32 d) {
    if constexpr (kSwap) s = SwapRedBlue(s);
    const U32 a = s >> 24;
    const U32 mixed = kSwizzled ? BlendSwizzled(s, d) : BlendSameOrder(s, d);
    return Select(U32(a == Splat<U32>(0)), d, Select(U32(a == Splat<U32>(255)), s, mixed));
}

// Blends n source pixels over out[0..n): read forwards from `in`, or backwards from in[-1]
// down when mirrored.
template <class U32, bool kSwap, bool kSwizzled, bool kMirror>
[[gnu::always_inline]] inline void BlendRun(uint32_t* out, const uint32_t* in, int n) {
    constexpr int kLanes = Wide<U32>::kLanes;
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        U32 s, d;
        if constexpr (kMirror) {
            std::memcpy(&s, in - i - kLanes, sizeof s);
            s = Wide<U32>::Reverse(s);
        } else {
            std::memcpy(&s, in + i, sizeof s);
        }
        std::memcpy(&d, out + i, sizeof d);
        const U32 r = BlendStep<U32, kSwap, kSwizzled>(s, d);
        std::memcpy(out + i, &r, sizeof r);
    }
    if (i == n) return;
    // The last few through the same arithmetic, so that every pixel gets the same values.
    const int rest = n - i;
    uint32_t sb[kLanes] = {}, db[kLanes] = {};
    for (int k = 0; k < rest; ++k) sb[k] = kMirror ? in[-1 - i - k] : in[i + k];
    std::memcpy(db, out + i, size_t(rest) * 4);
    U32 s, d;
    std::memcpy(&s, sb, sizeof s);
    std::memcpy(&d, db, sizeof d);
    const U32 r = BlendStep<U32, kSwap, kSwizzled>(s, d);
    std::memcpy(db, &r, sizeof r);
    std::memcpy(out + i, db, size_t(rest) * 4);
}

template <class U32, bool kSwap, bool kMirror>
[[gnu::always_inline]] inline void CopyRun(uint32_t* out, const uint32_t* in, int n) {
    if constexpr (!kSwap && !kMirror) {
        std::memcpy(out, in, size_t(n) * 4);
    } else {
        constexpr int kLanes = Wide<U32>::kLanes;
        int i = 0;
        for (; i + kLanes <= n; i += kLanes) {
            U32 s;
            if constexpr (kMirror) {
                std::memcpy(&s, in - i - kLanes, sizeof s);
                s = Wide<U32>::Reverse(s);
            } else {
                std::memcpy(&s, in + i, sizeof s);
            }
            if constexpr (kSwap) s = SwapRedBlue(s);
            std::memcpy(out + i, &s, sizeof s);
        }
        for (; i < n; ++i) {
            uint32_t p = kMirror ? in[-1 - i] : in[i];
            if constexpr (kSwap) p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            out[i] = p;
        }
    }
}

// One blit's rows: where the picture and the source lie, and which rows of runs to walk.
struct Job {
    const Uint8* pixels;
    int pitch;
    Uint8* picture;
    int picturePitch;
    SDL_Rect from, area;
    SDL_Point to;
    const SoftwareBlit::Run* runs;
    const uint32_t* rowFirstRun;
};

template <class U32, bool kSwap, bool kSwizzled, bool kMirror> [[gnu::always_inline]] inline void DrawRows(const Job& j) {
    for (int y = j.area.y; y < j.area.y + j.area.h; ++y) {
        const int sy = j.from.y + (y - j.to.y);
        const auto* in = reinterpret_cast<const uint32_t*>(j.pixels + sy * j.pitch);
        auto* out = reinterpret_cast<uint32_t*>(j.picture + y * j.picturePitch);
        // The source columns that land inside the area.
        int s0, s1;
        if constexpr (kMirror) {
            s0 = j.from.x + (j.to.x + j.from.w - (j.area.x + j.area.w));
            s1 = j.from.x + (j.to.x + j.from.w - j.area.x);
        } else {
            s0 = j.from.x + (j.area.x - j.to.x);
            s1 = s0 + j.area.w;
        }
        for (uint32_t i = j.rowFirstRun[sy]; i < j.rowFirstRun[sy + 1]; ++i) {
            const SoftwareBlit::Run& run = j.runs[i];
            const int b = std::max(int(run.begin), s0), e = std::min(int(run.end), s1);
            if (e <= b) continue;
            if constexpr (kMirror) {
                // Source column c lands on to.x + from.w - 1 - (c - from.x).
                uint32_t* o = out + (j.to.x + j.from.w - (e - j.from.x));
                if (run.copy) CopyRun<U32, kSwap, true>(o, in + e, e - b);
                else BlendRun<U32, kSwap, kSwizzled, true>(o, in + e, e - b);
            } else {
                uint32_t* o = out + (j.to.x + (b - j.from.x));
                if (run.copy) CopyRun<U32, kSwap, false>(o, in + b, e - b);
                else BlendRun<U32, kSwap, kSwizzled, false>(o, in + b, e - b);
            }
        }
    }
}

// How SDL would blend this blit.
enum class Way { Same, Swizzled, MirroredSame, MirroredSwizzled, MirroredSwappedSameRounding };

template <class U32> [[gnu::always_inline]] inline void DrawAll(const Job& j, Way way) {
    switch (way) {
    case Way::Same: return DrawRows<U32, false, false, false>(j);
    case Way::Swizzled: return DrawRows<U32, true, true, false>(j);
    case Way::MirroredSame: return DrawRows<U32, false, false, true>(j);
    case Way::MirroredSwizzled: return DrawRows<U32, true, true, true>(j);
    case Way::MirroredSwappedSameRounding: return DrawRows<U32, true, false, true>(j);
    }
}

__attribute__((target("avx2"))) void DrawWide(const Job& j, Way way) { DrawAll<U32x8>(j, way); }
void DrawNarrow(const Job& j, Way way) { DrawAll<U32x4>(j, way); }

bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}
bool useWide = HasAvx2();

}  // namespace

bool SoftwareBlit::Usable(const SDL_Surface* target) {
    return target && target->pixels && target->format && target->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           !SDL_MUSTLOCK(target);
}

void SoftwareBlit::SetWideSteps(bool wide) { useWide = wide && HasAvx2(); }
bool SoftwareBlit::wideSteps() { return useWide; }

std::unique_ptr<SoftwareBlit> SoftwareBlit::Open(SDL_Texture* texture, const SDL_Surface* made) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!texture || !made || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) return nullptr;
    if (access != SDL_TEXTUREACCESS_STREAMING || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
        return nullptr;
    if (made->w != w || made->h != h || made->format->format != format || w > 0xFFFF) return nullptr;
    // Only where locking shows the very pixels SDL draws from (its software renderer does).
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    bool same = pitch >= w * 4;
    for (int y = 0; same && y < h; ++y)
        same = std::memcmp(static_cast<const Uint8*>(pixels) + y * pitch, static_cast<const Uint8*>(made->pixels) + y * made->pitch,
                           size_t(w) * 4) == 0;
    SDL_UnlockTexture(texture);
    if (!same) return nullptr;
    auto blit = std::unique_ptr<SoftwareBlit>(new SoftwareBlit());
    blit->texture_ = texture;
    blit->width_ = w;
    blit->height_ = h;
    blit->swapped_ = format == SDL_PIXELFORMAT_ABGR8888;
    blit->CutRows(made);
    return blit;
}

void SoftwareBlit::Update(const SDL_Surface* surface, const SDL_Rect&) { CutRows(surface); }

void SoftwareBlit::CutRows(const SDL_Surface* surface) {
    runs_.clear();
    rowFirstRun_.clear();
    rowFirstRun_.reserve(size_t(height_) + 1);
    // Room for a few runs a row at once: a picture made mid-level (a label's new text) then
    // cuts its rows without growing the list step by step.
    if (runs_.capacity() < size_t(height_) * 4) runs_.reserve(size_t(height_) * 4);
    const int w = std::min(width_, surface->w), h = std::min(height_, surface->h);
    auto flush = [this](int begin, int end, bool copy) {
        if (end <= begin) return;
        if (!runs_.empty() && rowFirstRun_.back() < runs_.size() && runs_.back().end == begin && !runs_.back().copy &&
            !copy) {
            runs_.back().end = uint16_t(end);  // two blended runs side by side are one
            return;
        }
        runs_.push_back(Run{uint16_t(begin), uint16_t(end), copy});
    };
    for (int y = 0; y < height_; ++y) {
        rowFirstRun_.push_back(uint32_t(runs_.size()));
        if (y >= h) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        // Stretches of one kind: 0 transparent, 1 partly covered, 2 opaque. Short transparent
        // and opaque ones inside are blended with their neighbours.
        int x = 0;
        while (x < w) {
            const uint32_t a = row[x] >> 24;
            const int kind = a == 0 ? 0 : a == 255 ? 2 : 1;
            int e = x + 1;
            while (e < w) {
                const uint32_t b = row[e] >> 24;
                if ((b == 0 ? 0 : b == 255 ? 2 : 1) != kind) break;
                ++e;
            }
            if (kind == 1 || e - x < kShortestRun) {
                if (kind != 0 || (x > 0 && e < w)) flush(x, e, false);
            } else if (kind == 2) {
                flush(x, e, true);
            }
            x = e;
        }
    }
    rowFirstRun_.push_back(uint32_t(runs_.size()));
}

bool SoftwareBlit::StretchInto(const SDL_Rect& from, SoftwareBlit& copy, int w, int h) const {
    if (copy.swapped_ || w > copy.width_ || h > copy.height_ || w <= 0 || h <= 0) return false;
    void *in = nullptr, *out = nullptr;
    int inPitch = 0, outPitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &in, &inPitch) != 0) return false;
    if (SDL_LockTexture(copy.texture_, nullptr, &out, &outPitch) != 0) {
        SDL_UnlockTexture(texture_);
        return false;
    }
    // SDL's own resize, on its surfaces over the same pixels.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        in, width_, height_, 32, inPitch, swapped_ ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(out, copy.width_, copy.height_, 32, outPitch, SDL_PIXELFORMAT_ARGB8888);
    bool ok = source && target;
    if (ok) {
        SDL_FillRect(target, nullptr, 0);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect part = from, to{0, 0, w, h};
        ok = SDL_BlitScaled(source, &part, target, &to) == 0;
        copy.CutRows(target);
    }
    if (source) SDL_FreeSurface(source);
    if (target) SDL_FreeSurface(target);
    SDL_UnlockTexture(copy.texture_);
    SDL_UnlockTexture(texture_);
    return ok;
}

bool SoftwareBlit::Draw(SDL_Surface* target, const SDL_Rect& clip, SDL_Rect from, SDL_Point to, bool mirror) const {
    if (!Usable(target)) return false;
    const bool part = from.x != 0 || from.y != 0 || from.w != width_ || from.h != height_;
    // The source inside the texture, the destination inside the picture and the clip.
    SDL_Rect src{0, 0, width_, height_};
    if (!SDL_IntersectRect(&from, &src, &src)) return true;
    if (!mirror) {
        to.x += src.x - from.x;
    } else {
        to.x += (from.x + from.w) - (src.x + src.w);
    }
    to.y += src.y - from.y;
    from = src;
    SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect area{to.x, to.y, from.w, from.h};
    if (!SDL_IntersectRect(&bounds, &clip, &bounds) || !SDL_IntersectRect(&area, &bounds, &area)) return true;
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &locked, &pitch) != 0) return false;
    const Job job{static_cast<const Uint8*>(locked), pitch, static_cast<Uint8*>(target->pixels), target->pitch,
                  from, area, to, runs_.data(), rowFirstRun_.data()};
    // SDL mirrors a part of an ABGR picture by way of a copy in ARGB, which then blends as a
    // same-order picture; the whole of one it mirrors as it is.
    Way way = swapped_ ? Way::Swizzled : Way::Same;
    if (mirror) way = !swapped_ ? Way::MirroredSame : part ? Way::MirroredSwappedSameRounding : Way::MirroredSwizzled;
    if (useWide) DrawWide(job, way);
    else DrawNarrow(job, way);
    SDL_UnlockTexture(texture_);
    return true;
}
