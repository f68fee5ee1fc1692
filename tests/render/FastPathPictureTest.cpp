#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "support/SceneHarness.hpp"
#include "ui/GUIManager.hpp"

namespace {
// What the software renderer's fast paths (blits, row fills, composed labels) draw must be the
// picture the plain textured-triangle path draws, up to anti-aliased edges.
struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> px;
};

Picture Draw(Renderer& r, bool plain, int times) {
    r.SetPlainDrawing(plain);
    for (int i = 0; i < times; ++i) r.DrawFrame();
    r.SyncPixels();
    r.SetPlainDrawing(false);
    const SDL_Surface* s = r.directSurface();
    Picture p;
    if (!s) return p;
    p.w = s->w, p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        p.px.insert(p.px.end(), row, row + s->w);
    }
    return p;
}

int ChannelDelta(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// Share of pixels of `a` that have no near match within two pixels of the same place in `b`:
// edges landing a pixel or two apart (rounded against exact placement) do not count, a missing,
// extra, misplaced or wrongly coloured thing does.
double Unmatched(const Picture& a, const Picture& b) {
    constexpr int kShade = 40;  // channel steps
    constexpr int kReach = 2;   // pixels
    if (a.w != b.w || a.h != b.h || a.px.empty()) return 1;
    size_t off = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const Uint32 p = a.px[size_t(y * a.w + x)];
            bool near = false;
            for (int dy = -kReach; dy <= kReach && !near; ++dy)
                for (int dx = -kReach; dx <= kReach && !near; ++dx) {
                    const int nx = std::clamp(x + dx, 0, a.w - 1), ny = std::clamp(y + dy, 0, a.h - 1);
                    near = ChannelDelta(p, b.px[size_t(ny * b.w + nx)]) <= kShade;
                }
            off += !near;
        }
    return double(off) / double(a.px.size());
}

void ExpectSamePicture(Renderer& r, const char* what) {
    SCOPED_TRACE(what);
    const Picture plain = Draw(r, true, 1);
    // Labels are composed once they hold still for a frame, stretched pictures once their size
    // has held for a tenth of a second: the eighth fast frame shows both.
    const Picture fast = Draw(r, false, 8);
    ASSERT_FALSE(plain.px.empty());
    EXPECT_LT(Unmatched(fast, plain), 0.0008);
    EXPECT_LT(Unmatched(plain, fast), 0.0008);
}

