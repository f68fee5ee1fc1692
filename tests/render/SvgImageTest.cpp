/*
 * Checks how SVG art gets from a file to a texture: reading and parsing, the size it reports,
 * rasterising per drawn size, and the errors and warnings on the way. Some tests call the parser
 * directly with text; the others write files into a scratch folder and load them through a render
 * world, so that caching and logging take part. Worlds are often built inside a loop or block,
 * because a new one brings a new image cache and because ending one shows what handles do once the
 * renderer is gone.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/Renderer.hpp"
#include "engine/render/SvgDocument.hpp"
#include "render/RenderWorld.hpp"

namespace {
// Has no width or height, so its size of 40 by 20 can only come from the viewBox.
const char* kGood = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20"><rect width="40" height="20" fill="#f00"/></svg>)";

// One faulty input and the words its error line must contain.
struct BrokenSvg {
    const char* name;
    const char* text;  // null: the file does not exist
    const char* expected;
};

// Each case must give a null image and exactly one log line, holding both the full path and the
// fault. A second line for the same fault would fail the test as surely as a missing one.
TEST(SvgImage, BrokenFilesGiveOneErrorNamingFileAndFault) {
    const BrokenSvg cases[] = {
        {"missing.svg", nullptr, "cannot open the file"},
        {"empty.svg", "  \n", "the file is empty"},
        {"png.svg", "\x89PNG\r\n\x1a\n<IHDR>", "not an SVG document"},
        {"html.svg", "<html><body></body></html>", "root element is <html>"},
        {"truncated.svg", R"(<svg viewBox="0 0 10 10"><g><path d="M0 0 L10 10"/>)", "is it truncated?"},
        {"crossed.svg", R"(<svg viewBox="0 0 10 10"><g><rect width="1" height="1"></g></rect></svg>)", "line 1: </g> does not close <rect>"},
        {"unclosed.svg", "<svg viewBox=\"0 0 10 10\">\n<path d=\"M0 0\"\n", "line 2: a tag is never closed"},
        {"nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)", "no usable size"},
        {"percent.svg", R"(<svg width="100%" height="100%"><rect width="4" height="4"/></svg>)", "no usable size"},
    };
    ScratchDir dir;
    RenderWorld world;
    for (const BrokenSvg& c : cases) {
        SCOPED_TRACE(c.name);
        // For the missing file only the path is put together; nothing is written there.
        const std::string path = c.text ? dir.Write(c.name, c.text) : dir.path + "/" + c.name;
        // A new capture for each case keeps the line count at one per file.
        LogCapture log;
        EXPECT_EQ(world.system().LoadImage(path), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.expected), std::string::npos) << log.lines[0];
    }
}

TEST(SvgImage, SizeComesFromWidthHeightElseViewBox) {
    SvgDocument doc;
    std::string error;
    ASSERT_TRUE(SvgDocument::Parse(kGood, doc, error)) << error;
    EXPECT_EQ(doc.size, Vec2(40, 20));
    // Width and height win over the viewBox, so the result is 64 by 32 and not 8 by 4. The px
    // suffix and the bare number mean the same unit.
    ASSERT_TRUE(SvgDocument::Parse(R"(<svg width="64px" height="32" viewBox="0 0 8 4"></svg>)", doc, error)) << error;
    EXPECT_EQ(doc.size, Vec2(64, 32));
    // Comments, CDATA and quoted '>' do not confuse the tag walk.
    ASSERT_TRUE(SvgDocument::Parse(R"(<?xml version="1.0"?><!-- <g> --><svg viewBox="0,0,5,5"><style><![CDATA[ a>b{} ]]></style>)"
                                   R"(<text x="1">a &gt; b</text><path d="M0 0" data-x="a>b"/></svg>)",
                                   doc, error))
        << error;
    // The viewBox numbers are split by commas here. The document is reused from the parse before,
    // so its old size of 64 by 32 must have been replaced.
    EXPECT_EQ(doc.size, Vec2(5, 5));
}

TEST(SvgImage, RasterisedAtTheDrawnSizeAndCachedPerSizeStep) {
    ScratchDir dir;
    RenderWorld world;
    ImageHandle image = world.system().LoadImage(dir.Write("good.svg", kGood));
    ASSERT_NE(image, nullptr);
    // The same file is one cached image.
    EXPECT_EQ(world.system().LoadImage(dir.path + "/good.svg"), image);
    Texture* small = image->TextureForSize(40, 20);
    ASSERT_NE(small, nullptr);
    // The raster need not match the request exactly: 13% either way allows widths from 34.8 to
    // 45.2.
    EXPECT_NEAR(small->width(), 40, 40 * 0.13);
    // A slightly different size reuses the raster; a window twice as large makes a new one.
    EXPECT_EQ(image->TextureForSize(42, 21), small);
    // Twice the size allows 69.6 to 90.4, which does not overlap the range of the small raster, so
    // one texture could not serve both requests.
    Texture* big = image->TextureForSize(80, 40);
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big, small);
    EXPECT_NEAR(big->width(), 80, 80 * 0.13);
    // Three sizes were asked for, 40, 42 and 80 wide, but the first two share a raster.
    EXPECT_EQ(image->rasterCount(), 2u);
    // Huge requests are capped.
    Texture* huge = image->TextureForScale(1e6f);
    ASSERT_NE(huge, nullptr);
    // Uncapped, a scale of a million would make this 40-wide image 40 million pixels wide.
    EXPECT_LE(huge->width(), SvgImage::kMaxRasterSide);
}

// The handles are declared outside the block that holds the world, so they outlive the renderer.
// Afterwards they must still answer calls, with null in place of a texture.
TEST(SvgImage, TexturesAndImagesHeldPastTheRendererAreSafe) {
    ScratchDir dir;
    TextureHandle kept;
    ImageHandle image;
    {
        RenderWorld world;
        image = world.system().LoadImage(dir.Write("good.svg", kGood));
        ASSERT_NE(image, nullptr);
        // Makes a raster while the renderer lives, so the image already owns a texture when the
        // world ends.
        ASSERT_NE(image->TextureForScale(1), nullptr);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        kept = world.renderer().CreateTexture(s);
        SDL_FreeSurface(s);
        ASSERT_NE(kept->sdl(), nullptr);
    }
    // The texture object is still there because the handle keeps it; only the SDL texture inside
    // is gone.
    EXPECT_EQ(kept->sdl(), nullptr);
    EXPECT_EQ(image->TextureForScale(1), nullptr);
    // Releasing the handles here runs their cleanup with no renderer left.
    kept.reset();
    image.reset();
}
}  // namespace

// Broken art stops the scene that needs it: the run ends with the file's one error line (the
// binary turns this into exit code 2), instead of drawing an empty square.
TEST(SvgImage, MissingOrBrokenArtFailsTheLoadAndGoodArtDoesNot) {
    // Loads through the renderer itself, which also hands back the error text. A failed load must
    // both return null and mark the engine's load as failed, while good art must do neither.
    ScratchDir dir;
    const std::string good = dir.Write("good.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"><rect width=\"4\" height=\"4\"/></svg>");
    const std::string broken = dir.Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"><rect");
    const struct {
        std::string path;
        bool fails;
    } cases[] = {{good, false}, {dir.path + "/missing.svg", true}, {broken, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new engine for each case, so a failure flag from one file cannot carry over to the
        // next.
        RenderWorld world(32, 32);
        LogCapture log;
        std::string error;
        const ImageHandle image = world.renderer().LoadImage(c.path, error);
        EXPECT_EQ(image == nullptr, c.fails);
        EXPECT_EQ(world.engine().loadFailed(), c.fails);
        if (c.fails) {
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
        }
    }
}

namespace {
// Files that other programs (Inkscape, rsvg-convert) read and write: print units and .svgz.
TEST(SvgFiles, PrintUnitsAreSizesAtNinetySixPixelsToTheInch) {
    // A point is 1/72 inch, so 48pt is 48 / 72 * 96 = 64 pixels. A pica is 12 points or 16 pixels,
    // so 6pc is 96. A bare number counts as pixels.
    const struct {
        const char* width;
        float pixels;
    } cases[] = {{"48pt", 64}, {"1in", 96}, {"2.54cm", 96}, {"25.4mm", 96}, {"6pc", 96}, {"40px", 40}, {"40", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SvgDocument doc;
        std::string error;
        ASSERT_TRUE(SvgDocument::Parse(std::string("<svg width=\"") + c.width + "\" height=\"" + c.width +
                                           "\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>",
                                       doc, error))
            << error;
        EXPECT_NEAR(doc.size.x, c.pixels, 0.01f);
        EXPECT_NEAR(doc.size.y, c.pixels, 0.01f);
    }
    // The rasteriser draws it too.
    ScratchDir dir;
    RenderWorld world;
    ImageHandle image = world.system().LoadImage(
        dir.Write("mm.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="5mm" viewBox="0 0 10 5">)"
                            R"(<rect width="10" height="5" fill="#0f0"/></svg>)"));
    ASSERT_NE(image, nullptr);
    // At 96 pixels to the inch, 10mm by 5mm is about 37.8 by 18.9 pixels, hence the request for 38
    // by 19.
    EXPECT_NE(image->TextureForSize(38, 19), nullptr);
}

TEST(SvgFiles, CompressedSvgzLoadsAsItsTextAndDamageIsNamed) {
    ScratchDir dir;
    const std::string path = dir.path + "/packed.svgz";
    gzFile gz = gzopen(path.c_str(), "wb");
    ASSERT_NE(gz, nullptr);
    gzwrite(gz, kGood, unsigned(std::strlen(kGood)));
    // Closing writes out the rest of the compressed data, so it must come before the file is
    // loaded.
    gzclose(gz);
    RenderWorld world;
    ImageHandle image = world.system().LoadImage(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), Vec2(40, 20));
    std::ifstream in(path, std::ios::binary);
    std::string packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SvgDocument doc;
    std::string error;
    // Half the file keeps the gzip header but loses the end of the data and the checksum after it.
    // The load must report damage instead of passing on part of the text.
    EXPECT_FALSE(SvgDocument::Load(dir.Write("cut.svgz", packed.substr(0, packed.size() / 2)), doc, error));
    EXPECT_NE(error.find(".svgz) is damaged"), std::string::npos) << error;
}

TEST(SvgFiles, WhatTheRasteriserDropsIsNamedOncePerFile) {
    // Elements are listed by tag and features set through attributes or styles by a plain word, so
    // a filter that is both defined and used gives two entries. The lists are compared in order.
    const struct {
        const char* body;
        std::vector<std::string> dropped;
    } cases[] = {
        {R"svg(<rect width="4" height="4"/>)svg", {}},
        {R"svg(<text x="1" y="2">Hi</text>)svg", {"<text>"}},
        {R"svg(<defs><filter id="f"/></defs><rect filter="url(#f)" width="4" height="4"/>)svg", {"<filter>", "filters"}},
        {R"svg(<mask id="m"/><g mask="url(#m)"/>)svg", {"<mask>", "masks"}},
        {R"svg(<rect style="mix-blend-mode:multiply" width="4" height="4"/>)svg", {"blend modes"}},
        {R"svg(<style>.a{mix-blend-mode:screen}</style><rect class="a" width="4" height="4"/>)svg", {"blend modes"}},
        {R"svg(<clipPath id="c"/><use href="#c"/><image href="x.png"/>)svg", {"<clipPath>", "<use>", "<image>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        SvgDocument doc;
        std::string error;
        // Unsupported content does not fail the parse; it is only recorded.
        ASSERT_TRUE(SvgDocument::Parse(std::string(R"(<svg viewBox="0 0 4 4">)") + c.body + "</svg>", doc, error)) << error;
        EXPECT_EQ(doc.dropped, c.dropped);
    }
    ScratchDir dir;
    const std::string path =
        dir.Write("words.svg", R"(<svg viewBox="0 0 4 4"><rect width="4" height="4"/><text>Hi</text></svg>)");
    // The capture spans both loads, unlike the worlds inside the loop.
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        RenderWorld world;  // a new cache: the file is read again
        ASSERT_NE(world.system().LoadImage(path), nullptr);
    }
    // Two worlds read the file, yet only one warning appears, so the record of files already named
    // outlasts a single world.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("<text>"), std::string::npos) << log.lines[0];
}
}  // namespace
