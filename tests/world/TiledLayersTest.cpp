// Maps as a level designer saves them from Tiled: tile layers in every encoding, tilesets in and
// out of the map, templates, groups, hidden layers, flips; read, drawn and stood on.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tiled/TileLayerRenderer.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "player/HeroBuilder.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "support/SceneHarness.hpp"
#include "world/LevelMap.hpp"

namespace {
// The path is joined to the macro at compile time, so ZORVAN_TEST_DATA must expand to a string
// literal. The image checks below compare against this same prefix.
const std::string kData = ZORVAN_TEST_DATA "/tiled/";

// A failed load is recorded but does not stop the caller, which still receives the map; that is
// why the tests check the layers and objects they look up before using them.
TiledMap LoadOk(const std::string& file) {
    TiledMap map;
    std::string error;
    EXPECT_TRUE(TiledMap::Load(kData + file, map, error)) << file << ": " << error;
    return map;
}

// The result points into `map`, so it is valid only while that map lives. The first layer of that
// name wins, and nullptr means there is none.
const TiledLayer* Layer(const TiledMap& map, const std::string& name) {
    for (const TiledLayer& l : map.layers)
        if (l.name == name) return &l;
    return nullptr;
}

const TiledObject* Object(const TiledMap& map, int id) { return map.FindObject(id); }

// The CSV map serves as the reference: its cells are spot-checked by hand, then the other files
// must reproduce the whole list, so an error in a decoder shows up as a difference.
TEST(TiledFormats, EveryEncodingAndSaverGivesTheSameCells) {
    const TiledMap reference = LoadOk("csv.tmj");
    const TiledLayer* ground = Layer(reference, "Ground");
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->chunks.size(), 1u);
    const std::vector<uint32_t>& cells = ground->chunks[0].gids;
    ASSERT_EQ(cells.size(), 20u * 12u);
    // Cells are stored row by row, 20 to a row: index 10 * 20 + 5 = 205 is column 5 of row 10, and
    // 6 * 20 + 12 = 132 below is column 12 of row 6.
    EXPECT_EQ(cells[10 * 20 + 5], 1u);
    EXPECT_EQ(cells[6 * 20 + 12], 2u);
    for (const char* file : {"base64.tmj", "zlib.tmj", "gzip.tmj", "zstd.tmj", "external.tmj", "tiled18.tmx",
                             "tiled18.tmj"}) {
        SCOPED_TRACE(file);
        const TiledMap map = LoadOk(file);
        const TiledLayer* l = Layer(map, "Ground");
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->chunks.size(), 1u);
        EXPECT_EQ(l->chunks[0].gids, cells);
        // The tileset, wherever it lives, brings its image and the tiles' shapes and classes.
        ASSERT_FALSE(map.tilesets.empty());
        const TiledTileset& ts = map.tilesets[0];
        EXPECT_EQ(ts.image, kData + "tiles.png");
        ASSERT_NE(ts.Find(1), nullptr);
        EXPECT_EQ(ts.Find(1)->type, "OneWayPlatform");
        ASSERT_EQ(ts.Find(2)->shapes.size(), 1u);
        // Shape coordinates are pixels from the tile's top, so 16 in a 32-pixel tile starts the
        // shape halfway down.
        EXPECT_FLOAT_EQ(ts.Find(2)->shapes[0].y, 16.f);
    }
}

TEST(TiledFormats, InfiniteMapsKeepEachChunkInItsPlace) {
    const TiledMap map = LoadOk("infinite.tmj");
    EXPECT_TRUE(map.infinite);
    const TiledLayer* l = Layer(map, "Ground");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->chunks.size(), 2u);
    // Chunk positions are in tiles and may be negative: a chunk 16 wide at x -16 covers columns
    // -16 to -1, and the next begins at column 0.
    EXPECT_EQ(l->chunks[0].x, -16);
    EXPECT_EQ(l->chunks[1].x, 0);
    int cellsLeftOfOrigin = 0;
    for (size_t i = 0; i < l->chunks[0].gids.size(); ++i)
        if (l->chunks[0].gids[i]) {
            // The index divided by the chunk width is the row inside the chunk, so only indexes
            // 160 to 175 may be filled. Together with the count of 16 below, that means row 10 is
            // filled without gaps.
            EXPECT_EQ(i / 16, 10u) << "a ground cell off its row";
            ++cellsLeftOfOrigin;
        }
    EXPECT_EQ(cellsLeftOfOrigin, 16);
}

