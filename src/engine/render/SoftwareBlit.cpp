#include "engine/render/SoftwareBlit.hpp"

#include <algorithm>
#include <cstring>

namespace {

// Runs shorter than this (pixels) are blended rather than copied or skipped: a run costs more
// to start than a few pixels cost to blend.
constexpr int kShortestRun = 8;

// Four pixels a step: SSE2's width, which every x86-64 has.
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;  // pixels a step

inline U32x4 Splat(uint32_t v) { return U32x4{} + v; }

inline U32x4 Select(U32x4 mask, U32x4 yes, U32x4 no) { return (mask & yes) | (~mask & no); }

// Red and blue change places (ABGR <-> ARGB).
inline U32x4 SwapRedBlue(U32x4 p) {
    return (p & Splat(0xFF00FF00u)) | ((p >> 16) & Splat(0xFFu)) | ((p & Splat(0xFFu)) << 16);
}

// SDL blends per-pixel alpha two ways, and each rounds its own way; we give its exact values.
// Source and destination of different channel orders: each colour channel becomes
// (d * (256 - a) + s * a) >> 8, the alpha a + (da * (255 - a) >> 8).
inline U32x4 BlendSwizzled(U32x4 s, U32x4 d) {
    const U32x4 a = s >> 24, a2 = a | (a << 16);
    const U16x8 fa = U16x8(a2), fia = U16x8(Splat(0x01000100u) - a2);
    const U16x8 srb = U16x8(s & Splat(0x00FF00FFu)), drb = U16x8(d & Splat(0x00FF00FFu));
    const U16x8 sga = U16x8((s >> 8) & Splat(0x00FF00FFu)), dga = U16x8((d >> 8) & Splat(0x00FF00FFu));
    const U16x8 rb = (drb * fia + srb * fa) >> 8;
    const U16x8 g = (dga * fia + sga * fa) >> 8;                  // its alpha lane is not used
    const U16x8 da = (dga * U16x8(Splat(0x00FF00FFu) - a2)) >> 8;  // da * (255 - a) >> 8 in the alpha lane
    const U32x4 alpha = ((U32x4(da) >> 16) + a) << 24;
    return (U32x4(rb) & Splat(0x00FF00FFu)) | ((U32x4(g) & Splat(0xFFu)) << 8) | alpha;
}

// The same channel order: every channel (alpha taken as 255 for itself) becomes
// (s * a >> 8) + (d * (255 - a) >> 8).
inline U32x4 BlendSameOrder(U32x4 s, U32x4 d) {
    const U32x4 a = s >> 24, a2 = a | (a << 16);
    const U16x8 fa = U16x8(a2), fga = U16x8(a | Splat(0x00FF0000u)), fd = U16x8(Splat(0x00FF00FFu) - a2);
    const U16x8 srb = U16x8(s & Splat(0x00FF00FFu)), drb = U16x8(d & Splat(0x00FF00FFu));
    const U16x8 sga = U16x8((s >> 8) & Splat(0x00FF00FFu)), dga = U16x8((d >> 8) & Splat(0x00FF00FFu));
    const U16x8 rb = ((srb * fa) >> 8) + ((drb * fd) >> 8);
    const U16x8 ga = ((sga * fga) >> 8) + ((dga * fd) >> 8);
    return U32x4(rb) | (U32x4(ga) << 8);
}

// Four pixels (ABGR ones when kSwap) by one of the two roundings: transparent ones leave the
// picture as it is, opaque ones replace it.
template <bool kSwap, bool kSwizzled>
inline U32x4 Blend8(U32x4 s, U32x4 d) {
    if constexpr (kSwap) s = SwapRedBlue(s);
    const U32x4 a = s >> 24;
    const U32x4 mixed = kSwizzled ? BlendSwizzled(s, d) : BlendSameOrder(s, d);
    return Select(U32x4(a == Splat(0)), d, Select(U32x4(a == Splat(255)), s, mixed));
}

inline U32x4 Reverse(U32x4 v) { return __builtin_shuffle(v, U32x4{3, 2, 1, 0}); }

// Blends n source pixels over out[0..n): read forwards from `in`, or backwards from in[-1]
// down when mirrored.
template <bool kSwap, bool kSwizzled, bool kMirror>
void BlendRun(uint32_t* out, const uint32_t* in, int n) {
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        U32x4 s, d;
        if constexpr (kMirror) {
            std::memcpy(&s, in - i - kLanes, sizeof s);
            s = Reverse(s);
        } else {
            std::memcpy(&s, in + i, sizeof s);
        }
        std::memcpy(&d, out + i, sizeof d);
        const U32x4 r = Blend8<kSwap, kSwizzled>(s, d);
        std::memcpy(out + i, &r, sizeof r);
    }
    if (i == n) return;
    // The last few through the same arithmetic, so that every pixel gets the same values.
    const int rest = n - i;
    uint32_t sb[kLanes] = {}, db[kLanes] = {};
    for (int k = 0; k < rest; ++k) sb[k] = kMirror ? in[-1 - i - k] : in[i + k];
    std::memcpy(db, out + i, size_t(rest) * 4);
    U32x4 s, d;
    std::memcpy(&s, sb, sizeof s);
    std::memcpy(&d, db, sizeof d);
    const U32x4 r = Blend8<kSwap, kSwizzled>(s, d);
    std::memcpy(db, &r, sizeof r);
    std::memcpy(out + i, db, size_t(rest) * 4);
}

