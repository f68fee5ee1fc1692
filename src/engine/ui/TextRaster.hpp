#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/Renderer.hpp"

struct UiMesh;

// A label's glyph quads composed once into one picture of its drawn size, for renderers that
// blit far faster than they fill textured triangles (the software one). While the quads keep
// changing from frame to frame they are drawn as they are; once they hold still for a frame
// the picture is made and then blitted until they change again (moving as a whole is fine).
class TextRaster {
public:
    TextRaster() = default;
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // Draws `mesh` (glyph quads from `atlas`, white glyphs with alpha); false when it could not
    // and the caller should draw the triangles itself.
    // `roomWidth` (pixels): how wide the label's box is, which its picture is made wide enough
    // for at once (within limits), so that longer text later needs no bigger picture.
    bool Draw(Renderer& renderer, const UiMesh& mesh, const SDL_Surface* atlas, int roomWidth = 0);

    static constexpr int kMaxSide = 2048;  // pixels; larger labels stay triangles

private:
    bool SameAsKept(const UiMesh& mesh) const;
    void Keep(const UiMesh& mesh);
    bool Compose(Renderer& renderer, const SDL_Surface* atlas, int roomWidth);

    std::vector<SDL_Vertex> kept_;  // the quads the picture is (to be) made of
    bool valid_ = false;            // the picture shows kept_
    SDL_Point origin_{};            // window pixel of the picture's top-left when made
    SDL_Point size_{};
    SDL_Surface* surface_ = nullptr;
    TextureHandle texture_;
};