TEST(TiledFormats, TemplatesGiveWhatTheInstanceLeavesOut) {
    for (const char* file : {"template.tmj", "tiled18.tmx"}) {
        SCOPED_TRACE(file);
        const TiledMap map = LoadOk(file);
        const TiledObject* first = Object(map, 1);
        const TiledObject* second = Object(map, 2);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->name, "Pillar");
        // A value the instance sets itself wins over the template's, as this name shows.
        EXPECT_EQ(second->name, "Second");
        EXPECT_FLOAT_EQ(second->x, 320.f);
        EXPECT_FLOAT_EQ(first->height, 64.f);
        ASSERT_NE(first->Find("note"), nullptr);
        EXPECT_EQ(first->Find("note")->text, "from the template");
        // The template's tile, renumbered into the map: the pillar of the props tileset.
        int local = -1;
        const TiledTileset* ts = map.TilesetOf(first->gid, local);
        ASSERT_NE(ts, nullptr);
        EXPECT_EQ(ts->name, "props");
        EXPECT_EQ(local, 1);
        // The props tileset is a collection in which a tile has its own picture, so the image is
        // looked up on the tile and not on the tileset.
        EXPECT_EQ(ts->Find(1)->image, kData + "pillar.png");
    }
}

TEST(TiledFormats, GroupsPassOnOffsetsParallaxAndHiding) {
    const TiledMap map = LoadOk("group.tmj");
    const TiledLayer* ground = Layer(map, "Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->offsetX, 64.f);
    EXPECT_FLOAT_EQ(ground->offsetY, -32.f);
    EXPECT_FLOAT_EQ(ground->parallaxX, 0.25f);
    EXPECT_FLOAT_EQ(ground->parallaxY, 1.f);
    EXPECT_TRUE(ground->visible);
    EXPECT_FALSE(Layer(map, "Buried")->visible);
    const TiledObject* marker = Object(map, 1);
    ASSERT_NE(marker, nullptr);
    // Object positions come out with the offsets already added: 64 + 32 + 16 = 112 pixels across
    // and 64 - 32 = 32 down.
    EXPECT_FLOAT_EQ(marker->x, 64.f + 32.f + 16.f);
    EXPECT_FLOAT_EQ(marker->y, 64.f - 32.f);
}

// Tiled anchors a tile object at its bottom left corner but a plain rectangle at its top left.
// Mixing up the two would lift or sink the pillar by its full height.
TEST(TiledFormats, TileObjectsStandOnTheirBottomLeftCorner) {
    const TiledMap map = LoadOk("tileobject.tmj");
    const TiledObject* pillar = Object(map, 1);
    ASSERT_NE(pillar, nullptr);
    const std::vector<Vec2> outline = map.WorldOutline(*pillar);
    // World y points up, unlike Tiled's, so the top is the largest y. The extreme starting values
    // make the first point replace both.
    float top = -1e9f, bottom = 1e9f;
    for (Vec2 p : outline) top = std::max(top, p.y), bottom = std::min(bottom, p.y);
    EXPECT_FLOAT_EQ(bottom, -10.f);
    EXPECT_FLOAT_EQ(top, -8.f);
    EXPECT_FLOAT_EQ(map.WorldCenter(*pillar).y, -9.f);
}

TEST(TiledFormats, WhatStaysUnsupportedIsOneLineNamingMapAndLayer) {
    const struct {
        const char* file;
        const char* said;
    } files[] = {
        {"isometric.tmj", "isometric.tmj: only orthogonal maps are supported, not 'isometric'"},
        {"text.tmj", "text.tmj: layer 'Level': object 7 is a text object"},
        {"wang.tmj", "wang.tmj: layer 'Ground': Wang sets (of tileset 'tiles') are not supported"},
    };
    for (const auto& f : files) {
        TiledMap map;
        std::string error;
        EXPECT_FALSE(TiledMap::Load(kData + f.file, map, error)) << f.file;
        EXPECT_NE(error.find(f.said), std::string::npos) << error;
        // The message has to stay on one line because the command line tool prints it for the
        // designer.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Damaged layer data is refused with the layer named, never half read.
TEST(TiledFormats, DamagedTileDataNamesTheLayer) {
    // Each case starts from a good zlib map and spoils one thing, so a refusal can only come from
    // that change.
    std::ifstream in(kData + "zlib.tmj");
    std::stringstream ss;
    ss << in.rdbuf();
    const nlohmann::json good = nlohmann::json::parse(ss.str());
    const std::string data = good["layers"][0]["data"];
    const struct {
        const char* name;
        nlohmann::json data;
        const char* compression;
        const char* said;
    } cases[] = {
        {"not base64", "*&^%", "zlib", "base64 tile data is damaged"},
        {"cut short", data.substr(0, data.size() / 2), "zlib", "zlib data is damaged"},
        {"wrong method", data, "zstd", "zstd data is damaged"},
        {"unknown method", data, "lzma", "unknown compression 'lzma'"},
        {"too few ids", nlohmann::json::array({1, 2, 3}), "", "expected a list of 240 tile ids"},
        {"an id too large", nlohmann::json(std::vector<int64_t>(240, int64_t(1) << 33)), "", "a tile id is not"},
    };
    // The map has 20 * 12 = 240 cells, hence the length in the messages. The last case has the
    // right length, but its ids of 2^33 do not fit in 32 bits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json broken = good;
        broken["layers"][0]["data"] = c.data;
        // A JSON list is the unencoded form of layer data, so the base64 label left from the good
        // map has to go or it would contradict the data.
        if (c.data.is_array()) broken["layers"][0].erase("encoding");
        // An empty string in the table means the layer names no compression at all, so the key is
        // removed rather than set to empty.
        if (*c.compression) broken["layers"][0]["compression"] = c.compression;
        else broken["layers"][0].erase("compression");
        TiledMap map;
        std::string error;
        EXPECT_FALSE(TiledMap::Parse(broken.dump(), "zlib.tmj", map, error));
        EXPECT_NE(error.find("zlib.tmj: layer 'Ground'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
    // A map from memory cannot reach files beside it.
    TiledMap map;
    std::string error;
    nlohmann::json external = good;
    external["tilesets"] = nlohmann::json::array({{{"firstgid", 1}, {"source", "tiles.tsx"}}});
    EXPECT_FALSE(TiledMap::Parse(external.dump(), "m.tmj", map, error));
    EXPECT_NE(error.find("not read from a file"), std::string::npos) << error;
}

// The real game on a map: the hero stands on the tiles Tiled shows.
class TiledLevel : public ::testing::Test {
protected:
    // Loads a map file as a scene of its own, named after the file so that one test can play
    // several, and places the hero at the level's spawn. An ASSERT inside the callback leaves only
    // the callback, so `ok` carries a failed build out to the tests, which return early on it.
    void Play(const std::string& file) {
        const std::string scene = "Tiles " + file;
        game.engine().scenes().Register(scene, [this, file](Scene&) {
            std::string error;
            ok = TiledMap::Load(kData + file, map, error) && LevelMap::Build(map, level, error);
            ASSERT_TRUE(ok) << error;
            HeroBuilder::Build(level.spawn);
        });
        ASSERT_TRUE(game.Load(scene));
        game.Frames(2);
    }
    // The hero's position lies 1.3 above the soles. PutHero adds the same distance, so the two
    // must change together.
    Vec2 Feet() const {
        const Vec3 p = GameObject::FindWithTag("PlayerCharacter")->transform()->position();
        return {p.x, p.y - 1.3f};
    }
    void PutHero(Vec2 feet) {
        auto* body = GameObject::FindWithTag("PlayerCharacter")->GetComponent<Rigidbody2D>();
        body->SetPosition({feet.x, feet.y + 1.3f});
        // Without this the hero would keep the speed of the fall so far and start the next drop
        // already moving.
        body->SetVelocity({0, 0});
    }
    // The solid box under a world point, top and bottom.
    static bool SolidAt(Vec2 p) { return Physics2D::OverlapPoint(p, 1u << 8) != nullptr; }

    SceneHarness game;
    // The scene callback fills these, and the tests read them after Play has returned, so they
    // live in the fixture rather than in the callback.
    TiledMap map;
    LevelMap::Result level;
    bool ok = false;
};

TEST_F(TiledLevel, TheHeroLandsOnTileGroundFromEveryKindOfMap) {
    // A floor of tiles is one piece (nothing to catch on at the seams); tile objects add theirs.
    const struct {
        const char* file;
        int solids;
    } maps[] = {{"csv.tmj", 1}, {"external.tmj", 1}, {"infinite.tmj", 1}, {"collection.tmj", 1}, {"tiled18.tmx", 3}};
    for (const auto& m : maps) {
        SCOPED_TRACE(m.file);
        Play(m.file);
        if (!ok) return;
        // The hero gets 90 frames to drop from the spawn and settle. Row r has its top edge at y =
        // -r, so feet resting on row 10 are at -10.
        game.Frames(90);
        EXPECT_NEAR(Feet().y, -10.f, 0.05f) << "the ground of row 10 does not hold";
        EXPECT_EQ(level.solids, m.solids);
    }
}

TEST_F(TiledLevel, PlanksHoldFromAboveOnlyAndShapesFollowFlips) {
    Play("flipped.tmj");
    if (!ok) return;
    EXPECT_EQ(level.oneWays, 1) << "three plank tiles side by side make one plank";
    int effectors = 0;
    std::vector<PlatformEffector2D*> all;
    GameObject::FindObjectsOfType(all);
    // Counting the effectors in the scene confirms that the merged plank exists as one object, and
    // not just as a number in the build result.
    effectors = int(all.size());
    EXPECT_EQ(effectors, 1);
    // Half blocks in row 9 (world y -9 .. -10): flipped upside down they fill the upper half,
    // flipped on the diagonal the right half.
    EXPECT_TRUE(SolidAt({6.5f, -9.25f}));
    // Unflipped, the block fills the lower half of its cell. The vertical flip empties that half,
    // so a point 0.25 above the cell's bottom must be free.
    EXPECT_FALSE(SolidAt({6.5f, -9.75f}));
    EXPECT_TRUE(SolidAt({9.75f, -9.5f}));
    // The diagonal flip swaps x and y, which turns the lower half into the right half and leaves
    // this point on the left free.
    EXPECT_FALSE(SolidAt({9.25f, -9.5f}));
    // Standing on the plank of row 6 (its top at y -6).
    PutHero({13.5f, -5.5f});
    // The hero starts half a unit above the plank; if it did not hold, the feet would sink well
    // below -6.
    game.Frames(60);
    EXPECT_NEAR(Feet().y, -6.f, 0.05f);
}

TEST_F(TiledLevel, HiddenLayersAndObjectsAreNeitherDrawnNorSolid) {
    Play("hidden.tmj");
    if (!ok) return;
    EXPECT_EQ(GameObject::Find("Tiles Ghost"), nullptr);
    EXPECT_EQ(GameObject::Find("GhostWall"), nullptr);
    // The visible layer is found under the same naming pattern, which shows that the missing ghost
    // layer above is really absent and not just called something else.
    EXPECT_NE(GameObject::Find("Tiles Ground"), nullptr);
    EXPECT_FALSE(SolidAt({6.5f, -7.f})) << "the hidden wall stands";
    EXPECT_FALSE(SolidAt({1.5f, -3.f})) << "the hidden layer is solid";
}

TEST_F(TiledLevel, TileObjectsAndTemplatesAreDrawnAndSolidWhereTheirTilesSaySo) {
    Play("template.tmj");
    if (!ok) return;
    const auto* pictures = GameObject::Find("TileObjects Level")->GetComponent<TileLayerRenderer>();
    ASSERT_NE(pictures, nullptr);
    // The pictures of this object layer share one renderer, one quad for each of the two tile
    // objects.
    EXPECT_EQ(pictures->quadCount(), 2u);
    // The pillar stands on the ground (row 10) from x 8 to 9, two tiles tall.
    EXPECT_TRUE(SolidAt({8.5f, -8.5f}));
    EXPECT_TRUE(SolidAt({8.5f, -9.8f}));
    // The pillar is 64 pixels tall, which is two units, so it reaches from -10 up to -8 and a
    // point at -7.8 is just above it.
    EXPECT_FALSE(SolidAt({8.5f, -7.8f}));
}

// What the player sees: the tiles drawn where Tiled shows them.
TEST(TiledPicture, TilesAreDrawnWithTheirTilesetsColours) {
    char tmpl[] = "/tmp/zorvan-tiles-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string shot = dir + "/shot.png";
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                            " --headless --mute --data-dir '" + dir + "' --map '" + kData +
                            "flipped.tmj' --frames 30 --screenshot '" + shot + "' > '" + dir + "/out.txt' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 fixes the order of the bytes in memory as red, green, blue, alpha whatever the
    // machine or the PNG's own format, so p[0] to p[2] can be read directly.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int grass = 0, stone = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are stepped by pitch, since a surface may pad its rows beyond 4 bytes per
            // pixel.
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // The match is exact, so blended or shaded pixels are not counted. The minimum counts
            // further down ask only for a clear presence of each colour, not for a precise area.
            if (p[0] == 96 && p[1] == 170 && p[2] == 70) ++grass;
            if (p[0] == 140 && p[1] == 140 && p[2] == 150) ++stone;
        }
    SDL_FreeSurface(s);
    std::system(("rm -rf '" + dir + "'").c_str());
    EXPECT_GT(grass, 1000) << "the ground tiles are not drawn";
    EXPECT_GT(stone, 100) << "the flipped half blocks are not drawn";
}

TEST(TiledCli, AnUnsupportedMapStopsWithExitTwoAndOneLine) {
    char tmpl[] = "/tmp/zorvan-tiles-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ZORVAN_BINARY) +
                            " --headless --mute --data-dir '" + dir + "' --map '" + kData + "text.tmj' > '" + dir +
                            "/out.txt' 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir + "/out.txt");
    std::stringstream out;
    out << in.rdbuf();
    // The output is already in memory, so the folder can go before the checks; a failing ASSERT
    // after this point leaves nothing behind.
    std::system(("rm -rf '" + dir + "'").c_str());
    // The exit code can be read only after a normal exit, so this check has to come first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(out.str().find("text.tmj: layer 'Level': object 7 is a text object"), std::string::npos) << out.str();
}
}  // namespace