template <bool kSwap, bool kMirror>
void CopyRun(uint32_t* out, const uint32_t* in, int n) {
    if constexpr (!kSwap && !kMirror) {
        std::memcpy(out, in, size_t(n) * 4);
    } else {
        for (int k = 0; k < n; ++k) {
            uint32_t p = kMirror ? in[-1 - k] : in[k];
            if constexpr (kSwap) p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            out[k] = p;
        }
    }
}

}  // namespace

bool SoftwareBlit::Usable(const SDL_Surface* target) {
    return target && target->pixels && target->format && target->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           !SDL_MUSTLOCK(target);
}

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
    const auto* pixels = static_cast<const Uint8*>(locked);
    auto* picture = static_cast<Uint8*>(target->pixels);
    auto draw = [&]<bool kSwap, bool kSwizzled, bool kMirror>() {
        for (int y = area.y; y < area.y + area.h; ++y) {
            const int sy = from.y + (y - to.y);
            const auto* in = reinterpret_cast<const uint32_t*>(pixels + sy * pitch);
            auto* out = reinterpret_cast<uint32_t*>(picture + y * target->pitch);
            // The source columns that land inside the area.
            int s0, s1;
            if constexpr (kMirror) {
                s0 = from.x + (to.x + from.w - (area.x + area.w));
                s1 = from.x + (to.x + from.w - area.x);
            } else {
                s0 = from.x + (area.x - to.x);
                s1 = s0 + area.w;
            }
            for (uint32_t i = rowFirstRun_[size_t(sy)]; i < rowFirstRun_[size_t(sy) + 1]; ++i) {
                const Run& run = runs_[i];
                const int b = std::max(int(run.begin), s0), e = std::min(int(run.end), s1);
                if (e <= b) continue;
                if constexpr (kMirror) {
                    // Source column c lands on to.x + from.w - 1 - (c - from.x).
                    uint32_t* o = out + (to.x + from.w - (e - from.x));
                    if (run.copy) CopyRun<kSwap, true>(o, in + e, e - b);
                    else BlendRun<kSwap, kSwizzled, true>(o, in + e, e - b);
                } else {
                    uint32_t* o = out + (to.x + (b - from.x));
                    if (run.copy) CopyRun<kSwap, false>(o, in + b, e - b);
                    else BlendRun<kSwap, kSwizzled, false>(o, in + b, e - b);
                }
            }
        }
    };
    // SDL mirrors a part of an ABGR picture by way of a copy in ARGB, which then blends as a
    // same-order picture; the whole of one it mirrors as it is.
    if (mirror) {
        if (swapped_ && part) draw.template operator()<true, false, true>();
        else if (swapped_) draw.template operator()<true, true, true>();
        else draw.template operator()<false, false, true>();
    } else {
        if (swapped_) draw.template operator()<true, true, false>();
        else draw.template operator()<false, false, false>();
    }
    SDL_UnlockTexture(texture_);
    return true;
}
