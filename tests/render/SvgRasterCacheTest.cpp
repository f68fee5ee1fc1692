/*
 * Checks that the on-disk cache of rasterised SVGs never changes what is drawn. Each test draws a
 * reference picture without the cache, then asks for the same text and size with a cache folder
 * set and compares the two byte for byte. The hit and miss counters tell whether a picture was
 * read back or drawn again. The folder and the counters are static, shared by all the tests here,
 * so the folder is set as needed and the counters are compared as differences.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/render/SvgRasterCache.hpp"
#include "render/RenderWorld.hpp"

namespace {
// The gradient fades to 0.4 opacity, so the stored pixels include partly transparent ones.
const std::string kArt =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20"><defs><linearGradient id="g" x2="100%">)svg"
    R"svg(<stop offset="0" stop-color="#2a6"/><stop offset="1" stop-color="#fd3" stop-opacity="0.4"/></linearGradient></defs>)svg"
    R"svg(<ellipse cx="20" cy="10" rx="18" ry="8" fill="url(#g)" stroke="#123" stroke-width="2"/></svg>)svg";

// A plain copy of a surface that can be compared as a whole; the default, 0 by 0 with no pixels,
// stands for a null surface.
struct Picture {
    int w = 0, h = 0;
    uint32_t format = 0;
    std::vector<uint8_t> pixels;
    bool operator==(const Picture&) const = default;
};

// Takes over the surface and frees it, so the caller must not use it afterwards.
Picture Take(SDL_Surface* s) {
    Picture p;
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    p.format = s->format->format;
    for (int y = 0; y < s->h; ++y) {
        // Rows start a pitch apart, but only width * 4 bytes are copied, so padding cannot make
        // equal pictures differ.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch;
        p.pixels.insert(p.pixels.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return p;
}

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void WriteFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

class SvgRasterCacheTest : public ::testing::Test {
protected:
    // The setting outlives the fixture, and the scratch folder is deleted right after this.
    void TearDown() override { SvgRasterCache::SetFolder(""); }
    // The picture as the rasteriser draws it with no cache at all.
    static Picture Drawn(const std::string& source, int w, int h) {
        // This changes the shared setting, so a test must set its own folder again after calling
        // it.
        SvgRasterCache::SetFolder("");
        return Take(SvgRasterCache::Rasterise(source, w, h));
    }
    ScratchDir dir;
    // Built from the scratch folder's path, so it has to be declared after it. The fixture does
    // not create this subfolder.
    std::string folder = dir.path + "/svg";
};

TEST_F(SvgRasterCacheTest, ReadBackIsThePictureTheRasteriserDraws) {
    struct Size {
        int w, h;
    } sizes[] = {{40, 20}, {123, 61}, {4, 4} /* kept aspect: 4x2 */, {1, 1}, {400, 200}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const Picture reference = Drawn(kArt, s.w, s.h);
        ASSERT_GT(reference.w, 0);
        SvgRasterCache::SetFolder(folder);
        // Taken after the reference is drawn, so only the two calls below are counted: a miss that
        // stores, then a hit.
        const auto before = SvgRasterCache::stats();
        EXPECT_EQ(Take(SvgRasterCache::Rasterise(kArt, s.w, s.h)), reference);  // drawn and stored
        EXPECT_TRUE(std::filesystem::exists(SvgRasterCache::EntryPath(kArt, s.w, s.h)));
        EXPECT_EQ(Take(SvgRasterCache::Rasterise(kArt, s.w, s.h)), reference);  // read back
        const auto after = SvgRasterCache::stats();
        EXPECT_EQ(after.misses - before.misses, 1);
        EXPECT_EQ(after.hits - before.hits, 1);
    }
    // Another text, or another size, is another entry.
    SvgRasterCache::SetFolder(folder);
    const std::string other = std::string(kArt).replace(kArt.find("#2a6"), 4, "#a26");
    EXPECT_NE(SvgRasterCache::EntryPath(other, 40, 20), SvgRasterCache::EntryPath(kArt, 40, 20));
    // Entries go by the size asked for: 2:1 art fits 40 by 21 as 40 by 20, yet the names differ.
    EXPECT_NE(SvgRasterCache::EntryPath(kArt, 40, 21), SvgRasterCache::EntryPath(kArt, 40, 20));
    EXPECT_EQ(Take(SvgRasterCache::Rasterise(other, 40, 20)), Drawn(other, 40, 20));
}

