#include "engine/platform/AssetFile.hpp"

#include <SDL.h>
#include <sys/stat.h>

bool ReadAssetFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
    out.clear();
    if (path.find('\0') != std::string::npos) {
        error = "the path holds a NUL byte";
        return false;
    }
    // Only regular files: a folder reads as an endless size, a FIFO or a device blocks. Paths that
    // the file system does not know (assets inside an Android package) go to SDL as they are.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = "cannot open the file (" + std::string(SDL_GetError()) + ")";
        return false;
    }
    // The size is not trusted: read in chunks up to the limit.
    char buffer[16384];
    size_t got;
    while ((got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) {
        out.append(buffer, got);
        if (out.size() > maxBytes) {
            SDL_RWclose(rw);
            out.clear();
            error = "larger than " + std::to_string(maxBytes >> 20) + " MiB";
            return false;
        }
    }
    SDL_RWclose(rw);
    return true;
}

