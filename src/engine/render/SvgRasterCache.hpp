#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

// Rasterised SVG pictures kept on disk between runs, so that a start with a warm cache shows its
// first frame without drawing its art again. An entry is keyed by a digest of the exact SVG text,
// the pixel size and the rasteriser's version; it carries a digest of its pixels, and one that
// does not check out in every field is drawn again and replaced, never used.
class SvgRasterCache {
public:
    // The folder entries live in; empty turns the cache off (the default).
    static void SetFolder(const std::string& folder);
    static std::string Folder();
    // `source` rasterised at w × h pixels, exactly as IMG_LoadSizedSVG_RW gives it (the caller
    // frees it). Null when the rasteriser refuses the text (IMG_GetError says why).
    static SDL_Surface* Rasterise(const std::string& source, int w, int h);

    struct Stats {
        int hits = 0;    // read back from the folder
        int misses = 0;  // rasterised (stored when the folder is set)
    };
    static Stats stats();

    // The folder is trimmed, oldest entries first, once it passes this size on a run that stores.
    static constexpr uint64_t kMaxFolderBytes = uint64_t{256} << 20;
    static constexpr uint64_t kTrimmedFolderBytes = uint64_t{192} << 20;
    // Entry file name for `source` at w × h (tests damage entries through it).
    static std::string EntryPath(const std::string& source, int w, int h);
};
