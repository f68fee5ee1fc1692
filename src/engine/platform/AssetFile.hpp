#pragma once
#include <cstddef>
#include <string>

// Reads a whole file through SDL_RWops (works inside Android packages too). Only regular files
// up to `maxBytes`; anything else (a folder, a FIFO, a path with a NUL) is refused with `error`
// saying why, and never blocks or allocates without bound.
constexpr size_t kMaxAssetFileBytes = size_t{64} << 20;
bool ReadAssetFile(const std::string& path, std::string& out, std::string& error,
                   size_t maxBytes = kMaxAssetFileBytes);
