/*
 * Keeps rasterised SVGs on disk so that a picture already drawn at a given size can be read back.
 * Rasterise looks for an entry named after the size asked for and a digest of the source; Read
 * returns null on a mismatch, which counts as a miss and leads to RasteriseNow and Store. A failed
 * store costs only the entry, since the surface is returned regardless. The folder name is guarded
 * by a mutex, the counters and the trim flag are atomic, and file work runs outside the lock.
 */
#include "engine/render/SvgRasterCache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <vector>

#include "engine/core/Log.hpp"

namespace {
// Pictures are near the size asked (the rasteriser rounds): anything far bigger is damage.
constexpr uint32_t kMaxSide = 16384;
// Marks the entry layout: an entry that starts differently is ignored, so change this together
// with Header.
constexpr char kMagic[8] = {'Z', 'S', 'V', 'G', 'R', 'C', '1', '\n'};

// Entry header, written field by field in the machine's byte order (the cache never travels).
struct Header {
    char magic[8];
    uint32_t askedWidth, askedHeight;  // the size asked for: the key
    uint32_t width, height;            // the picture's own (the rasteriser keeps the aspect ratio)
    uint32_t format, reserved;
    uint64_t sourceBytes, sourceDigest, pixelDigest;
};
// Header is written and read as raw bytes, so it must hold no padding: 8 + 6 * 4 + 3 * 8 = 56.
static_assert(sizeof(Header) == 56);

// A fast 64-bit digest, eight bytes a step: it catches damaged or stale files, it is no seal.
uint64_t Digest(const void* data, size_t n, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = seed ^ (uint64_t(n) * 0x9E3779B97F4A7C15ull);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // Copied rather than cast, since the data need not be aligned.
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    // The tail: 20 bytes make two steps above and four here.
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

// A new rasteriser may draw differently: its version is part of every key.
uint64_t VersionSeed() {
    // The library loaded at run time, not the one compiled against, because that is what draws.
    const SDL_version* v = IMG_Linked_Version();
    return 0x5A53564752433100ull ^ (uint64_t(v->major) << 16 | uint64_t(v->minor) << 8 | v->patch);
}

std::mutex folderMutex;
std::string folder;
std::atomic<int> hits{0}, misses{0};
std::atomic<bool> trimmed{false};

SDL_Surface* RasteriseNow(const std::string& source, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
    // This leaves `rw` open, so it is closed below on success and failure alike. SDL does not copy
    // the source, which must last until then.
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}

std::string FolderNow() {
    std::lock_guard lock(folderMutex);
    return folder;
}

SDL_Surface* Read(const std::string& path, const std::string& source, int w, int h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    Header head{};
    SDL_Surface* surface = nullptr;
    // The tests run left to right and stop at the first failure, so the header's size and format
    // are checked before a surface is made from them. The source digest uses the inverted seed,
    // unlike the one in the file name, as a second check should two names clash.
    bool ok = std::fread(&head, sizeof head, 1, f) == 1 && std::memcmp(head.magic, kMagic, 8) == 0 &&
              head.askedWidth == uint32_t(w) && head.askedHeight == uint32_t(h) && head.width >= 1 &&
              head.height >= 1 && head.width <= kMaxSide && head.height <= kMaxSide && SDL_BITSPERPIXEL(head.format) == 32 &&
              SDL_BYTESPERPIXEL(head.format) == 4 && head.sourceBytes == source.size() &&
              head.sourceDigest == Digest(source.data(), source.size(), ~VersionSeed());
    if (ok) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, int(head.width), int(head.height), 32, head.format);
        // The pixels are stored without row padding and read in one block, which needs rows of
        // exactly w * 4 bytes.
        ok = surface != nullptr && surface->pitch == surface->w * 4;
    }
    if (ok) {
        const size_t bytes = size_t(surface->w) * size_t(surface->h) * 4;
        // A short file, extra bytes at the end or a different pixel digest rejects the entry.
        ok = std::fread(surface->pixels, 1, bytes, f) == bytes && std::fgetc(f) == EOF &&
             Digest(surface->pixels, bytes, head.sourceDigest) == head.pixelDigest;
    }
    std::fclose(f);
    if (!ok && surface) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    return surface;
}

