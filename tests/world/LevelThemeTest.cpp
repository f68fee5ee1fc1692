#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "support/SceneHarness.hpp"
#include "support/TestMap.hpp"
#include "world/LevelBackdrop.hpp"
#include "world/LevelMap.hpp"
#include "world/LevelScripting.hpp"
#include "world/LevelTheme.hpp"

namespace {
TestMap GroundOnly(const std::string& theme) {
    TestMap m;
    m.MapProps({{"theme", theme}});
    m.Rect("Terrain", -20, -1, 60, 0);
    m.Spawn(0, 0);
    return m;
}

// Loads `m` as a level (and its scripting, when asked); a camera of half-height 5 looks at `camera`
// when given, else the level has none of its own.
::testing::AssertionResult LoadMap(SceneHarness& game, const TestMap& m, LevelMap::Result& level,
                                   std::optional<Vec3> camera, bool scripting) {
    std::string error;
    bool ok = false;
    game.engine().scenes().Register("Map", [&](Scene&) {
        TiledMap map;
        ok = TiledMap::Parse(m.Json(), "test.tmj", map, error) && LevelMap::Check(map, error) &&
             LevelMap::Build(map, level, error) && (!scripting || LevelScripting::Build(map, level, error));
        if (!camera) return;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(*camera);
        cam->AddComponent<Camera>()->orthographicSize = 5;
    });
    if (!game.Load("Map")) return ::testing::AssertionFailure() << "the scene did not load";
    if (!ok) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(LevelTheme, AnUnknownWorldStopsTheMapCheckAndNamesTheKnownOnes) {
    TiledMap map;
    std::string error;
    ASSERT_TRUE(TiledMap::Parse(GroundOnly("forrest").Json(), "typo.tmj", map, error)) << error;
    EXPECT_FALSE(LevelMap::Check(map, error));
    EXPECT_NE(error.find("typo.tmj"), std::string::npos) << error;
    EXPECT_NE(error.find("'theme'"), std::string::npos) << error;
    EXPECT_NE(error.find("'forrest'"), std::string::npos) << error;
    EXPECT_NE(error.find("forest"), std::string::npos) << error;
}

// Every world dresses the ground in its own colours and hangs a sky behind it.
TEST(LevelTheme, EveryRegisteredWorldPaintsItsGroundAndBuildsItsBackdrop) {
    ASSERT_TRUE(LevelThemes::Has("forest"));
    for (const std::string& name : LevelThemes::Names()) {
        SCOPED_TRACE(name);
        const LevelTheme& theme = LevelThemes::Find(name);
        ASSERT_TRUE(theme.backdrop);
        SceneHarness game(5);
        std::string error;
        bool ok = false;
        LevelMap::Result level;
        game.engine().scenes().Register("World", [&](Scene&) {
            TiledMap map;
            ok = TiledMap::Parse(GroundOnly(name).Json(), "world.tmj", map, error) && LevelMap::Check(map, error) &&
                 LevelMap::Build(map, level, error);
            if (ok) LevelBackdrop::Build(name, level.spawn, 80);
        });
        ASSERT_TRUE(game.Load("World"));
        ASSERT_TRUE(ok) << error;
        GameObject* ground = level.objects.begin()->second.Get();
        ASSERT_NE(ground, nullptr);
        auto* shape = ground->GetComponent<ShapeRenderer>();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->outlineColor, theme.ground.outline);
        EXPECT_NE(GameObject::Find("Sky"), nullptr);
    }
}

// A world's weather draws from its own stream: hanging it on the camera must not shift the game's
// seeded draws, or replays would depend on the look of a level.
TEST(LevelTheme, AtmosphereLeavesTheGamesRandomStreamAlone) {
    for (const std::string& name : LevelThemes::Names()) {
        const LevelTheme& theme = LevelThemes::Find(name);
        if (!theme.atmosphere) continue;
        SCOPED_TRACE(name);
        SceneHarness game(7);
        game.engine().scenes().Register("Weather", [&](Scene&) {
            GameObject* camera = GameObject::Create("Main Camera");
            theme.atmosphere(camera);
        });
        ASSERT_TRUE(game.Load("Weather"));
        game.Frames(30);
        const uint64_t after = Random::StateHash();
        Random::InitState(7);
        EXPECT_EQ(after, Random::StateHash());
    }
}

namespace {
bool InsideOutline(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}
}  // namespace

// The volcano's lava cracks stay inside the rock, sloped or flat, and neither they nor its embers
// draw from the game's random source: a volcano level plays the same as its layout alone.
TEST(LevelTheme, VolcanoCracksStayInsideTheRockAndLeaveTheRandomSourceAlone) {
    ASSERT_TRUE(LevelThemes::Has("volcano"));
    const LevelTheme& theme = LevelThemes::Find("volcano");
    ASSERT_TRUE(theme.atmosphere && theme.groundDetail);
    SceneHarness game(5);
    std::string error;
    bool ok = false;
    uint64_t before = 0, after = 0;
    LevelMap::Result level;
    TestMap m;
    m.MapProps({{"theme", "volcano"}});
    const int flat = m.Rect("Terrain", -20, -4, 20, 0);
    const int slope = m.Poly("Terrain", {{20, 0}, {34, 5}, {34, -4}, {20, -4}});
    m.Spawn(0, 0);
    game.engine().scenes().Register("World", [&](Scene&) {
        TiledMap map;
        ok = TiledMap::Parse(m.Json(), "volcano.tmj", map, error) && LevelMap::Check(map, error);
        before = Random::StateHash();
        ok = ok && LevelMap::Build(map, level, error);
        if (!ok) return;
        GameObject* camera = GameObject::Create("Main Camera");
        theme.atmosphere(camera);
        after = Random::StateHash();
    });
    ASSERT_TRUE(game.Load("World"));
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(before, after);
    game.Frames(30);
    EXPECT_EQ(before, Random::StateHash()) << "the embers drew from the game's random source";
    for (int id : {flat, slope}) {
        SCOPED_TRACE(id);
        GameObject* ground = level.objects.at(id).Get();
        ASSERT_NE(ground, nullptr);
        std::vector<ShapeRenderer*> shapes;
        ground->GetComponentsInChildren(shapes);
        ASSERT_FALSE(shapes.empty());
        const std::vector<Vec2> outline = shapes.front()->points();
        int cracks = 0;
        for (const ShapeRenderer* s : shapes) {
            if (s->closed) continue;
            ++cracks;
            for (Vec2 p : s->points()) EXPECT_TRUE(InsideOutline(outline, p)) << p.x << ", " << p.y;
        }
        EXPECT_GE(cracks, 4);
    }
}

namespace {
uint32_t Pixel(SDL_Surface* s, int x, int y) {
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}
int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int k = 0; k < 24; k += 8) d += std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF));
    return d;
}
}  // namespace

