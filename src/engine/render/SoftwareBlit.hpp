#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

// A texture of the software renderer drawn straight into the picture's pixels, as SDL's own
// blit would draw it (the same values, pixel for pixel), but doing on each pixel only the work
// it needs: every row is cut once into runs that are copied (opaque), blended, or skipped
// (transparent), and blending runs several pixels a step.
class SoftwareBlit {
public:
    // Null when the texture's pixels cannot be read back (only streaming textures of 32-bit
    // ARGB or ABGR pixels of the software renderer can); `made` is what was just uploaded.
    static std::unique_ptr<SoftwareBlit> Open(SDL_Texture* texture, const SDL_Surface* made);

    // The texture's pixels changed within `area` of `surface` (what was uploaded).
    void Update(const SDL_Surface* surface, const SDL_Rect& area);

    // Fills `copy` (an ARGB one) with `from` of this texture resized to w × h at its top-left and
    // nothing elsewhere, as SDL's software renderer resizes into a render target (nearest
    // texel). False when it could not.
    bool StretchInto(const SDL_Rect& from, SoftwareBlit& copy, int w, int h) const;

    // Alpha-blends `from` (texels) over `target` (ARGB8888) with its top-left at `to`, mirrored
    // left to right when asked, inside `clip`. False when it drew nothing because it could not.
    bool Draw(SDL_Surface* target, const SDL_Rect& clip, SDL_Rect from, SDL_Point to, bool mirror) const;

    // Whether `target` is a picture Draw works on.
    static bool Usable(const SDL_Surface* target);
    // Eight pixels a step where the processor can (the default), else four; both give the
    // same pixels.
    static void SetWideSteps(bool wide);
    static bool wideSteps();

    struct Run {
        uint16_t begin, end;  // [begin, end) on its row
        bool copy;            // every pixel opaque
    };

private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool swapped_ = false;  // ABGR: red and blue change places on the way
    std::vector<Run> runs_;
    std::vector<uint32_t> rowFirstRun_;  // height + 1 entries
    void CutRows(const SDL_Surface* surface);
};