// A large translucent fill done in place gives SDL's own values, clipped as SDL clips.
TEST(FastPathPicture, TranslucentFillsMatchSdlExactly) {
    constexpr int kSide = 320;
    struct Case {
        SDL_FRect rect;
        SDL_Color color;
        bool clip;
    };
    const Case cases[] = {
        {{-40.5f, -20, 400, 380}, {10, 10, 30, 179}, false},
        {{12.7f, 30.2f, 290.6f, 260.9f}, {250, 120, 0, 1}, false},
        {{0, 0, 320, 320}, {200, 100, 30, 254}, true},
        {{5, 5, 300, 300}, {255, 255, 255, 128}, true},
    };
    for (const Case& c : cases) {
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < kSide * kSide; ++i)
            static_cast<Uint32*>(ours->pixels)[i] = static_cast<Uint32*>(sdls->pixels)[i] = Uint32(i) * 2654435761u;
        SDL_Renderer* a = SDL_CreateSoftwareRenderer(ours);
        SDL_Renderer* b = SDL_CreateSoftwareRenderer(sdls);
        const SDL_Rect clip{20, 40, 200, 150};
        {
            Renderer r(a);
            r.SetDirectSurface(ours);
            if (c.clip) r.PushClip(clip);
            r.FillRect(c.rect, c.color);
            r.SyncPixels();
        }
        if (c.clip) SDL_RenderSetClipRect(b, &clip);
        SDL_SetRenderDrawBlendMode(b, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(b, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(b, &c.rect);
        SDL_RenderFlush(b);
        int differing = 0;
        for (int i = 0; i < kSide * kSide; ++i)
            differing += static_cast<Uint32*>(ours->pixels)[i] != static_cast<Uint32*>(sdls->pixels)[i];
        EXPECT_EQ(differing, 0) << "alpha " << int(c.color.a) << (c.clip ? ", clipped" : "");
        SDL_DestroyRenderer(a);
        SDL_DestroyRenderer(b);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

// Pictures blitted straight into the pixels give SDL's own values: both channel orders a
// picture can come in, mirrored or not, clipped, partly off the picture, a part of it.
void ExpectBlitsMatchSdl() {
    constexpr int kSide = 200, kImage = 96;
    struct Case {
        Uint32 format;
        SDL_Rect to;
        SDL_FRect uv;
        bool mirror, clip;
        bool updated = false;  // made empty, then given its pixels
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_ABGR8888, {37, 21, 96, 96}, {0, 0, 1, 1}, false, false},
        {SDL_PIXELFORMAT_ARGB8888, {37, 21, 96, 96}, {0, 0, 1, 1}, false, false},
        {SDL_PIXELFORMAT_ABGR8888, {-30, 150, 96, 96}, {0, 0, 1, 1}, true, false},
        {SDL_PIXELFORMAT_ARGB8888, {140, -40, 96, 96}, {0, 0, 1, 1}, true, false},
        {SDL_PIXELFORMAT_ABGR8888, {10, 10, 48, 72}, {0.25f, 0.125f, 0.5f, 0.75f}, false, true},
        {SDL_PIXELFORMAT_ARGB8888, {60, 70, 48, 72}, {0.25f, 0.125f, 0.5f, 0.75f}, true, true},
        {SDL_PIXELFORMAT_ABGR8888, {70, 60, 48, 72}, {0.25f, 0.125f, 0.5f, 0.75f}, true, false},
        {SDL_PIXELFORMAT_ARGB8888, {50, 40, 96, 96}, {0, 0, 1, 1}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(c.format)) + (c.mirror ? ", mirrored" : "") +
                     (c.clip ? ", clipped" : "") + (c.updated ? ", updated" : ""));
        // Bands of transparent, opaque and partly covered pixels, of lengths around the ones
        // the blit copies or skips whole.
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kImage, kImage, 32, c.format);
        for (int y = 0; y < kImage; ++y)
            for (int x = 0; x < kImage; ++x) {
                const Uint32 h = Uint32(y * kImage + x) * 2654435761u;
                const int band = (x + 3 * y) % 29;
                const Uint8 a = band < 9 ? 0 : band < 20 ? 255 : Uint8(h >> 24);
                static_cast<Uint32*>(image->pixels)[y * kImage + x] =
                    SDL_MapRGBA(image->format, Uint8(h), Uint8(h >> 8), Uint8(h >> 16), a);
            }
        SDL_Surface* pictures[2];
        SDL_Renderer* sdl[2];
        for (int i = 0; i < 2; ++i) {
            pictures[i] = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int p = 0; p < kSide * kSide; ++p) static_cast<Uint32*>(pictures[i]->pixels)[p] = Uint32(p) * 0x9E3779B1u;
            sdl[i] = SDL_CreateSoftwareRenderer(pictures[i]);
        }
        const SDL_Rect clip{20, 30, 120, 110};
        {
            Renderer r(sdl[0]);
            r.SetDirectSurface(pictures[0]);
            SDL_Surface* empty = SDL_CreateRGBSurfaceWithFormat(0, kImage, kImage, 32, c.format);
            TextureHandle t = r.CreateTexture(c.updated ? empty : image);
            SDL_FreeSurface(empty);
            ASSERT_TRUE(t && t->blitsInPlace());
            if (c.updated) r.UpdateTexture(t.get(), image, SDL_Rect{0, 0, kImage, kImage});
            if (c.clip) r.PushClip(clip);
            const SDL_FRect dst{float(c.to.x), float(c.to.y), float(c.to.w), float(c.to.h)};
            r.DrawImageRect(t.get(), dst, SDL_Color{255, 255, 255, 255}, BlendMode::Alpha, &c.uv, c.mirror);
            r.SyncPixels();
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl[1], image);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (c.clip) SDL_RenderSetClipRect(sdl[1], &clip);
        const SDL_Rect from{int(c.uv.x * kImage), int(c.uv.y * kImage), c.to.w, c.to.h};
        if (c.mirror) SDL_RenderCopyEx(sdl[1], t, &from, &c.to, 0, nullptr, SDL_FLIP_HORIZONTAL);
        else SDL_RenderCopy(sdl[1], t, &from, &c.to);
        SDL_RenderFlush(sdl[1]);
        SDL_DestroyTexture(t);
        int differing = 0, touched = 0;
        for (int p = 0; p < kSide * kSide; ++p) {
            const Uint32 a = static_cast<Uint32*>(pictures[0]->pixels)[p], b = static_cast<Uint32*>(pictures[1]->pixels)[p];
            differing += a != b;
            touched += b != Uint32(p) * 0x9E3779B1u;
        }
        EXPECT_GT(touched, 1000);
        EXPECT_EQ(differing, 0);
        for (int i = 0; i < 2; ++i) {
            SDL_DestroyRenderer(sdl[i]);
            SDL_FreeSurface(pictures[i]);
        }
        SDL_FreeSurface(image);
    }
}