TEST_F(SvgRasterCacheTest, DamagedOrStaleEntriesAreDrawnAgainAndReplaced) {
    const Picture reference = Drawn(kArt, 40, 20);
    SvgRasterCache::SetFolder(folder);
    const std::string path = SvgRasterCache::EntryPath(kArt, 40, 20);
    Take(SvgRasterCache::Rasterise(kArt, 40, 20));
    const std::vector<char> good = ReadFile(path);
    // The header-only case below cuts to 56 bytes, so a sound entry must be longer for that to
    // remove anything.
    ASSERT_GT(good.size(), 56u);
    // Another picture's entry put under this name (a stale or colliding file).
    const std::string other = std::string(kArt).replace(kArt.find("#fd3"), 4, "#3df");
    // Called for its side effect, which is to store the other picture's entry.
    Take(SvgRasterCache::Rasterise(other, 40, 20));
    const std::vector<char> foreign = ReadFile(SvgRasterCache::EntryPath(other, 40, 20));

    // Each case changes the bytes of a sound entry in one way.
    struct Damage {
        const char* name;
        std::function<void(std::vector<char>&)> apply;
    } damages[] = {
        {"one pixel byte changed", [](auto& b) { b[b.size() - 7] ^= 0x10; }},
        {"cut short", [](auto& b) { b.resize(b.size() - 9); }},
        {"grown", [](auto& b) { b.push_back('x'); }},
        {"header only", [](auto& b) { b.resize(56); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }},
        {"huge size claimed", [](auto& b) { std::memset(b.data() + 16, 0x7f, 8); }},
        {"another picture's entry", [&](auto& b) { b = foreign; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Starts from the sound bytes each time, so damage does not add up.
        std::vector<char> bytes = good;
        d.apply(bytes);
        WriteFile(path, bytes);
        const auto before = SvgRasterCache::stats();
        EXPECT_EQ(Take(SvgRasterCache::Rasterise(kArt, 40, 20)), reference);
        // A rejected entry counts as a miss, which shows the picture was drawn again and not read.
        EXPECT_EQ(SvgRasterCache::stats().misses - before.misses, 1);
        // Storing the same picture again must give the same bytes.
        EXPECT_EQ(ReadFile(path), good);  // replaced by a sound entry
    }
    // Nothing half-written is left beside the entries.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(e.path().extension(), ".px") << e.path();
}

TEST_F(SvgRasterCacheTest, RefusedTextStoresNothing) {
    SvgRasterCache::SetFolder(folder);
    // The second run shows that a refusal stays a refusal when asked again.
    for (int run = 0; run < 2; ++run) EXPECT_EQ(SvgRasterCache::Rasterise("<svg viewBox=\"0 0 0 0\"><", 8, 8), nullptr);
    EXPECT_FALSE(std::filesystem::exists(SvgRasterCache::EntryPath("<svg viewBox=\"0 0 0 0\"><", 8, 8)));
}

TEST_F(SvgRasterCacheTest, AnUnwritableFolderStillDraws) {
    // The parent of this path is a regular file, so the folder cannot be created and nothing can
    // be stored.
    SvgRasterCache::SetFolder(dir.Write("file-not-folder", "x") + "/svg");
    EXPECT_EQ(Take(SvgRasterCache::Rasterise(kArt, 40, 20)), Drawn(kArt, 40, 20));
}
}  // namespace
