// Rasterises the application's SVG icon into the PNG sizes desktops look for:
//   zorvan_icons ICON.svg OUTDIR SIZE...   writes OUTDIR/<SIZE>x<SIZE>/apps/<name>.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Returns 2 for bad arguments and 1 when loading or saving fails. The first failure ends the run,
// and icons already written stay on disk.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: zorvan_icons ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path svg = argv[1];
    const std::string name = svg.stem().string();
    for (int i = 3; i < argc; ++i) {
        // atoi gives 0 for text that isn't a number, which the lower limit then rejects.
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "zorvan_icons: '%s' is not an icon size\n", argv[i]);
            return 2;
        }
        // Opened anew for each size, as loading reads the stream to its end. The loader doesn't
        // close it, so that happens here even when loading failed.
        SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s) {
            std::fprintf(stderr, "zorvan_icons: %s: %s\n", svg.c_str(), SDL_GetError());
            return 1;
        }
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        // With an error code the call doesn't throw; a missing directory shows up as a failed save
        // below.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string out = (dir / (name + ".png")).string();
        const bool ok = IMG_SavePNG(s, out.c_str()) == 0;
        SDL_FreeSurface(s);
        if (!ok) {
            std::fprintf(stderr, "zorvan_icons: cannot write %s: %s\n", out.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