// Two ground pieces that meet edge to edge read as one body: no outline where they meet, while
// the body's outer edge keeps its outline. In every world.
TEST(LevelTheme, GroundPiecesMeetWithoutASeamAndKeepTheirOuterOutline) {
    for (const std::string& name : LevelThemes::Names()) {
        SCOPED_TRACE(name);
        SceneHarness game(5);
        LevelMap::Result level;
        TestMap m;
        m.MapProps({{"theme", name}});
        m.Rect("Terrain", -6, -6, 0, 0);  // left piece: its outer edge at x = -6
        m.Rect("Terrain", 0, -6, 6, 0);   // right piece, meeting it at x = 0
        m.Spawn(0, 0);
        ASSERT_TRUE(LoadMap(game, m, level, Vec3{0, -3, -10}, false));
        auto* backend = dynamic_cast<HeadlessBackend*>(&game.backend());
        ASSERT_NE(backend, nullptr);
        backend->DrawNow();
        SDL_Surface* s = backend->surface();
        const float ppu = float(s->h) / 10.f;
        const int seamX = s->w / 2, outerX = int(std::lround(float(s->w) / 2 - 6.f * ppu));
        for (float depth : {1.5f, 3.f, 4.5f}) {  // units below the top, under the cap
            const int y = int(std::lround(float(s->h) / 2 - 3.f * ppu + depth * ppu));
            const uint32_t body = Pixel(s, seamX - 8, y);
            EXPECT_LE(Distance(Pixel(s, seamX, y), body), 12) << "seam at depth " << depth;
            EXPECT_LE(Distance(Pixel(s, seamX - 1, y), body), 12) << "seam at depth " << depth;
            EXPECT_GT(Distance(Pixel(s, outerX - 2, y), Pixel(s, outerX + 8, y)), 30) << "outer edge at depth " << depth;
        }
    }
}