// Both step widths of the blit give those values.
TEST(FastPathPicture, PlainBlitsMatchSdlExactly) {
    const bool wide = SoftwareBlit::wideSteps();
    for (bool steps : {wide, false}) {
        SoftwareBlit::SetWideSteps(steps);
        SCOPED_TRACE(steps ? "eight pixels a step" : "four pixels a step");
        ExpectBlitsMatchSdl();
    }
    SoftwareBlit::SetWideSteps(wide);
}

// A picture drawn steadily at another size than its raster is resized once into a copy, then
// blitted: the same pixels as SDL resizing into a render target and drawing that.
TEST(FastPathPicture, ResizedPicturesMatchSdlExactly) {
    constexpr int kW = 240, kH = 200, kImage = 96;
    const SDL_FRect dst{30, 20, 130, 70};
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "as it is");
        SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int p = 0; p < kW * kH; ++p) static_cast<Uint32*>(back->pixels)[p] = Uint32(p) * 0x9E3779B1u | 0xFF000000u;
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kImage, kImage, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int p = 0; p < kImage * kImage; ++p) {
            const Uint32 h = Uint32(p) * 2654435761u;
            const int band = (p % kImage + p / kImage) % 23;
            static_cast<Uint32*>(image->pixels)[p] = (h & 0x00FFFFFFu) | Uint32(band < 7 ? 0 : band < 15 ? 255 : h >> 24) << 24;
        }
        SDL_Surface* pictures[2];
        SDL_Renderer* sdl[2];
        for (int i = 0; i < 2; ++i) {
            pictures[i] = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
            sdl[i] = SDL_CreateSoftwareRenderer(pictures[i]);
        }
        {
            Renderer r(sdl[0]);
            r.SetDirectSurface(pictures[0]);
            TextureHandle b = r.CreateTexture(back), t = r.CreateTexture(image);
            r.AddOverlay(0, [&](Renderer& rr) {
                rr.DrawImageRect(b.get(), SDL_FRect{0, 0, kW, kH});
                rr.DrawImageRect(t.get(), dst, SDL_Color{255, 255, 255, 255}, BlendMode::Alpha, nullptr, mirror);
            });
            for (int i = 0; i < 10; ++i) r.DrawFrame();  // the size held: its copy is made and kept
            r.SyncPixels();
        }
        SDL_Renderer* s = sdl[1];
        SDL_Texture* b = SDL_CreateTextureFromSurface(s, back);
        SDL_Texture* t = SDL_CreateTextureFromSurface(s, image);
        SDL_Texture* copy = SDL_CreateTexture(s, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 160, 96);
        SDL_SetRenderTarget(s, copy);
        SDL_SetRenderDrawColor(s, 0, 0, 0, 0);
        SDL_RenderClear(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        const SDL_Rect all{0, 0, kImage, kImage}, sized{0, 0, int(dst.w), int(dst.h)};
        SDL_RenderCopy(s, t, &all, &sized);
        SDL_SetRenderTarget(s, nullptr);
        SDL_SetRenderDrawColor(s, 0, 0, 0, 255);
        SDL_RenderClear(s);
        SDL_RenderCopy(s, b, nullptr, nullptr);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        const SDL_Rect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
        if (mirror) SDL_RenderCopyEx(s, copy, &sized, &to, 0, nullptr, SDL_FLIP_HORIZONTAL);
        else SDL_RenderCopy(s, copy, &sized, &to);
        SDL_RenderFlush(s);
        int differing = 0;
        for (int p = 0; p < kW * kH; ++p)
            differing += static_cast<Uint32*>(pictures[0]->pixels)[p] != static_cast<Uint32*>(pictures[1]->pixels)[p];
        EXPECT_EQ(differing, 0);
        SDL_DestroyTexture(copy);
        SDL_DestroyTexture(t);
        SDL_DestroyTexture(b);
        for (int i = 0; i < 2; ++i) {
            SDL_DestroyRenderer(sdl[i]);
            SDL_FreeSurface(pictures[i]);
        }
        SDL_FreeSurface(image);
        SDL_FreeSurface(back);
    }
}