// Oldest written first, until the folder is back under its trimmed size.
void Trim(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    struct Entry {
        fs::file_time_type time;
        uint64_t bytes;
        fs::path path;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Other files in the folder are neither counted nor removed; temporary files left by an
        // interrupted Store are.
        const bool ours = name.ends_with(".px") || name.ends_with(".tmp");
        if (!ours || !it->is_regular_file(ec)) continue;
        const uint64_t bytes = it->file_size(ec);
        if (ec) continue;
        entries.push_back({it->last_write_time(ec), bytes, it->path()});
        total += bytes;
    }
    if (total <= SvgRasterCache::kMaxFolderBytes) return;
    // Sorted by write time: a cache hit does not rewrite its file, so an old entry goes first even
    // if it is often used.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& e : entries) {
        if (total <= SvgRasterCache::kTrimmedFolderBytes) break;
        // A file that cannot be removed stays in the total, and the loop goes on to the next.
        if (fs::remove(e.path, ec)) total -= e.bytes;
    }
}

// Written aside and renamed: a crash or a second game storing the same entry never leaves half
// a file under the entry's name.
void Store(const std::string& dir, const std::string& path, const std::string& source, int w, int h,
           const SDL_Surface* s) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // exchange lets one thread through per SetFolder, so the folder is made and trimmed once,
    // before the first entry, and can grow past the limit until the next trim.
    if (!trimmed.exchange(true)) {
        fs::create_directories(dir, ec);
        Trim(dir);
    }
    // Read accepts only 32-bit pictures, and the pixels of a surface that needs locking cannot be
    // read directly; such pictures are not stored.
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return;
    Header head{};
    std::memcpy(head.magic, kMagic, 8);
    head.askedWidth = uint32_t(w);
    head.askedHeight = uint32_t(h);
    head.width = uint32_t(s->w);
    head.height = uint32_t(s->h);
    head.format = s->format->format;
    head.sourceBytes = source.size();
    head.sourceDigest = Digest(source.data(), source.size(), ~VersionSeed());
    const size_t row = size_t(s->w) * 4;
    std::vector<unsigned char> pixels(row * size_t(s->h));
    // Row by row, because the surface's pitch may exceed the width in bytes.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(pixels.data() + row * size_t(y), static_cast<const unsigned char*>(s->pixels) + ptrdiff_t(y) * s->pitch, row);
    head.pixelDigest = Digest(pixels.data(), pixels.size(), head.sourceDigest);
    thread_local std::mt19937_64 names{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(names()));
    // In the same folder as the entry, so the rename does not cross file systems.
    const std::string tmp = path + suffix;
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    bool ok = std::fwrite(&head, sizeof head, 1, f) == 1 &&
              std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
    // fclose comes first so the file is closed even after a failed write, and its result counts
    // because buffered data may fail to reach the disk only then.
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) fs::remove(tmp, ec);
}
}  // namespace

void SvgRasterCache::SetFolder(const std::string& dir) {
    std::lock_guard lock(folderMutex);
    folder = dir;
    // The new folder has yet to be created and trimmed; the next Store does that.
    trimmed = false;
}

std::string SvgRasterCache::Folder() { return FolderNow(); }

std::string SvgRasterCache::EntryPath(const std::string& source, int w, int h) {
    const std::string dir = FolderNow();
    if (dir.empty()) return {};
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%dx%d.px",
                  static_cast<unsigned long long>(Digest(source.data(), source.size(), VersionSeed())), w, h);
    return dir + name;
}

SDL_Surface* SvgRasterCache::Rasterise(const std::string& source, int w, int h) {
    const std::string dir = FolderNow();
    const std::string path = dir.empty() ? std::string() : EntryPath(source, w, h);
    if (!path.empty()) {
        if (SDL_Surface* cached = Read(path, source, w, h)) {
            ++hits;
            return cached;
        }
    }
    // Also counts calls made with no folder set and drawings that then fail.
    ++misses;
    SDL_Surface* surface = RasteriseNow(source, w, h);
    if (surface && !path.empty()) Store(dir, path, source, w, h, surface);
    // The caller owns the surface, cached or new; it is null when the drawing fails.
    return surface;
}

// Two separate loads, so the pair may straddle a concurrent Rasterise.
SvgRasterCache::Stats SvgRasterCache::stats() { return Stats{hits.load(), misses.load()}; }