// Under a pond the ground's cap (grass, snow, sand) gives way to a floor of mud; the banks keep
// theirs. In every world.
TEST(LevelTheme, PondFloorsHaveNoCapWhileTheirBanksKeepIt) {
    for (const std::string& name : LevelThemes::Names()) {
        SCOPED_TRACE(name);
        const LevelTheme& theme = LevelThemes::Find(name);
        SceneHarness game(5);
        LevelMap::Result level;
        TestMap m;
        m.MapProps({{"theme", name}});
        m.Rect("Terrain", -10, -6, -3, 0);   // left bank, top at 0
        m.Rect("Terrain", -3, -6, 3, -2);    // the pond's floor, top at -2
        m.Rect("Terrain", 3, -6, 10, 0);     // right bank
        m.Rect("Water", -3, -2, 3, -0.3f);
        m.Spawn(-6, 0);
        ASSERT_TRUE(LoadMap(game, m, level, Vec3{0, -2, -10}, true));
        auto* backend = dynamic_cast<HeadlessBackend*>(&game.backend());
        ASSERT_NE(backend, nullptr);
        backend->DrawNow();
        SDL_Surface* s = backend->surface();
        const float ppu = float(s->h) / 10.f;
        auto screen = [&](float x, float y) {
            return Pixel(s, int(std::lround(float(s->w) / 2 + x * ppu)), int(std::lround(float(s->h) / 2 - (y + 2.f) * ppu)));
        };
        auto capLike = [&](uint32_t p) {
            for (Color c : {theme.capTop, theme.capBottom, Color::Lerp(theme.capTop, theme.capBottom, 0.5f)}) {
                const uint32_t cap = uint32_t(c.r * 255.f + 0.5f) << 16 | uint32_t(c.g * 255.f + 0.5f) << 8 | uint32_t(c.b * 255.f + 0.5f);
                if (Distance(p, cap) < 40) return true;
            }
            return false;
        };
        const float inCap = theme.capDepth * 0.5f;  // halfway down the cap band
        EXPECT_TRUE(capLike(screen(-6.f, -inCap))) << "the left bank keeps its cap";
        for (float x : {-2.f, 0.f, 1.5f}) EXPECT_FALSE(capLike(screen(x, -2.f - inCap))) << "pond floor at x " << x;
    }
}

// Every world's moving platform, end wall and pond floor are whole shapes (each filled outline
// triangulates), and the platform carries its world's detail on top of its body.
TEST(LevelTheme, EveryWorldsFerriesWallsAndPondsAreWholeShapes) {
    for (const std::string& name : LevelThemes::Names()) {
        SCOPED_TRACE(name);
        SceneHarness game(5);
        LevelMap::Result level;
        TestMap m;
        m.MapProps({{"theme", name}});
        m.Rect("Terrain", -11, -6, -10, 12);  // an end wall
        m.Rect("Terrain", -10, -6, 10, 0);
        m.Rect("Water", -4, -1.5f, 0, 0);
        const int path = m.Polyline({{2, 1.25f}, {8, 1.25f}});
        const int ferry = m.Rect("MovingPlatform", 1, 1, 4, 1.5f, {{"path", TestMap::Ref(path)}, {"speed", 1.f}});
        m.Spawn(-6, 0);
        ASSERT_TRUE(LoadMap(game, m, level, std::nullopt, true));
        std::vector<ShapeRenderer*> shapes;
        GameObject::FindObjectsOfType(shapes);
        EXPECT_GT(shapes.size(), 10u);
        for (ShapeRenderer* r : shapes) {
            if (!r->fill || !r->closed) continue;  // lines need no triangles
            EXPECT_TRUE(r->valid()) << r->gameObject()->name();
        }
        GameObject* platform = level.objects.at(ferry).Get();
        ASSERT_NE(platform, nullptr);
        std::vector<ShapeRenderer*> onPlatform;
        platform->GetComponentsInChildren(onPlatform);
        EXPECT_GE(onPlatform.size(), 4u);
    }
}