// Gradient polygons filled row by row straight into the pixels give what SDL's row fills give.
TEST(FastPathPicture, PolygonRowsInPlaceMatchSdlExactly) {
    constexpr int kSide = 160;
    const std::vector<Vec2> outline{{-20.5f, 30.2f}, {90.3f, 5.7f}, {175.f, 80.4f}, {60.6f, 120.1f}, {100.2f, 70.f}};
    const std::vector<int> triangles{0, 1, 4, 1, 2, 4, 2, 3, 4};
    for (bool clip : {false, true}) {
        SCOPED_TRACE(clip ? "clipped" : "whole");
        SDL_Surface* pictures[2];
        for (int direct = 0; direct < 2; ++direct) {
            SDL_Surface* s = pictures[direct] = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int i = 0; i < kSide * kSide; ++i) static_cast<Uint32*>(s->pixels)[i] = Uint32(i) * 2654435761u;
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
            {
                Renderer r(sdl);
                if (direct) r.SetDirectSurface(s);
                if (clip) r.PushClip(SDL_Rect{30, 20, 70, 60});
                r.FillPolygonRows(outline, triangles, SDL_Color{250, 20, 90, 255}, SDL_Color{10, 200, 60, 255}, 5.f, 120.f);
                r.SyncPixels();
            }
            SDL_DestroyRenderer(sdl);
        }
        int differing = 0, filled = 0;
        for (int i = 0; i < kSide * kSide; ++i) {
            const Uint32 a = static_cast<Uint32*>(pictures[0]->pixels)[i], b = static_cast<Uint32*>(pictures[1]->pixels)[i];
            differing += a != b;
            filled += b != Uint32(i) * 2654435761u;
        }
        EXPECT_GT(filled, clip ? 2000 : 6000);
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(pictures[0]);
        SDL_FreeSurface(pictures[1]);
    }
}

