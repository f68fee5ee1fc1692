#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

// Large textures ("pages") into which small pictures are packed, row by row on shelves, so that
// an accelerated renderer draws many different pictures in one batch instead of one batch per
// picture. Each picture keeps a transparent gutter around it, so that sampling at its edge never
// reads a neighbour. A page also holds a small white square: untextured shapes drawn with it
// join the batch of the pictures around them.
class TextureAtlas {
public:
    explicit TextureAtlas(SDL_Renderer* renderer);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    struct Region {
        SDL_Texture* page = nullptr;
        int pageIndex = -1;
        int shelf = -1;
        SDL_Rect rect{};  // the picture's pixels in the page (without the gutter)
    };
    // Copies a 32-bit ARGB picture into a free place. False when it is too large for a page or
    // no page can be made (the caller then gives it a texture of its own).
    bool Place(const SDL_Surface* argb, Region& out);
    void Free(const Region& region);

    // A texture coordinate in the middle of a page's white square; null when there is no page.
    SDL_Texture* White(SDL_FPoint& uv);
    size_t pageCount() const { return pages_.size(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // A page costs its whole size in memory however little of it is used, but every picture
    // outside the pages breaks a batch: half-height pages, or only pictures up to 256 pixels,
    // saved about 8 MB and cost a story level 50 % more batches and about 0.15 ms of main-thread
    // time a frame on the GL path.
    static constexpr int kPageWidth = 2048;   // pixels
    static constexpr int kPageHeight = 2048;  // pixels
    static constexpr int kMaxSide = 512;      // pixels: larger pictures keep their own texture
    static constexpr int kGutter = 2;         // pixels of transparency around each picture
    static constexpr int kMaxPages = 8;
    static constexpr int kWhiteSide = 4;    // pixels

private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        int end;                 // x where the unused part of the shelf starts
        std::vector<Span> free;  // places given back, reused by pictures that fit
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int bottom = 0;  // y where no shelf is yet
        int live = 0;    // pictures placed and not freed
    };
    bool NewPage();
    bool PlaceIn(int pageIndex, int w, int h, int& shelfIndex, SDL_Point& at);

    SDL_Renderer* renderer_;
    int width_ = kPageWidth;
    int height_ = kPageHeight;
    std::vector<Page> pages_;
    std::vector<uint32_t> scratch_;  // a picture with its gutter, as uploaded
};
