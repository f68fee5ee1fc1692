#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/render/TextureAtlas.hpp"

namespace {
constexpr int kWidth = TextureAtlas::kPageWidth;
constexpr int kHeight = TextureAtlas::kPageHeight;
constexpr int kMax = TextureAtlas::kMaxSide;
constexpr int kGutter = TextureAtlas::kGutter;

// A software renderer whose output is one whole page, to read the pages back.
struct PageReader {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
    ~PageReader() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(out);
    }
    void Read(SDL_Texture* page) {
        SDL_SetRenderDrawColor(renderer, 1, 2, 3, 4);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, page, nullptr, nullptr);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        SDL_RenderFlush(renderer);
    }
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(out->pixels)[size_t(y) * size_t(out->pitch / 4) + size_t(x)]; }
};

SDL_Surface* Picture(int w, int h, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

SDL_Rect WithGutter(const SDL_Rect& r) { return {r.x - kGutter, r.y - kGutter, r.w + 2 * kGutter, r.h + 2 * kGutter}; }

// Pictures of every shape land apart (gutters included), inside the page, each with exactly its
// own pixels in a transparent frame; places given back are used again.
TEST(TextureAtlas, PacksPicturesApartAndReusesTheirPlaces) {
    PageReader reader;
    ASSERT_NE(reader.renderer, nullptr);
    TextureAtlas atlas(reader.renderer);
    struct Case {
        int w, h;
        bool fits;
    };
    const Case cases[] = {{1, 1, true},      {3, 7, true},    {40, 20, true},  {20, 40, true},   {41, 19, true},
                          {100, 3, true},    {kMax, 90, true}, {kMax, kMax, true}, {64, 64, true},  {kMax + 1, 10, false},
                          {10, 600, false}};
    struct Placed {
        TextureAtlas::Region region;
        Uint32 color;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Uint32 color = 0xFF000000u | (Uint32(i + 1) * 0x00152A3Fu & 0x00FFFFFFu);
        SDL_Surface* s = Picture(c.w, c.h, color);
        TextureAtlas::Region r;
        EXPECT_EQ(atlas.Place(s, r), c.fits) << c.w << "x" << c.h;
        SDL_FreeSurface(s);
        if (!c.fits) continue;
        EXPECT_EQ(r.rect.w, c.w);
        EXPECT_EQ(r.rect.h, c.h);
        const SDL_Rect g = WithGutter(r.rect);
        EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= atlas.width() && g.y + g.h <= atlas.height()) << c.w << "x" << c.h;
        for (const Placed& p : placed) {
            const SDL_Rect o = WithGutter(p.region.rect);
            EXPECT_FALSE(SDL_HasIntersection(&g, &o)) << c.w << "x" << c.h << " overlaps another picture";
        }
        placed.push_back(Placed{r, color});
    }
    EXPECT_EQ(atlas.pageCount(), 1u);
    ASSERT_EQ(atlas.width(), kWidth);
    ASSERT_EQ(atlas.height(), kHeight);
    reader.Read(placed[0].region.page);
    for (const Placed& p : placed) {
        const SDL_Rect& r = p.region.rect;
        EXPECT_EQ(reader.At(r.x, r.y), p.color);
        EXPECT_EQ(reader.At(r.x + r.w - 1, r.y + r.h - 1), p.color);
        EXPECT_EQ(reader.At(r.x - 1, r.y) >> 24, 0u);          // the gutter is clear
        EXPECT_EQ(reader.At(r.x + r.w, r.y + r.h) >> 24, 0u);
    }
    // The white square untextured shapes sample.
    SDL_FPoint uv{};
    ASSERT_EQ(atlas.White(uv), placed[0].region.page);
    EXPECT_EQ(reader.At(int(uv.x * kWidth), int(uv.y * kHeight)), 0xFFFFFFFFu);

    // Given back and asked for again, many times over: the page never runs out.
    for (int round = 0; round < 50; ++round) {
        for (Placed& p : placed) {
            atlas.Free(p.region);
            SDL_Surface* s = Picture(p.region.rect.w, p.region.rect.h, p.color);
            ASSERT_TRUE(atlas.Place(s, p.region));
            SDL_FreeSurface(s);
        }
    }
    EXPECT_EQ(atlas.pageCount(), 1u);
    reader.Read(placed[0].region.page);
    for (const Placed& p : placed) EXPECT_EQ(reader.At(p.region.rect.x, p.region.rect.y), p.color);
}

// Pictures that do not fit one page go to the next; only a few pages are ever made.
TEST(TextureAtlas, FullPagesOpenNewOnesUpToALimit) {
    PageReader reader;
    TextureAtlas atlas(reader.renderer);
    SDL_Surface* big = Picture(TextureAtlas::kMaxSide, TextureAtlas::kMaxSide, 0xFF336699u);
    int placed = 0;
    TextureAtlas::Region r;
    while (atlas.Place(big, r)) ++placed;
    SDL_FreeSurface(big);
    EXPECT_EQ(atlas.pageCount(), size_t(TextureAtlas::kMaxPages));
    EXPECT_GE(placed, 3 * 3 * TextureAtlas::kMaxPages);  // at least 3 × 3 per page with gutters
}
}  // namespace