// A convex panel filled row by row on the fast path covers what its triangles cover, with the
// same colours: only pixels on its outline may differ.
TEST(FastPathPicture, ConvexPanelsFillAsTheirTrianglesDo) {
    constexpr int kSide = 240;
    constexpr int kRounding = 2;  // channel steps: SDL's triangles and its fills round apart
    const SDL_Color color{200, 60, 30, 150};
    std::vector<SDL_Vertex> fan{{{120.3f, 110.7f}, color, {0, 0}}};
    constexpr int kOutline = 36;
    for (int i = 0; i < kOutline; ++i) {
        const float a = float(i) * 6.2831853f / kOutline;
        fan.push_back({{120.3f + 100.f * std::cos(a), 110.7f + 60.f * std::sin(a)}, color, {0, 0}});
    }
    std::vector<int> indices;
    for (int i = 1; i <= kOutline; ++i) indices.insert(indices.end(), {0, i, i % kOutline + 1});
    SDL_Surface* pictures[2];
    for (int plain = 0; plain < 2; ++plain) {
        SDL_Surface* s = pictures[plain] = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < kSide * kSide; ++i) static_cast<Uint32*>(s->pixels)[i] = Uint32(i) * 2654435761u | 0xFF000000u;
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
        {
            Renderer r(sdl);
            r.SetDirectSurface(s);
            r.SetPlainDrawing(plain == 1);
            if (!r.FillConvexPolygon(fan.data() + 1, kOutline))
                r.DrawGeometry(nullptr, fan.data(), int(fan.size()), indices.data(), int(indices.size()));
            r.SyncPixels();
        }
        SDL_DestroyRenderer(sdl);
    }
    int differing = 0, covered = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
        const Uint32 a = static_cast<Uint32*>(pictures[0]->pixels)[i], b = static_cast<Uint32*>(pictures[1]->pixels)[i];
        differing += ChannelDelta(a, b) > kRounding;
        covered += a != (Uint32(i) * 2654435761u | 0xFF000000u);
    }
    EXPECT_GT(covered, 15000);       // about pi * 100 * 60 pixels were blended
    EXPECT_LT(differing, 2 * 520);   // no more than the outline's pixels (its length: ~520)
    SDL_FreeSurface(pictures[0]);
    SDL_FreeSurface(pictures[1]);
}

TEST(FastPathPicture, Level1AndItsPausePopupLookTheSameOnEveryPath) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    game.Hold("right", 90);  // running: dust, parallax, HUD counters
    Renderer* r = game.backend().renderer();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->software());
    ExpectSamePicture(*r, "Level1 with its HUD");
    GUIManager::Instance()->OpenPopupPause();
    game.Frames(60);
    ExpectSamePicture(*r, "the pause popup");
}

// Rounded panels (filled row by row on the fast path) and bars: the upgrade popup.
TEST(FastPathPicture, TheUpgradePopupLooksTheSameOnEveryPath) {
    SceneHarness game;
    ASSERT_TRUE(game.Load("Level1"));
    Renderer* r = game.backend().renderer();
    ASSERT_NE(r, nullptr);
    GUIManager::Instance()->OpenPopupUpgrade();
    game.Frames(60);
    ExpectSamePicture(*r, "the upgrade popup");
}
// Pictures packed into atlas pages (as an accelerated renderer draws them) give the same
// picture as pictures in textures of their own, shapes drawn through the atlas's white included.
TEST(FastPathPicture, TheAtlasDrawsLevel1AndItsPausePopupTheSame) {
    Picture pictures[2];
    for (int atlas = 0; atlas < 2; ++atlas) {
        SceneHarness game;
        Renderer* r = game.backend().renderer();
        ASSERT_NE(r, nullptr);
        r->SetAtlasEnabled(atlas == 1);
        ASSERT_TRUE(game.Load("Level1"));
        game.Hold("right", 90);
        GUIManager::Instance()->OpenPopupPause();
        game.Frames(60);
        pictures[atlas] = Draw(*r, true, 1);
        EXPECT_EQ(r->atlasPageCount() > 0, atlas == 1);
    }
    ASSERT_FALSE(pictures[0].px.empty());
    EXPECT_LT(Unmatched(pictures[1], pictures[0]), 0.0008);
    EXPECT_LT(Unmatched(pictures[0], pictures[1]), 0.0008);
}
}  // namespace
