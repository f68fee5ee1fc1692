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

// One object of an object layer, in Tiled's pixel coordinates (y down). `type` holds Tiled's
// `type` or, from Tiled 1.9 on, its `class`.
struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;
    std::string layer;  // name of the layer it is in
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    bool visible = true;
    bool point = false, ellipse = false;
    std::vector<Vec2> polygon;   // relative to (x, y)
    std::vector<Vec2> polyline;  // relative to (x, y)
    std::vector<TiledProperty> properties;

    const TiledProperty* Find(const std::string& property) const;
};

struct TiledLayer {
    std::string name;
    std::string type;  // "objectgroup", "tilelayer", "imagelayer", "group"
    bool visible = true;
    std::vector<TiledProperty> properties;
};

// A Tiled JSON map (.tmj), orthogonal. Objects of every object layer (also inside groups) are
// flattened in file order. World units: one unit is `pixelsPerUnit` pixels (the map property of
// that name, else the tile width); world y points up.
class TiledMap {
public:
    std::string path;  // as loaded (used in messages)
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    float pixelsPerUnit = 32;
    std::vector<TiledProperty> properties;
    std::vector<TiledLayer> layers;
    std::vector<TiledObject> objects;

    // Reads through SDL_RWops (works inside Android packages too). On failure `error` is one line
    // naming the map and, where it applies, the object id and the property.
    static bool Load(const std::string& path, TiledMap& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& name, TiledMap& out, std::string& error);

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
