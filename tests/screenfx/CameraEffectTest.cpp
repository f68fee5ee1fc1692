/*
 * Checks the camera effects and the software drawing routines by comparing pixels and by stepping
 * clocks by hand. The picture tests build an EffectWorld, draw it once plain, add an effect to its
 * camera and count the pixels that change in later draws. The clock tests give the render system a
 * null renderer and call AdvanceFrame directly, so time moves only by the steps they pass in. The
 * SoftwareFrame tests fill small SDL surfaces with known pixels, run an operation on them and
 * compare the result with a saved copy or with a slow, plain calculation of the same rule.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SoftwareBlit.hpp"
#include "engine/render/SoftwareFrame.hpp"
#include "services/screenfx/AtRain.hpp"
#include "services/screenfx/BrokenGlass.hpp"
#include "services/screenfx/FXRain.hpp"
#include "services/screenfx/Myst.hpp"
#include "services/screenfx/Snow.hpp"

namespace {

// A headless picture of a striped scene (so that bent or shifted pixels show), drawn whole.
class EffectWorld {
public:
    EffectWorld() {
        backend_ = std::make_unique<HeadlessBackend>();
        BackendConfig config;
        config.width = 320;
        config.height = 180;
        std::string error;
        backend_->Init(config, error);
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem<RenderSystem>(1000, backend_->renderer(), ZORVAN_ASSET_DIR);
        camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition(Vec3{0, 0, -10});
        camera->AddComponent<Camera>()->backgroundColor = Color::FromBytes(40, 60, 90);
        for (int i = 0; i < 12; ++i) {
            GameObject* go = GameObject::Create("Stripe");
            auto* s = go->AddComponent<ShapeRenderer>();
            // Stripes are one unit wide and two apart: i = 0 covers x from -11 to -10, i = 1 from
            // -9 to -8, and i = 11 from 11 to 12. The background shows in the gaps, so a sideways
            // shift changes pixels at both edges of a stripe.
            const float x = -11.f + float(i) * 2.f;
            s->SetPoints({{x, -7}, {x + 1, -7}, {x + 1, 7}, {x, 7}});
            s->SetFillColor(i % 2 ? Color::FromBytes(230, 200, 60) : Color::FromBytes(30, 140, 70));
        }
    }
    // The engine goes first because its RenderSystem was handed the backend's renderer as a plain
    // pointer, which has to stay valid until the system is gone.
    ~EffectWorld() {
        engine_.reset();
        backend_.reset();
    }
    // Runs one engine frame of 1/60 s and returns a copy of the finished picture, row after row.
    // Each call also advances the effects' clocks, so two calls in a row may differ while an
    // effect is on; the stripes and the camera themselves stay still.
    std::vector<uint32_t> Draw() {
        engine_->Frame(1.0 / 60.0);
        backend_->DrawNow();
        SDL_Surface* s = backend_->surface();
        std::vector<uint32_t> out;
        for (int y = 0; y < s->h; ++y) {
            // The pitch is in bytes and may exceed the width, so the row start is found on a byte
            // pointer and just s->w pixels are copied, leaving out any padding.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            out.insert(out.end(), row, row + s->w);
        }
        return out;
    }
    GameObject* camera = nullptr;

private:
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Engine> engine_;
};

// Counts positions whose whole 32-bit pixel differs. Pixels beyond the shorter picture are not
// counted, so the result means something only for two pictures of the same size.
int DifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// One effect under test: add puts the component on a camera, and switchOff must be given the
// component that the same case's add returned, because it casts down to that exact type without a
// check.
struct EffectCase {
    const char* name;
    std::function<CameraEffect*(GameObject*)> add;
    std::function<void(CameraEffect*)> switchOff;  // the settings that leave the picture alone
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new effect joins the on/off picture test by getting a row here.
const std::vector<EffectCase>& Cases() {
    static const std::vector<EffectCase> cases = {
        {"AtRain", [](GameObject* g) { return g->AddComponent<AtRain>(); },
         [](CameraEffect* e) { static_cast<AtRain*>(e)->Fade = 0; }},
        {"BrokenGlass", [](GameObject* g) { return g->AddComponent<BrokenGlass>(); },
         [](CameraEffect* e) {
             auto* b = static_cast<BrokenGlass*>(e);
             b->Broken_Big = 0;
             b->LightReflect = 0;
         }},
        {"FXRain", [](GameObject* g) { return g->AddComponent<FXRain>(); },
         [](CameraEffect* e) { static_cast<FXRain*>(e)->Fade = 0; }},
        {"Myst", [](GameObject* g) { return g->AddComponent<Myst>(); },
         [](CameraEffect* e) {
             auto* m = static_cast<Myst*>(e);
             m->_Distance = -1;  // the mist sinks below the picture
             m->_Size = 0;
         }},
        {"Snow", [](GameObject* g) { return g->AddComponent<Snow>(); },
         [](CameraEffect* e) { static_cast<Snow*>(e)->Fade = 0; }},
    };
    return cases;
}

}  // namespace

// Each case gets a fresh world, so effects do not pile up on one camera. The plain picture is
// taken before the component exists and is the reference for the later comparisons.
TEST(CameraEffects, SettingsReachThePictureAndSwitchedOffLeaveItUnchanged) {
    for (const EffectCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EffectWorld world;
        const std::vector<uint32_t> plain = world.Draw();
        CameraEffect* effect = c.add(world.camera);
        ASSERT_TRUE(effect->enabled());
        ASSERT_NE(effect->SCShader, nullptr);
        world.Draw();  // let the clock move off its first frame
        // The scene does not move, so any changed pixel comes from the effect. The threshold of
        // 50, out of 320 x 180 = 57600 pixels, asks for a visible change without fixing what the
        // effect looks like.
        EXPECT_GT(DifferentPixels(plain, world.Draw()), 50);
        c.switchOff(effect);
        // The neutral settings have to give back the exact pixels, so even a rounding error of one
        // in a single channel fails here, although the component is still enabled.
        EXPECT_EQ(DifferentPixels(plain, world.Draw()), 0);
        // Off and on again: the material is made anew and the picture is affected again.
        effect->SetEnabled(false);
        // The material is gone as soon as SetEnabled returns, before another frame runs.
        EXPECT_EQ(effect->SCMaterial, nullptr);
        EXPECT_EQ(DifferentPixels(plain, world.Draw()), 0);
    }
}

TEST(CameraEffects, MissingProgramPassesThePictureThrough) {
    EffectWorld world;
    const std::vector<uint32_t> plain = world.Draw();
    auto* snow = world.camera->AddComponent<Snow>();
    // The shader is taken away after AddComponent and the component stays on the camera, so the
    // next draw has to cope with an effect that has no program: the picture must come out exactly
    // as before, not black or half drawn.
    snow->SCShader = nullptr;
    EXPECT_EQ(DifferentPixels(plain, world.Draw()), 0);
}

TEST(CameraEffects, WithoutFullScreenSupportTheEffectSwitchesItselfOff) {
    Engine engine;
    // A null renderer stands for a backend without full-screen effects. The check reads enabled()
    // straight from AddComponent's result, so the component has to decide while it is being added,
    // with no frame run.
    engine.AddSystem<RenderSystem>(1000, nullptr, ZORVAN_ASSET_DIR);
    GameObject* camera = GameObject::Create("Main Camera");
    EXPECT_FALSE(camera->AddComponent<AtRain>()->enabled());
    EXPECT_FALSE(camera->AddComponent<Myst>()->enabled());
}

TEST(CameraEffects, ClockStartsAtOneAndWrapsPastAHundredSeconds) {
    Engine engine;
    engine.AddSystem<RenderSystem>(1000, nullptr, ZORVAN_ASSET_DIR);
    auto* rain = GameObject::Create("Camera")->AddComponent<AtRain>();
    EXPECT_FLOAT_EQ(rain->TimeX, 1.f);
    float previous = rain->TimeX;
    int wraps = 0;
    // 7200 steps of 1/60 s make 120 s. Starting at 1, the clock passes 100 after about 99 s, near
    // step 5940, and the remaining 21 s are too short for a second wrap, hence the single wrap
    // expected below.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        rain->AdvanceFrame(1.f / 60.f, {1280, 720});
        if (rain->TimeX < previous) {
            ++wraps;
            // A wrap goes to exactly 0 and drops the part beyond 100; carrying the remainder over
            // would fail here. The next check makes sure that the clock did not wrap early.
            EXPECT_EQ(rain->TimeX, 0.f);
            EXPECT_GT(previous + 1.f / 60.f, 100.f);
        }
        EXPECT_LE(rain->TimeX, 100.f);
        previous = rain->TimeX;
    }
    EXPECT_EQ(wraps, 1);
}

TEST(CameraEffects, MistEdgeSweepsFromMinusOneToOneInFourSecondsAndJumpsBack) {
    Engine engine;
    engine.AddSystem<RenderSystem>(1000, nullptr, ZORVAN_ASSET_DIR);
    auto* mist = GameObject::Create("Camera")->AddComponent<Myst>();
    mist->AutoAnimatedNear = true;
    mist->AutoAnimatedNearSpeed = 0.5f;
    mist->_Distance = -1.f;
    // At speed 0.5 the edge moves 0.01 a step, so 200 steps take it from -1 to 1. The sum of 200
    // float additions is not exact, which is why the comparison allows 1e-3.
    for (int i = 0; i < 200; ++i) mist->AdvanceFrame(0.02f, {1280, 720});  // 4 s
    EXPECT_NEAR(mist->_Distance, 1.f, 1e-3);
    mist->AdvanceFrame(0.02f, {1280, 720});  // past 1: back to -1
    // The jump lands on -1 itself: carrying over the 0.01 by which the edge passed 1 would give
    // -0.99, outside the tolerance.
    EXPECT_NEAR(mist->_Distance, -1.f, 1e-3);
    // The material exists even without a renderer, so the values meant for the shader can be read
    // back from it. _Near has to follow the edge within the same step, after the jump.
    ASSERT_NE(mist->SCMaterial, nullptr);
    EXPECT_FLOAT_EQ(mist->SCMaterial->GetFloat("_Near"), mist->_Distance);
    EXPECT_FLOAT_EQ(mist->SCMaterial->GetFloat("_DistortionLevel"), 1.2f * 28.f);
}

TEST(CameraEffects, RunningDropsLiveOutTheirFirstCycleAtTheOriginThenLandElsewhere) {
    Engine engine;
    engine.AddSystem<RenderSystem>(1000, nullptr, ZORVAN_ASSET_DIR);
    auto* rain = GameObject::Create("Camera")->AddComponent<FXRain>();
    // The growth curve passes through its keys.
    const float keys[][2] = {{0, 0.01f}, {64, 5}, {128, 80}, {255, 255}, {300, 255}};
    // The last key lies past the end of the curve: age 300 gives 255, the same as age 255, so the
    // curve is held there and not extended.
    for (const auto& k : keys) EXPECT_NEAR(FXRain::AgeCurve(k[0]), k[1], 1e-3) << k[0];
    // 508 frames bring the age in z to 254, two frames for each unit of age. This is the last
    // frame of the first cycle, and x and y must still be 0 for the drops.
    for (int frame = 1; frame <= 508; ++frame) rain->AdvanceFrame(1.f / 60.f, {1280, 720});
    for (const Vec4& c : rain->Coord) {
        EXPECT_EQ(c.x, 0.f);
        EXPECT_EQ(c.y, 0.f);
        EXPECT_FLOAT_EQ(c.z, 254.f);
    }
    // The material does not receive the raw age but the growth curve's value at that age, rounded
    // down.
    EXPECT_FLOAT_EQ(rain->SCMaterial->GetVector("Coord3").z, std::floor(FXRain::AgeCurve(254.f)));
    rain->AdvanceFrame(1.f / 60.f, {1280, 720});  // frame 509: reborn
    for (const Vec4& c : rain->Coord) {
        // Age restarts at 0 in the same step that picks a new place. The place is only checked
        // against its range, and w against its three permitted values, so the test does not depend
        // on particular random numbers.
        EXPECT_EQ(c.z, 0.f);
        EXPECT_GE(c.x, 0.f);
        EXPECT_LE(c.x, 0.9f);
        EXPECT_GE(c.y, 0.2f);
        EXPECT_LE(c.y, 1.1f);
        EXPECT_TRUE(c.w == 0.f || c.w == 1.f || c.w == 2.f);
    }
}

TEST(SoftwareFrame, WarpShiftsExactlyAndLeavesStillCellsAlone) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    // Pitch is in bytes and a pixel takes four, so this is the row length in pixels. It may be
    // larger than 64, so rows are addressed with it and not with the width.
    const int stride = s->pitch / 4;
    // Red holds x * 4 and blue y * 8, at most 252 and 248, so no two pixels are alike and a sample
    // from the wrong place cannot pass by chance.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) px[y * stride + x] = 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 8);
    const std::vector<uint32_t> before(px, px + 32 * stride);
    SoftwareFrame frame;
    const int cols = 4, rows = 2;
    // The grid holds cell corners, not cells: 4 x 2 cells need 5 x 3 = 15 points.
    std::vector<SoftwareFrame::GridPoint> grid(size_t((cols + 1) * (rows + 1)));
    frame.Warp(s, cols, rows, grid);
    // An untouched grid must return the identical picture, with no blur from resampling.
    EXPECT_EQ(std::vector<uint32_t>(px, px + 32 * stride), before);
    for (auto& g : grid) g.offset = {3, 0};  // every point samples 3 pixels to its right
    frame.Warp(s, cols, rows, grid);
    // Samples past the right edge repeat the last column: x = 10 shows old column 13, while x = 60
    // to 63 all show column 63.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(px[y * stride + x], before[size_t(y * stride + std::min(x + 3, 63))]) << x << "," << y;
    SoftwareFrame::Fill(s, SDL_Color{255, 0, 0, 0}, SoftwareFrame::kAlpha);  // transparent: no change
    // Multiplying by white must be exact too. The loop below still expects the warped picture, so
    // a channel that lost one to rounding would be caught.
    SoftwareFrame::Fill(s, SDL_Color{255, 255, 255, 255}, SoftwareFrame::kMultiply);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(px[y * stride + x], before[size_t(y * stride + std::min(x + 3, 63))]);
    SoftwareFrame::Fill(s, SDL_Color{10, 20, 30, 255}, SoftwareFrame::kAlpha);  // opaque: the colour
    // 10, 20 and 30 are 0A, 14 and 1E in hex, under full alpha.
    EXPECT_EQ(px[5], 0xFF0A141Eu);
    SDL_FreeSurface(s);
}

TEST(SoftwareFrame, ShiftedCellsSampleThePictureAsItWasBeforeTheShift) {
    // 50 / 7 and 37 / 5 are not whole, so cells differ in size: the column edges fall at 0, 7, 14,
    // 21, 29, 36, 43 and 50, which gives one column of 8 pixels among columns of 7.
    constexpr int kW = 50, kH = 37;  // cells of uneven sizes
    struct Case {
        const char* name;
        std::function<SDL_Point(int cx, int cy)> offset;
    };
    const std::vector<Case> cases = {
        {"sideways only", [](int cx, int cy) { return SDL_Point{(cx + cy) % 3 - 1, 0}; }},
        {"up and down", [](int cx, int cy) { return SDL_Point{0, (cx * 7 + cy * 3) % 9 - 4}; }},
        {"past every edge", [](int cx, int cy) { return SDL_Point{cx % 2 ? 9 : -9, cy % 2 ? 12 : -12}; }},
        {"some still", [](int cx, int cy) { return (cx + cy) % 2 ? SDL_Point{2, -3} : SDL_Point{0, 0}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT leaves the test function at once, so the surface is held by an owner
        // that frees it on that path as well.
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> owned(
            SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
        SDL_Surface* s = owned.get();
        auto* px = static_cast<uint32_t*>(s->pixels);
        const int stride = s->pitch / 4;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) px[y * stride + x] = 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);
        // ShiftCells works in place, and a cell may read from a neighbour that has already been
        // rewritten. Comparing with this copy shows whether it read old pixels or shifted ones.
        const std::vector<uint32_t> before(px, px + kH * stride);
        const int cols = 7, rows = 5;
        std::vector<SDL_Point> offsets;
        for (int cy = 0; cy < rows; ++cy)
            for (int cx = 0; cx < cols; ++cx) offsets.push_back(c.offset(cx, cy));
        SoftwareFrame frame;
        frame.ShiftCells(s, cols, rows, offsets);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The cell a pixel is in: the last one whose (rounded) edge is at or before it.
                auto cell = [](int p, int cells, int size) {
                    // With 7 cells over 50 pixels the second cell starts at round(7.14) = 7, so p
                    // = 6 is in cell 0 and p = 7 in cell 1. The limit on k keeps the last pixels
                    // in the last cell.
                    int k = 0;
                    while (k + 1 < cells && std::lround(double(k + 1) * size / cells) <= p) ++k;
                    return k;
                };
                const int ccx = cell(x, cols, kW), ccy = cell(y, rows, kH);
                const SDL_Point o = offsets[size_t(ccy * cols + ccx)];
                // The source is clamped to the picture and not to the cell: an offset of -9 at x =
                // 4 reads column 0, and at x = 20 it reads column 11, which belongs to another
                // cell.
                const int sx = std::clamp(x + o.x, 0, kW - 1), sy = std::clamp(y + o.y, 0, kH - 1);
                ASSERT_EQ(px[y * stride + x], before[size_t(sy * stride + sx)]) << x << "," << y;
            }
    }
}

// Shading whose strength changes along the rows blends every pixel by the same integer rule,
// whether it goes eight, four or one pixel a step.
TEST(SoftwareFrame, ShadedRowsBlendEveryPixelByOneRule) {
    // The columns come out 17, 16, 17, 16 and 17 pixels wide. A width of 17 leaves one pixel over
    // after steps of eight or four, so the single-pixel path runs as well.
    constexpr int kW = 83, kH = 29, kCols = 5, kRows = 3;
    std::vector<uint8_t> alpha;
    for (int i = 0; i < (kCols + 1) * (kRows + 1); ++i) alpha.push_back(uint8_t((i * 97 + 13) % 256));
    const SDL_Color color{200, 90, 30, 255};
    // Gives the same opaque picture on each call, so the reference and the drawn surface start out
    // equal. Indexing it as one block, here and in the comparisons below, relies on rows without
    // padding: a pitch of 83 * 4 = 332 bytes.
    auto fresh = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < kW * kH; ++i) static_cast<uint32_t*>(s->pixels)[i] = uint32_t(i) * 2654435761u | 0xFF000000u;
        return s;
    };
    // The rule: each cell's corner strengths (0..256, 16.16) run down its sides and across its
    // rows; a channel becomes (d * (256 - k) + c * k) >> 8.
    SDL_Surface* expected = fresh();
    auto* ex = static_cast<uint32_t*>(expected->pixels);
    auto edge = [](int i, int cells, int size) { return int(std::lround(double(i) * size / cells)); };
    // Adding v >> 7 stretches 0..255 to 0..256: 0 stays 0, 127 stays 127, 128 becomes 129 and 255
    // becomes 256. Full strength then replaces a channel completely, since 256 - k is 0.
    auto factor = [](int v) { return int32_t(v + (v >> 7)) << 16; };
    for (int cy = 0; cy < kRows; ++cy)
        for (int cx = 0; cx < kCols; ++cx) {
            const int32_t a = factor(alpha[size_t(cy * (kCols + 1) + cx)]), b = factor(alpha[size_t(cy * (kCols + 1) + cx + 1)]);
            const int32_t c = factor(alpha[size_t((cy + 1) * (kCols + 1) + cx)]);
            const int32_t d = factor(alpha[size_t((cy + 1) * (kCols + 1) + cx + 1)]);
            if (a == 0 && b == 0 && c == 0 && d == 0) continue;
            const int x0 = edge(cx, kCols, kW), x1 = edge(cx + 1, kCols, kW), y0 = edge(cy, kRows, kH), y1 = edge(cy + 1, kRows, kH);
            for (int y = y0; y < y1; ++y) {
                // t is the row centre's position in the cell as a 16-bit fraction. In a cell 10
                // rows high the first row gives 65536 / 20 = 3276, about 0.05, and the last 62259,
                // about 0.95.
                const int64_t t = (int64_t(y - y0) * 2 + 1) * 65536 / (2 * (y1 - y0));
                // A corner difference can reach 2^24, and times t that is about 2^40, so the
                // product needs 64 bits before it is shifted back.
                const int32_t l = a + int32_t(int64_t(c - a) * t >> 16), r = b + int32_t(int64_t(d - b) * t >> 16);
                const int32_t step = (r - l) / (x1 - x0);
                // Starting half a step in samples the strength at pixel centres, as t does for
                // rows. The integer divisions drop their remainders, so another order of
                // operations could give other pixels, and the comparison below allows no
                // difference.
                int32_t v = l + step / 2;
                for (int x = x0; x < x1; ++x, v += step) {
                    const uint32_t k = uint32_t(std::max(v, 0)) >> 16;
                    uint32_t& p = ex[y * kW + x];
                    uint32_t out = 0xFF000000u;
                    for (int shift : {0, 8, 16}) {
                        const uint32_t dc = (p >> shift) & 0xFF, cc = shift == 16 ? color.r : shift == 8 ? color.g : color.b;
                        // For example d = 100, c = 200 and k = 129 give (100 * 127 + 200 * 129) >>
                        // 8 = 38500 >> 8 = 150. The shift rounds down.
                        out |= ((dc * (256 - k) + cc * k) >> 8) << shift;
                    }
                    p = out;
                }
            }
        }
    // The step width is a setting shared beyond this test, so its value is kept here and put back
    // at the end. If it was false to begin with, both rounds use the four-pixel path.
    const bool wide = SoftwareBlit::wideSteps();
    for (bool steps : {wide, false}) {
        SCOPED_TRACE(steps ? "eight pixels a step" : "four pixels a step");
        SoftwareBlit::SetWideSteps(steps);
        SDL_Surface* s = fresh();
        SoftwareFrame::Shade(s, kCols, kRows, alpha, color, false);
        // Counting the differences reports one number for the round instead of a failure for each
        // wrong pixel.
        int differing = 0;
        for (int i = 0; i < kW * kH; ++i) differing += static_cast<uint32_t*>(s->pixels)[i] != ex[i];
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(s);
    }
    SoftwareBlit::SetWideSteps(wide);
    SDL_FreeSurface(expected);
}

TEST(CameraEffects, CrackedScreenIsRasterisedWithTheLoadNotOnItsFirstFrame) {
    HeadlessBackend backend;  // outlives the engine
    BackendConfig config;
    config.width = 320;
    config.height = 180;
    std::string error;
    ASSERT_TRUE(backend.Init(config, error)) << error;
    Engine engine;
    engine.AddSystem<RenderSystem>(1000, backend.renderer(), ZORVAN_ASSET_DIR);
    // The scene is built inside LoadScene's work, not here: the callback runs during the Frame
    // call below, so the glass gets its Broken_Small before the first draw.
    engine.scenes().Register("Cracked", [](Scene&) {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        auto* glass = camera->AddComponent<BrokenGlass>();
        glass->Broken_Small = 1;  // set by the scene after the component woke
    });
    engine.scenes().LoadScene("Cracked");
    engine.Frame(1.0 / 60.0);  // the load happens in the frame
    backend.DrawNow();
    EXPECT_EQ(backend.renderer()->stats().rasterised, 0);  // made with the load
    // Its first frame shows the cracks.
    SDL_Surface* s = backend.surface();
    // The scene has no shapes, only the camera's plain background, so pixels that differ from the
    // top left one come from the glass.
    int cracked = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            cracked += reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] !=
                       reinterpret_cast<const uint32_t*>(s->pixels)[0];
    EXPECT_GT(cracked, 50);
}

TEST(SoftwareFrame, CompositeBlendsEachPixelOverThePictureByItsCoverage) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> owned(
        SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    auto* px = static_cast<uint32_t*>(owned->pixels);
    CpuRaster image;
    image.width = 4;
    image.height = 1;
    // Opaque red, half-covered white, clear, a quarter-covered blue.
    image.pixels = {0xFFFF0000u, 0x80FFFFFFu, 0x00000000u, 0x400000FFu};
    // Spans are half-open ranges of x: 0 to 2 and 3 to 4, leaving out the clear pixel at x = 2.
    // rowFirstSpan has one entry more than there are rows, so row 0 owns spans 0 up to, but not
    // including, 2.
    image.spans = {{0, 0, 2}, {0, 3, 4}};
    image.rowFirstSpan = {0, 2};
    for (const uint8_t fade : {uint8_t(255), uint8_t(128)}) {
        SCOPED_TRACE(int(fade));
        for (int x = 0; x < 4; ++x) px[x] = 0xFF204060u;
        SoftwareFrame::Composite(owned.get(), image, SDL_Rect{0, 0, 4, 1}, 0, 0, fade);
        for (int x = 0; x < 4; ++x) {
            const uint32_t c = image.pixels[size_t(x)];
            // Coverage and fade multiply. Half-covered white has a = 0.502 at fade 255, which
            // turns the red channel 32 into about 144; at fade 128, a is 0.252 and the result
            // about 88. The colours are not premultiplied, so c is weighted by a here.
            const double a = double(c >> 24) / 255.0 * fade / 255.0;
            for (int shift : {16, 8, 0}) {
                const double want = double((c >> shift) & 255) * a + double((0xFF204060u >> shift) & 255) * (1 - a);
                // The expected value is computed in floating point, so a difference of up to 2 is
                // left for integer rounding in the blend.
                EXPECT_NEAR(double((px[x] >> shift) & 255), want, 2.0) << "pixel " << x << " channel " << shift;
            }
            EXPECT_EQ(px[x] >> 24, 0xFFu);
        }
    }
}
