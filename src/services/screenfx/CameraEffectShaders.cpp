#include "services/screenfx/CameraEffectShaders.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/NoiseTexture.hpp"
#include "engine/render/ScreenEffect.hpp"
#include "services/screenfx/BrokenGlass.hpp"

// Each program redraws the finished picture with what a screen pass offers: lens drops that
// refract the picture, colour fields, row shimmer, a warped grid and small sprites. Big faded
// images are avoided on purpose: they are the software renderer's slowest draw.
namespace {

constexpr float kReferenceHeight = 720.f;  // art sizes below are in pixels at this height

float Hash01(uint32_t i, uint32_t salt) {
    uint32_t x = i * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return float(x >> 8) / float(1u << 24);
}

float Frac(float v) { return v - std::floor(v); }

// Where a recurring drop is in its life: which life it is on and how far into it (0..1). `cycles`
// is the effect's clock in lives, `offset` staggers the drops.
struct Life {
    uint32_t round;
    float phase;
};
Life LifeAt(float cycles, float offset) {
    const float clock = cycles + offset;
    return {uint32_t(std::floor(clock)), clock - std::floor(clock)};
}
float SmoothStep(float a, float b, float x) {
    const float t = Mathf::Clamp01((x - a) / (b - a));
    return t * t * (3.f - 2.f * t);
}
Uint8 Byte(float v01) { return static_cast<Uint8>(Mathf::Clamp01(v01) * 255.f + 0.5f); }

// Sprites are rasterised at a few sizes only (about 12 % apart) and scaled to the exact size
// when drawn, so that drops and flakes of every size share a handful of rasters.
float RasterSize(float px) {
    const float step = std::round(std::log2(std::max(px, 2.f)) * 6.f);
    return std::exp2(step / 6.f);
}

// A sprite waiting to be drawn: sprites of one round are drawn grouped by raster, so that the
// accelerated renderer batches them (the software renderer blits each one all the same).
struct QueuedSprite {
    Texture* texture;
    size_t sequence;  // keeps the order within one raster (std::sort allocates nothing)
    SDL_FRect dst, uv;
    SDL_Color tint;
    BlendMode blend;
};
std::vector<QueuedSprite>& SpriteQueue() {
    static std::vector<QueuedSprite> queue;  // kept from frame to frame: no allocation once grown
    return queue;
}
void DrawQueuedSprites(ScreenEffectPass& pass) {
    std::vector<QueuedSprite>& queue = SpriteQueue();
    std::sort(queue.begin(), queue.end(), [](const QueuedSprite& a, const QueuedSprite& b) {
        if (a.texture != b.texture) return std::less<Texture*>()(a.texture, b.texture);
        return a.sequence < b.sequence;
    });
    for (const QueuedSprite& q : queue) pass.renderer.DrawImageRect(q.texture, q.dst, q.tint, q.blend, &q.uv);
    queue.clear();
}

// Queues part `uv` of `image` centred on `dst`, at the nearest raster size: an unscaled blit
// with a white tint is the software renderer's fast path.
void Sprite(SvgImage* image, SDL_FRect dst, SDL_FRect uv, SDL_Color tint = {255, 255, 255, 255},
            BlendMode blend = BlendMode::Alpha) {
    if (!image || dst.w < 1 || dst.h < 1) return;
    const float side = RasterSize(std::max(dst.w / uv.w, dst.h / uv.h));
    const Vec2 natural = image->size();
    const float aspect = natural.y > 0 ? natural.x / natural.y : 1.f;
    Texture* t = aspect >= 1 ? image->TextureForSize(side, side / aspect) : image->TextureForSize(side * aspect, side);
    if (!t) return;
    const float w = std::round(float(t->width()) * uv.w), h = std::round(float(t->height()) * uv.h);
    const SDL_FRect snapped{std::round(dst.x + dst.w * 0.5f - w * 0.5f), std::round(dst.y + dst.h * 0.5f - h * 0.5f), w, h};
    std::vector<QueuedSprite>& queue = SpriteQueue();
    queue.push_back(QueuedSprite{t, queue.size(), snapped, uv, tint, blend});
}

// Drops are drawn in two rounds, every lens first and then every highlight: the accelerated
// renderer then sends two batches instead of two per drop (a lens samples the picture, a
// highlight the drop's art).
struct Drop {
    Vec2 centre;
    float radius;
    SDL_FRect dst, uv;
};
std::vector<Drop>& DropScratch() {
    static std::vector<Drop> drops;  // kept from frame to frame: no allocation once grown
    drops.clear();
    return drops;
}
void DrawDrops(ScreenEffectPass& pass, SvgImage* art, const std::vector<Drop>& drops, float refraction) {
    for (const Drop& d : drops) pass.Lens(d.centre, d.radius, refraction);
    for (const Drop& d : drops) Sprite(art, d.dst, d.uv);
    DrawQueuedSprites(pass);
}

// ---------------------------------------------------------------- lens rain
// Texture2: left half a drop's rim and highlight, right half a rain streak.
void AtRainProgram(ScreenEffectPass& pass, const Material& m) {
    pass.Copy();
    const float fade = Mathf::Clamp01(m.GetFloat("_Value"));
    if (fade <= 0.f) return;
    const Vec2 res = pass.size();
    const float scale = res.y / kReferenceHeight;
    const float t = m.GetFloat("_TimeX");
    const float intensity = std::max(0.f, m.GetFloat("_Value2"));
    const float dirX = m.GetFloat("_Value3");
    const float speed = std::max(0.f, m.GetFloat("_Value4"));
    const float size = std::max(0.f, m.GetFloat("_Value5"));
    const float distortion = std::max(0.f, m.GetFloat("_Value6"));
    SvgImage* art = m.GetTexture("Texture2");

    // A rainy sky is darker above.
    pass.Shade(1, 4, SDL_Color{22, 30, 48, 255}, [&](Vec2 uv) { return fade * 0.28f * (1.f - uv.y); });

    // Rain in the air: thin streaks slanted by the wind.
    const int streaks = int(150.f * intensity);
    const Uint8 streakAlpha = Byte(fade * 0.8f);
    for (int i = 0; i < streaks; ++i) {
        const uint32_t id = uint32_t(i);
        const float len = (26.f + 38.f * Hash01(id, 3)) * scale;
        const float fall = (1.5f + 1.1f * Hash01(id, 4)) * (0.6f + speed);  // screen heights per second
        const float y = Frac(Hash01(id, 2) + t * fall) * (res.y + len) - len;
        const float x = Frac(Hash01(id, 1) + dirX * (y / res.y)) * res.x;
        if (!art) continue;
        Texture* tex = art->TextureForSize(RasterSize(64 * scale) * 2, RasterSize(64 * scale));
        if (!tex) continue;
        const float w = 2.2f * scale, slant = dirX * len;
        const SDL_Color c{255, 255, 255, streakAlpha};
        const SDL_Vertex v[4] = {{{x + slant, y}, c, {0.5f, 0}},
                                 {{x + slant + w, y}, c, {1, 0}},
                                 {{x + w, y + len}, c, {1, 1}},
                                 {{x, y + len}, c, {0.5f, 1}}};
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        pass.renderer.DrawGeometry(tex, v, 4, kQuad, 6, BlendMode::Additive);
    }

    // Drops on the lens: each lands, sits a while and runs down, then lands elsewhere.
    const int drops = int(44.f * intensity);
    const float refraction = std::min(0.9f, 0.35f + distortion * 6.f);
    std::vector<Drop>& lensDrops = DropScratch();
    for (int i = 0; i < drops; ++i) {
        const uint32_t id = uint32_t(i);
        const float life = 5.f + 6.f * Hash01(id, 10);  // seconds at speed 0.275
        const auto [round, phase] = LifeAt(t * (speed / 0.275f) / life, Hash01(id, 11));
        const float grow = SmoothStep(0.f, 0.08f, phase);
        const float slide = phase > 0.55f ? (phase - 0.55f) * (phase - 0.55f) * 2.2f : 0.f;
        const float radius = (4.f + 9.f * Hash01(id + round * 131u, 12)) * size * scale * grow * fade;
        if (radius < 1.5f) continue;
        const Vec2 c{(Hash01(id + round * 131u, 13) + dirX * phase * 0.2f) * res.x,
                     (Hash01(id + round * 131u, 14) * 0.85f + slide) * res.y};
        if (c.y - radius > res.y) continue;
        lensDrops.push_back(Drop{c, radius, SDL_FRect{c.x - radius * 1.1f, c.y - radius * 1.1f, radius * 2.2f, radius * 2.2f},
                                 SDL_FRect{0, 0, 0.5f, 1}});
    }
    DrawDrops(pass, art, lensDrops, refraction);

    // Storm: now and then a double flash of lightning.
    if (m.GetFloat("_Value7") > 0.5f) {
        const float ph = std::fmod(t, 9.5f);
        float flash = 0;
        if (ph < 0.12f) flash = 1.f - ph / 0.12f;
        else if (ph > 0.2f && ph < 0.34f) flash = 0.7f * (1.f - (ph - 0.2f) / 0.14f);
        if (flash > 0) pass.Fill(SDL_Color{200, 212, 255, Byte(flash * 0.5f * fade)}, BlendMode::Additive);
    }
}

// ---------------------------------------------------------------- broken glass
// _MainTex2: four crack patterns in a 2 × 2 atlas: small (top left), medium (top right),
// high (bottom left), big (bottom right).
void BrokenGlassProgram(ScreenEffectPass& pass, const Material& m) {
    pass.Copy();
    const Vec2 res = pass.size();
    const float reflect = m.GetFloat("_Value");
    const float levels[4] = {m.GetFloat("_Value2"), m.GetFloat("_Value3"), m.GetFloat("_Value4"), m.GetFloat("_Value5")};
    // Shards of the big and high patterns sit a little askew, each its own way.
    const float shatter = Mathf::Clamp01(levels[3]) + 0.5f * Mathf::Clamp01(levels[2]);
    if (reflect != 0.f && shatter > 0.f) {
        constexpr Vec2 kImpact{0.63f, 0.42f};  // where the big pattern was struck
        const float aspect = res.x / res.y;
        const auto shards = [&](Vec2 uv) {
            const Vec2 d{(uv.x - kImpact.x) * aspect, uv.y - kImpact.y};
            const float angle = std::atan2(d.y, d.x) + Mathf::PI;
            const uint32_t shard = uint32_t(angle / (2.f * Mathf::PI / 11.f)) + (d.Length() > 0.38f ? 11u : 0u);
            const float shift = reflect * shatter * 1.6f * res.x;  // pixels
            return Vec2{(Hash01(shard, 40) - 0.5f) * 2.f * shift, (Hash01(shard, 41) - 0.5f) * 2.f * shift};
        };
        pass.ShiftCells(40, 24, std::cref(shards));  // by reference: no allocation per frame
    }
    SvgImage* art = m.GetTexture("_MainTex2");
    for (int k = 0; k < 4; ++k) {
        const float v = Mathf::Clamp01(levels[k]);
        if (v > 0.f) pass.Image(art, SDL_FRect{0, 0, res.x, res.y}, BrokenGlass::kPatterns[k], Byte(v));
    }
}

// ---------------------------------------------------------------- running drops
// Texture2: a fine droplet. Texture3: the three kinds of big drop side by side.
void FXRainProgram(ScreenEffectPass& pass, const Material& m) {
    pass.Copy();
    const float fade = Mathf::Clamp01(m.GetFloat("_Value"));
    if (fade <= 0.f) return;
    const Vec2 res = pass.size();
    const float scale = res.y / kReferenceHeight;
    const float t = m.GetFloat("_TimeX");
    const float speed = std::max(0.f, m.GetFloat("_Speed"));
    SvgImage* fine = m.GetTexture("Texture2");
    SvgImage* big = m.GetTexture("Texture3");

    // Fine droplets come and go all over the lens.
    std::vector<Drop>& fineDrops = DropScratch();
    for (int i = 0; i < 90; ++i) {
        const uint32_t id = uint32_t(i);
        const float life = 4.f + 5.f * Hash01(id, 20);
        const auto [round, phase] = LifeAt(t * speed / life, Hash01(id, 21));
        const float env = SmoothStep(0.f, 0.1f, phase) * (1.f - SmoothStep(0.7f, 1.f, phase));
        const float radius = (2.f + 5.f * Hash01(id + round * 977u, 22)) * scale * env * fade;
        if (radius < 1.2f) continue;
        const Vec2 c{Hash01(id + round * 977u, 23) * res.x, Hash01(id + round * 977u, 24) * res.y};
        fineDrops.push_back(Drop{c, radius, SDL_FRect{c.x - radius, c.y - radius, radius * 2, radius * 2}, SDL_FRect{0, 0, 1, 1}});
    }
    DrawDrops(pass, fine, fineDrops, 0.6f);

    // The four big drops: born at (x, y) measured up from the bottom, growing and running down
    // as their curve value climbs to 255, leaving a wet trail.
    static const char* const kNames[4] = {"Coord1", "Coord2", "Coord3", "Coord4"};
    for (const char* name : kNames) {
        const Vec4 c = m.GetVector(name);
        const float grown = Mathf::Clamp01(c.z / 80.f);
        const int kind = std::clamp(int(c.w), 0, 2);
        const float radius = (9.f + 4.f * float(kind)) * scale * (0.35f + 0.65f * grown) * fade;
        const Vec2 start{c.x * res.x, (1.f - c.y) * res.y};
        const Vec2 now{start.x, start.y + Mathf::Clamp01(c.z / 255.f) * res.y * 0.8f};
        if (radius < 1.5f) continue;
        for (float y = start.y; y < now.y - radius; y += 5.f * scale) pass.Lens(Vec2{start.x, y}, radius * 0.32f, 0.3f);
        pass.Lens(now, radius, 0.72f);
        Sprite(big, SDL_FRect{now.x - radius * 1.15f, now.y - radius * 1.3f, radius * 2.3f, radius * 2.6f},
               SDL_FRect{float(kind) / 3.f, 0, 1.f / 3.f, 1});
        DrawQueuedSprites(pass);
    }
}

// ---------------------------------------------------------------- mist
void MystProgram(ScreenEffectPass& pass, const Material& m) {
    pass.Copy();
    const NoiseTexture* noise = m.GetNoise("_MainTex2");
    if (!noise) return;
    const Vec2 res = pass.size();
    const float scale = res.y / kReferenceHeight;
    const float t = m.GetFloat("_TimeX");
    const float near = m.GetFloat("_Near");                   // -1 .. 1: how high the mist stands
    const float softness = std::max(0.02f, m.GetFloat("_Far") * 2.f);
    const float contrast = Mathf::Clamp(m.GetFloat("_FixDistance"), 0.f, 4.f);
    const float shimmer = m.GetFloat("_DistortionLevel") / 28.f * 1.6f * scale;  // pixels
    const float waves = m.GetFloat("_DistortionSize");                           // across the screen
    const float light = m.GetFloat("_LightIntensity") / 64.f;                    // 0 .. 1
    const bool visualize = m.GetFloat("_Visualize") > 0.5f;
    const float edge = 0.75f - 0.35f * near;  // top of the mist, screen heights from the top
    auto band = [&](float v) { return SmoothStep(edge - softness, edge + softness, v); };
    auto density = [&](Vec2 uv) {
        const float body = band(uv.y);
        if (body <= 0.f) return 0.f;
        const float n = noise->Sample(uv.x * 1.4f + t * 0.018f, uv.y * 0.9f - t * 0.006f);
        const float n2 = noise->Sample(uv.x * 2.9f - t * 0.031f + 0.37f, uv.y * 1.8f + 0.61f);
        const float cloud = Mathf::Clamp01(0.5f + (n * 0.65f + n2 * 0.35f - 0.5f) * (0.6f + contrast));
        return body * (0.3f + 0.6f * cloud);
    };
    if (shimmer > 0.f) {
        const auto rows = [&](float v) { return shimmer * band(v) * std::sin(v * waves + t * 2.4f); };
        pass.ShiftRows(3, std::cref(rows));  // by reference: no allocation per frame
    }
    const SDL_Color tint = visualize ? SDL_Color{40, 255, 90, 255}
                                     : SDL_Color{Byte(0.74f + 0.25f * light), Byte(0.78f + 0.22f * light),
                                                 Byte(0.84f + 0.16f * light), 255};
    const auto shade = [&](Vec2 uv) { return density(uv) * (visualize ? 1.f : 0.8f); };
    // 40-pixel cells at 1280 × 720: the mist is soft, and each grid point samples the noise twice.
    pass.Shade(32, 18, tint, std::cref(shade));
}

// ---------------------------------------------------------------- snow
// Texture2: one soft flake.
void SnowProgram(ScreenEffectPass& pass, const Material& m) {
    pass.Copy();
    const float fade = Mathf::Clamp01(m.GetFloat("_Value"));
    if (fade <= 0.f) return;
    const Vec2 res = pass.size();
    const float scale = res.y / kReferenceHeight;
    const float t = m.GetFloat("_TimeX");
    const float intensity = std::max(0.f, m.GetFloat("_Value2"));
    const float fall = std::max(0.f, m.GetFloat("_Value4"));  // screen heights per second, nearest flakes
    const float size = std::max(0.f, m.GetFloat("_Value5"));
    const float spread = std::max(0.f, m.GetFloat("_FixDistance"));
    const float nearSize = std::max(0.f, m.GetFloat("Drop_Near")) * 0.42f * kReferenceHeight;  // pixels
    const float farSize = nearSize * Mathf::Clamp01(1.f - m.GetFloat("Drop_Far")) * 0.4f;
    const bool visualize = m.GetFloat("_Visualize") > 0.5f;
    SvgImage* flake = m.GetTexture("Texture2");

    if (!flake) return;
    const int count = int(230.f * intensity);
    // Far flakes first, so that near ones pass in front.
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < count; ++i) {
            const uint32_t id = uint32_t(i);
            const float depth = Hash01(id, 30);  // 0 nearest .. 1 farthest
            if ((depth < 0.5f) != (layer == 1)) continue;
            // Size falls off with depth the faster the larger the spread.
            const float k = 1.f / (1.f + depth * spread);
            const float px = size * scale * Mathf::Lerp(farSize, nearSize, (k - 1.f / (1.f + spread)) / (1.f - 1.f / (1.f + spread) + 1e-6f));
            if (px < 1.f) continue;
            const float speed = fall * (0.05f + 0.11f * (1.f - depth));
            const float y = Frac(Hash01(id, 31) + t * speed) * (res.y + 2 * px) - px;
            const float sway = std::sin(t * (0.5f + Hash01(id, 33) * 0.7f) + Hash01(id, 34) * 6.283f) * 0.018f * (1.f - depth);
            const float x = Frac(Hash01(id, 32) + sway + t * 0.006f * (1.f - depth)) * res.x;
            SDL_Color tint{255, 255, 255, Byte(fade)};
            if (visualize) tint = SDL_Color{Byte(1.f - depth), 80, Byte(depth), 255};
            Sprite(flake, SDL_FRect{x - px * 0.5f, y - px * 0.5f, px, px}, SDL_FRect{0, 0, 1, 1}, tint);
        }
        DrawQueuedSprites(pass);
    }
}

}  // namespace

void CameraEffectShaders::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    ScreenShaders::Register("CameraEffect/AtRain", AtRainProgram);
    ScreenShaders::Register("CameraEffect/BrokenGlass", BrokenGlassProgram);
    ScreenShaders::Register("CameraEffect/FXRain", FXRainProgram);
    ScreenShaders::Register("CameraEffect/Myst", MystProgram);
    ScreenShaders::Register("CameraEffect/Snow", SnowProgram);
}
