/*
 * Checks SVG drawing in two ways: the picture tests rasterise art files and compare the pixels
 * with what the external rsvg-convert program makes of the same file, and the rewrite tests run
 * two text passes on small inline documents. The picture tests share one error measure that gives
 * 0 for equal images and 1 when either side yields no image, so a failed load or conversion breaks
 * their limits too. The rewrite passes edit the string in place and return a count, and the tests
 * check both.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Renderer.hpp"
#include "engine/render/SvgBoxUnits.hpp"
#include "engine/render/SvgRadialFit.hpp"
#include "render/RenderWorld.hpp"

namespace {
// Root-mean-square difference (0..1) of premultiplied RGBA between our raster of `file` and the
// reference renderer's (rsvg-convert, librsvg) at the same size.
double DifferenceFromReference(RenderWorld& world, const ScratchDir& dir, const std::string& file, int width) {
    const std::string path = std::string(ZORVAN_ASSET_DIR) + "/" + file;
    ImageHandle image = world.system().LoadImage(path);
    if (!image) return 1;
    const int height = int(std::lround(width * image->size().y / image->size().x));
    const CpuRaster* ours = image->CpuRasterForSize(width, height);
    const std::string png = dir.path + "/ref.png";
    if (!ours) return 1;
    // The reference is made at the size our raster really has, not the size asked for, so the two
    // can be compared pixel by pixel even if CpuRasterForSize settles on another one.
    const std::string cmd = "rsvg-convert -w " + std::to_string(ours->width) + " -h " + std::to_string(ours->height) + " '" + path +
                            "' -o '" + png + "'";
    if (std::system(cmd.c_str()) != 0) return 1;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    // ARGB8888 puts alpha in the top byte with red, green and blue below it, as the shifts further
    // down expect. The conversion makes a new surface, so the loaded one is freed separately.
    SDL_Surface* ref = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    // Our raster is indexed with the reference's coordinates below, so a size mismatch has to stop
    // here.
    if (!ref || ref->w != ours->width || ref->h != ours->height) {
        if (ref) SDL_FreeSurface(ref);
        return 1;
    }
    double sum = 0;
    for (int y = 0; y < ref->h; ++y) {
        // The pitch counts bytes and may include padding, so rows are stepped in bytes before the
        // cast; our own raster is indexed as tightly packed rows.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ref->pixels) + y * ref->pitch);
        for (int x = 0; x < ref->w; ++x) {
            const uint32_t a = ours->pixels[size_t(y) * size_t(ours->width) + size_t(x)], b = row[x];
            const double aa = double(a >> 24) / 255, ba = double(b >> 24) / 255;
            for (int shift : {16, 8, 0}) {
                // Each colour is weighted by its alpha first, so colour hidden in fully
                // transparent pixels adds nothing: clear white against clear black gives 0.
                const double d = double((a >> shift) & 255) / 255 * aa - double((b >> shift) & 255) / 255 * ba;
                sum += d * d;
            }
            sum += (aa - ba) * (aa - ba);
        }
    }
    const double pixels = double(ref->w) * double(ref->h);
    SDL_FreeSurface(ref);
    // Four channels per pixel are averaged. Opaque white against clear adds 4 for a pixel, so if a
    // quarter of the pixels differ that way the result is sqrt(0.25) = 0.5.
    return std::sqrt(sum / (4.0 * pixels));
}

// The glows that came out cut off or hard-rimmed (14-27 % off the reference before) now draw
// as the SVG standard says, within the two renderers' ordinary anti-aliasing differences.
TEST(SvgReference, RadialGlowsMatchTheReferenceRenderer) {
    ASSERT_EQ(std::system("rsvg-convert --version > /dev/null 2>&1"), 0) << "rsvg-convert (librsvg2-bin) is missing: run scripts/setup";
    RenderWorld world;
    ScratchDir dir;
    for (const char* file : {"art/fx/appear_ring.svg", "art/fx/charge_glow.svg", "art/fx/impact_burst.svg",
                             "art/bosses/buddha/fire_ring.svg", "art/zorvan/skin3/sword.svg", "art/ui/rays.svg"}) {
        SCOPED_TRACE(file);
        EXPECT_LT(DifferenceFromReference(world, dir, file, 160), 0.06);
    }
}

// Gradients written in plain fractions of their box (x2="1") came out as one flat colour,
// 7-10 % off the reference; read as the standard says they match it.
TEST(SvgReference, GradientsInFractionsOfTheirBoxMatchTheReferenceRenderer) {
    ASSERT_EQ(std::system("rsvg-convert --version > /dev/null 2>&1"), 0) << "rsvg-convert (librsvg2-bin) is missing: run scripts/setup";
    RenderWorld world;
    ScratchDir dir;
    for (const char* file : {"art/bosses/necro/skull.svg", "art/bosses/necro/hood.svg", "art/bosses/necro/robe.svg",
                             "art/bosses/necro_portrait.svg", "art/bosses/orc_portrait.svg",
                             "art/bosses/taurus_portrait.svg", "art/bosses/buddha_portrait.svg"}) {
        SCOPED_TRACE(file);
        EXPECT_LT(DifferenceFromReference(world, dir, file, 160), 0.03);
    }
}

// A plain number is multiplied by 100 and given a percent sign, so .25 becomes 25%. The count is
// per attribute, zeros included: the first tag gives 4, and the second gives 3 because its fx is
// already a percentage.
TEST(SvgReference, PlainNumbersInBoxGradientsBecomeThePercentagesTheyMean) {
    const struct {
        const char* gradient;
        const char* expected;  // the tag after the rewrite
        int rewritten;
    } cases[] = {
        {R"svg(<linearGradient id="a" x1="0" y1="0" x2="0" y2="1">)svg",
         R"svg(<linearGradient id="a" x1="0%" y1="0%" x2="0%" y2="100%">)svg", 4},
        {R"svg(<radialGradient id="b" cx="0.5" cy=".25" r="0.5" fx="50%">)svg",
         R"svg(<radialGradient id="b" cx="50%" cy="25%" r="50%" fx="50%">)svg", 3},
        {R"svg(<linearGradient id="c" gradientUnits="objectBoundingBox" x2="1">)svg",
         R"svg(<linearGradient id="c" gradientUnits="objectBoundingBox" x2="100%">)svg", 1},
        // Left alone: user space, inherited units, and values that are not plain numbers.
        {R"svg(<linearGradient id="d" gradientUnits="userSpaceOnUse" x1="0" x2="40">)svg",
         R"svg(<linearGradient id="d" gradientUnits="userSpaceOnUse" x1="0" x2="40">)svg", 0},
        {R"svg(<linearGradient id="e" xlink:href="#a" x2="1">)svg", R"svg(<linearGradient id="e" xlink:href="#a" x2="1">)svg", 0},
        {R"svg(<linearGradient id="f" x2="100%" y2="2px">)svg", R"svg(<linearGradient id="f" x2="100%" y2="2px">)svg", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gradient);
        std::string svg = std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg"><defs>)svg") + c.gradient +
                          R"svg(<stop offset="0.5" stop-color="#fff"/></linearGradient></defs></svg>)svg";
        EXPECT_EQ(SvgBoxUnits::Apply(svg), c.rewritten);
        EXPECT_NE(svg.find(c.expected), std::string::npos) << svg;
        // A stop's offset is also a plain fraction, but it does not belong to the gradient's box
        // and must stay as written.
        EXPECT_NE(svg.find(R"svg(offset="0.5")svg"), std::string::npos) << "stops keep their offsets";
    }
}

// A round gradient has to stretch with a box that is not square, which the pass expresses as a
// gradientTransform. It takes the box from the element's own plain numbers, so a path or a
// percentage width is passed over.
TEST(SvgReference, OnlyStretchedBoxesOfPlainRadialGradientsAreRewritten) {
    const std::string defs = R"svg(<defs><radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fff"/></radialGradient>)svg"
                             R"svg(<radialGradient id="u" gradientUnits="userSpaceOnUse" cx="5" cy="5" r="5"><stop offset="0"/></radialGradient></defs>)svg";
    const struct {
        const char* element;
        int rewritten;
    } cases[] = {
        {R"svg(<ellipse cx="10" cy="5" rx="10" ry="5" fill="url(#g)"/>)svg", 1},
        {R"svg(<rect x="0" y="0" width="20" height="8" fill="url(#g)"/>)svg", 1},
        {R"svg(<circle cx="5" cy="5" r="5" fill="url(#g)"/>)svg", 0},                   // a square box is drawn right
        {R"svg(<ellipse cx="5" cy="5" rx="5" ry="5" fill="url(#g)"/>)svg", 0},
        {R"svg(<ellipse cx="10" cy="5" rx="10" ry="5" fill="url(#u)"/>)svg", 0},        // user space already
        {R"svg(<path d="M0 0 L20 0 L20 5 Z" fill="url(#g)"/>)svg", 0},                  // its box is unknown here
        {R"svg(<rect width="50%" height="8" fill="url(#g)"/>)svg", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        std::string svg = std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)svg") + defs + c.element + "</svg>";
        const std::string before = svg;
        EXPECT_EQ(SvgRadialFit::Apply(svg), c.rewritten);
        // Both rewritten shapes are 20 wide, so a radius of 50 % is an x scale of 10. Their
        // heights are 10 and 8, so the text looked for stops before the y scale.
        if (c.rewritten == 0) EXPECT_EQ(svg, before);
        else EXPECT_NE(svg.find(R"svg(gradientTransform="matrix(10 0 0 )svg"), std::string::npos) << svg;
    }
}
}  // namespace
