#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

// A custom property of a Tiled map, layer or object. `type` is Tiled's: "string", "int", "float",
// "bool", "color", "file", "object" (an object id) or "class" (nested values as JSON text).
struct TiledProperty {
    std::string name;
    std::string type;
    std::string text;  // strings, files, colours, class values (JSON)
    double number = 0; // int, float, object (the id)
    bool boolean = false;
};

// Tiled keeps a tile's flips in the top bits of its global id.
namespace TiledGid {
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
constexpr uint32_t kRotateHex = 0x10000000u;
constexpr uint32_t kFlags = 0xF0000000u;
constexpr uint32_t Id(uint32_t gid) { return gid & ~kFlags; }
}  // namespace TiledGid

// One object of an object layer, in Tiled's pixel coordinates (y down), its layers' offsets
// applied. `type` holds Tiled's `type` or, from Tiled 1.9 on, its `class`. A tile object (`gid`)
// stands on its (x, y): Tiled anchors it at its bottom-left corner. Objects made from a template
// carry the template's values where they do not set their own.
struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;
    std::string layer;  // name of the layer it is in
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    bool visible = true;  // false also when a layer it is in is hidden
    uint32_t gid = 0;     // a tile object: its tile with the flip bits
    bool point = false, ellipse = false;
    std::vector<Vec2> polygon;   // relative to (x, y)
    std::vector<Vec2> polyline;  // relative to (x, y)
    std::vector<TiledProperty> properties;

    const TiledProperty* Find(const std::string& property) const;
};

// A tile of a tileset with anything Tiled's tile editor gave it.
struct TiledTile {
    int id = 0;
    std::string type;   // its class (Tiled 1.9+) or type
    std::string image;  // image-collection tilesets: its own image (path from the map's folder)
    int imageWidth = 0, imageHeight = 0;
    std::vector<TiledObject> shapes;  // collision shapes, tile pixels from its top-left
    std::vector<TiledProperty> properties;
};

// A tileset, embedded in the map or read from its .tsx/.tsj file.
struct TiledTileset {
    int firstGid = 1;
    std::string name;
    std::string source;  // the external file, empty when embedded
    int tileWidth = 0, tileHeight = 0, tileCount = 0, columns = 0, margin = 0, spacing = 0;
    std::string image;   // one image for all tiles (path from the map's folder); empty: a collection
    int imageWidth = 0, imageHeight = 0;
    int offsetX = 0, offsetY = 0;  // drawing offset of its tiles, pixels
    bool hasWangSets = false;
    std::vector<TiledTile> tiles;  // by id

    const TiledTile* Find(int localId) const;
    // Pixel rectangle of a tile in the tileset's image.
    bool SourceRect(int localId, int& x, int& y, int& w, int& h) const;
};

// A rectangle of tile cells: a whole finite layer, or one chunk of an infinite map.
struct TiledChunk {
    int x = 0, y = 0, width = 0, height = 0;  // in cells
    std::vector<uint32_t> gids;               // row by row, 0 = empty
};

// Layers in file order, groups included, each with what its groups give it: offsets add up,
// parallax factors and opacity multiply, a hidden group hides all it holds.
struct TiledLayer {
    int id = 0;
    std::string name;
    std::string type;  // "objectgroup", "tilelayer", "imagelayer", "group"
    std::string klass;
    bool visible = true;
    float offsetX = 0, offsetY = 0;  // pixels
    float parallaxX = 1, parallaxY = 1;
    float opacity = 1;
    std::vector<TiledChunk> chunks;  // tile layers
    std::string image;               // image layers (path from the map's folder)
    std::vector<TiledProperty> properties;
};

// A Tiled map, orthogonal, as JSON (.tmj) or XML (.tmx), with its tilesets and templates.
// Objects of every object layer (also inside groups) are flattened in file order. World units:
// one unit is `pixelsPerUnit` pixels (the map property of that name, else the tile width); world
// y points up.
class TiledMap {
public:
    std::string path;  // as loaded (used in messages)
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    bool infinite = false;
    float pixelsPerUnit = 32;
    std::vector<TiledProperty> properties;
    std::vector<TiledLayer> layers;
    std::vector<TiledObject> objects;
    std::vector<TiledTileset> tilesets;  // by first gid

    // Reads through SDL_RWops (works inside Android packages too). On failure `error` is one line
    // naming the map and, where it applies, the layer, the object id and the property.
    static bool Load(const std::string& path, TiledMap& out, std::string& error);
    // `folder` is where external tilesets, templates and images are looked for; empty: the map
    // may refer to none (a map from memory).
    static bool Parse(const std::string& text, const std::string& name, TiledMap& out, std::string& error,
                      const std::string& folder = "");

    // The tileset of a gid (flip bits allowed) and the tile's id in it; null for 0 or an unknown id.
    const TiledTileset* TilesetOf(uint32_t gid, int& localId) const;

    const TiledObject* FindObject(int id) const;
    std::set<int> objectIds_;  // filled while reading
    const TiledProperty* FindProperty(const std::string& name) const;

    // Pixel point -> world point.
    Vec2 ToWorld(Vec2 pixels) const { return {pixels.x / pixelsPerUnit, -pixels.y / pixelsPerUnit}; }
    // The object's outline in world space (rectangle corners, or its polygon), rotation applied.
    std::vector<Vec2> WorldOutline(const TiledObject& o) const;
    // Centre of the object's bounds in world space (a point object: the point itself).
    Vec2 WorldCenter(const TiledObject& o) const;
    // The world size of a rectangle object.
    Vec2 WorldSize(const TiledObject& o) const { return {o.width / pixelsPerUnit, o.height / pixelsPerUnit}; }
    // Polyline or polygon points of the object in world space.
    std::vector<Vec2> WorldPoints(const TiledObject& o) const;

    // "<map>: object <id> (<type> '<name>'), property '<p>': <what>".
    std::string ObjectError(const TiledObject& o, const std::string& property, const std::string& what) const;

    // Typed property reads. Missing and not required: the default stays, true. Wrong type, or
    // missing and required: false with the error.
    bool GetFloat(const TiledObject& o, const std::string& p, float& v, std::string& error, bool required = false) const;
    bool GetInt(const TiledObject& o, const std::string& p, int& v, std::string& error, bool required = false) const;
    bool GetBool(const TiledObject& o, const std::string& p, bool& v, std::string& error, bool required = false) const;
    bool GetString(const TiledObject& o, const std::string& p, std::string& v, std::string& error,
                   bool required = false) const;
    // An object reference; the referred object must exist in the map.
    bool GetObjectRef(const TiledObject& o, const std::string& p, const TiledObject*& v, std::string& error,
                      bool required = false) const;
};
