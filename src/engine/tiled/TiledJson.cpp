/*
 * Turns the text of a Tiled file into checked plain structs, and refuses bad input with a message
 * that says where it stands. ReadFile loads a file and ParseText brings XML and JSON into one kind
 * of json tree, which Tileset and Object then walk through the small field readers. Those readers
 * share a contract: false means the error text is written, and an absent optional field leaves the
 * caller's default in place. Number and Points differ, as they write no message and leave that to
 * their caller. No state is kept between calls.
 */
#include "engine/tiled/TiledJson.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "engine/core/JsonLimits.hpp"
#include "engine/platform/AssetFile.hpp"
#include "engine/tiled/TiledXml.hpp"

namespace TiledJson {

// Cuts after the last slash of either kind, so both maps/level.tmj and maps\level.tmj give
// level.tmj. A path without a slash is returned whole.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A bare file name gives "." and not an empty text, because Reader::External in TiledMap.cpp takes
// an empty folder to mean that the map did not come from a file.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The result is tidied by text alone, without looking at the disk: folder maps/cave and
// ../tiles/a.png give maps/tiles/a.png. One spelling per file matters, since the joined path is
// also the key for cached templates and for recognising a tileset already loaded.
std::string Join(const std::string& folder, const std::string& relative) {
    if (relative.empty() || relative[0] == '/' || folder.empty()) return relative;
    return (std::filesystem::path(folder) / relative).lexically_normal().string();
}

bool ParseText(const std::string& text, const std::string& name, json& out, std::string& error) {
    if (TiledXml::LooksLikeXml(text)) {
        std::string why;
        if (!TiledXml::ToJson(text, out, why)) {
            error = name + ": " + why;
            return false;
        }
        return true;
    }
    // The depth is measured on the raw text, so a document nested too deep is refused before a
    // json tree is built from it.
    if (JsonLimits::NestingDepth(text) > JsonLimits::kMaxDepth) {
        error = name + ": nested deeper than " + std::to_string(JsonLimits::kMaxDepth) + " levels";
        return false;
    }
    // With the last argument false the parser reports bad text as a discarded value instead of
    // throwing, so that value has to be tested before anything reads it.
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        error = name + ": not a JSON map nor an XML one (Tiled saves .tmj or .tmx)";
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, json& out, std::string& error) {
    std::string text, why;
    if (!ReadAssetFile(path, text, why, kMaxFileBytes)) {
        // A failed read reports the full path, to show where the file was looked for; faults found
        // in its content carry only the base name.
        error = path + ": cannot open: " + why;
        return false;
    }
    return ParseText(text, BaseName(path), out, error);
}

// On a value that is not an object, find gives end(), which counts as an absent key. A key that is
// present but null is an error, since null is not a string.
bool TextField(const json& j, const char* key, std::string& out, const std::string& where, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        error = where + ", field '" + key + "': expected a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool FlagField(const json& j, const char* key, bool& out, const std::string& where, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        error = where + ", field '" + key + "': expected true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Both 16 and 16.0 are taken as 16, while 16.5 is refused. The range is tested before the cast to
// int, so lo and hi must themselves fit in an int; out stays untouched on failure.
bool WholeField(const json& j, const char* key, int64_t lo, int64_t hi, int& out, const std::string& where,
                std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    const bool whole = it->is_number_integer() || (it->is_number_float() && std::isfinite(it->get<double>()) &&
                                                   it->get<double>() == std::floor(it->get<double>()));
    // A value that is not a number reads as 0 here only to avoid a throwing get; the whole flag is
    // already false for it.
    const double v = it->is_number() ? it->get<double>() : 0;
    if (!whole || v < double(lo) || v > double(hi)) {
        error = where + ", field '" + key + "': expected a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi);
        return false;
    }
    out = int(v);
    return true;
}

// The bound applies to both signs, so a caller that needs a value of at least 0 must see to that
// itself, as Layers does for opacity. Pass a whole bound: the message prints it through an
// integer, and 0.5 would show as 0.
bool NumberField(const json& j, const char* key, float bound, float& out, const std::string& where,
                 std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || std::fabs(it->get<double>()) > bound) {
        error = where + ", field '" + key + "': expected a number (at most " + std::to_string(int64_t(bound)) +
                " either way)";
        return false;
    }
    out = float(it->get<double>());
    return true;
}

// The quiet variant for object geometry, with kMaxCoordinate as its fixed bound. An absent key is
// a success that leaves out as it was, so a caller that needs the key must test for it first.
bool Number(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
    out = float(v);
    return true;
}

// Appends to out, and on failure the points read so far stay there, so the list is usable only
// after true.
bool Points(const json& j, std::vector<Vec2>& out) {
    if (!j.is_array() || j.size() > kMaxPoints) return false;
    for (const json& p : j) {
        // Both keys are demanded here because Number accepts an absent one, and a point without y
        // would otherwise pass with a default coordinate.
        if (!p.is_object() || !p.contains("x") || !p.contains("y")) return false;
        Vec2 v;
        if (!Number(p, "x", v.x) || !Number(p, "y", v.y)) return false;
        out.push_back(v);
    }
    return true;
}

// Stores each value in the member that fits its type: number for int, float and object, boolean
// for bool, text for the others. The Get methods of TiledMap rely on this pairing, as they look at
// the type and then read that member.
bool Properties(const json& owner, std::vector<TiledProperty>& out, const std::string& where, std::string& error) {
    auto it = owner.find("properties");
    if (it == owner.end()) return true;
    if (!it->is_array()) {
        error = where + ": 'properties' is not a list";
        return false;
    }
    if (it->size() > kMaxProperties) {
        error = where + ": more than " + std::to_string(kMaxProperties) + " properties";
        return false;
    }
    for (const json& p : *it) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
            error = where + ": a property has no name";
            return false;
        }
        TiledProperty prop;
        prop.name = p["name"].get<std::string>();
        // Stands when the property names no type, so an untyped value must be a text.
        prop.type = "string";
        const std::string at = where + ", property '" + prop.name + "'";
        if (!TextField(p, "type", prop.type, at, error)) return false;
        if (!p.contains("value")) {
            error = at + ": has no value";
            return false;
        }
        const json& v = p["value"];
        if (prop.type == "int" || prop.type == "float" || prop.type == "object") {
            if (!v.is_number()) {
                error = at + ": expected a number for its type '" + prop.type + "'";
                return false;
            }
            prop.number = v.get<double>();
            // The limit of 1e9 lies below the largest 32-bit int, 2147483647, which is what lets
            // GetInt and GetObjectRef cast the number to int.
            if (!std::isfinite(prop.number) || std::fabs(prop.number) > kMaxPropertyNumber) {
                error = at + ": the number is out of range (at most 1e9 either way)";
                return false;
            }
            if (prop.type != "float" && prop.number != std::floor(prop.number)) {
                error = at + ": expected a whole number for its type '" + prop.type + "'";
                return false;
            }
        } else if (prop.type == "bool") {
            if (!v.is_boolean()) {
                error = at + ": expected true or false";
                return false;
            }
            prop.boolean = v.get<bool>();
        } else if (prop.type == "class") {
            // A class value is a nested structure, so it is kept as its JSON text; GetString does
            // not hand it out.
            prop.text = v.dump();
        } else {
            if (!v.is_string()) {
                error = at + ": expected a text";
                return false;
            }
            prop.text = v.get<std::string>();
        }
        out.push_back(std::move(prop));
    }
    return true;
}

// Serves both the objects of a map layer and the collision shapes of a tile. Positions stay in
// pixels relative to the layer or tile; the layer's offset is added later by Layers.
bool Object(const json& o, const std::string& layer, const std::string& name, TiledObject& obj, std::string& error) {
    obj.layer = layer;
    // The id is checked first because each later message uses it to name the object.
    if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer() || o["id"].get<int64_t>() < 0 ||
        o["id"].get<int64_t>() > INT32_MAX) {
        error = name + ": an object of layer '" + layer + "' has no id";
        return false;
    }
    obj.id = int(o["id"].get<int64_t>());
    const std::string where = name + ": object " + std::to_string(obj.id);
    if (o.contains("text")) {
        error = name + ": layer '" + layer + "': object " + std::to_string(obj.id) +
                " is a text object; text objects are not supported (draw the words into art instead)";
        return false;
    }
    // Tiled 1.9+ writes `class`, older versions `type`.
    std::string klass;
    if (!TextField(o, "name", obj.name, where, error) || !TextField(o, "type", obj.type, where, error) ||
        !TextField(o, "class", klass, where, error))
        return false;
    // The type field wins when both are given; class only fills in for an empty one.
    if (obj.type.empty()) obj.type = klass;
    for (const char* key : {"x", "y", "width", "height", "rotation"}) {
        // The member is picked by the first letter of the key, which works because the five keys
        // start with different letters. A new key that shares an initial would land in the wrong
        // member.
        float* field = key[0] == 'x' ? &obj.x : key[0] == 'y' ? &obj.y : key[0] == 'w' ? &obj.width
                     : key[0] == 'h' ? &obj.height : &obj.rotation;
        if (!Number(o, key, *field)) {
            error = where + ", property '" + key + "': expected a number (at most 1000000 either way)";
            return false;
        }
    }
    if (obj.width < 0 || obj.height < 0) {
        error = where + ", property 'width': a negative size";
        return false;
    }
    if (!FlagField(o, "visible", obj.visible, where, error) || !FlagField(o, "point", obj.point, where, error) ||
        !FlagField(o, "ellipse", obj.ellipse, where, error))
        return false;
    if (const auto g = o.find("gid"); g != o.end()) {
        // The id is read as 64 bits because the high bits of a gid are flip flags: 2147483649 is
        // tile 1 with the top bit set, a valid value that does not fit in an int.
        if (!g->is_number_integer() || g->get<int64_t>() < 0 || g->get<int64_t>() > int64_t(UINT32_MAX)) {
            error = where + ", field 'gid': expected a tile id";
            return false;
        }
        obj.gid = uint32_t(g->get<int64_t>());
    }
    if (o.contains("polygon") && !Points(o["polygon"], obj.polygon)) {
        error = where + ", property 'polygon': expected a list of at most 1024 points";
        return false;
    }
    if (o.contains("polyline") && !Points(o["polyline"], obj.polyline)) {
        error = where + ", property 'polyline': expected a list of at most 1024 points";
        return false;
    }
    return Properties(o, obj.properties, where, error);
}

// Fills everything but firstGid and source, which belong to the map's entry and are set by
// Reader::Tileset. The name is read first so that later messages can quote it.
bool Tileset(const json& j, const std::string& folder, const std::string& where, TiledTileset& ts,
             std::string& error) {
    if (!j.is_object()) {
        error = where + ": not a tileset";
        return false;
    }
    if (!TextField(j, "name", ts.name, where, error)) return false;
    const std::string at = where + " '" + ts.name + "'";
    // Tile sizes may reach 4 * 1024 = 4096 pixels here, while Parse holds the map's own cells to
    // 1024.
    if (!WholeField(j, "tilewidth", 0, kMaxTileSize * 4, ts.tileWidth, at, error) ||
        !WholeField(j, "tileheight", 0, kMaxTileSize * 4, ts.tileHeight, at, error) ||
        !WholeField(j, "tilecount", 0, kMaxTilesInSet, ts.tileCount, at, error) ||
        !WholeField(j, "columns", 0, kMaxTilesInSet, ts.columns, at, error) ||
        !WholeField(j, "margin", 0, kMaxTileSize, ts.margin, at, error) ||
        !WholeField(j, "spacing", 0, kMaxTileSize, ts.spacing, at, error) ||
        !WholeField(j, "imagewidth", 0, 1 << 16, ts.imageWidth, at, error) ||
        !WholeField(j, "imageheight", 0, 1 << 16, ts.imageHeight, at, error) || !TextField(j, "image", ts.image, at, error))
        return false;
    // Image paths start at the folder of the tileset, not of the map: image img/a.png in
    // tiles/forest.tsx becomes tiles/img/a.png.
    if (!ts.image.empty()) ts.image = Join(folder, ts.image);
    if (const auto off = j.find("tileoffset"); off != j.end() && off->is_object()) {
        if (!WholeField(*off, "x", -kMaxTileSize, kMaxTileSize, ts.offsetX, at, error) ||
            !WholeField(*off, "y", -kMaxTileSize, kMaxTileSize, ts.offsetY, at, error))
            return false;
    }
    // Only noted here. Reader::NoWangSets refuses the map later, once the layers are read and the
    // message can name one.
    if (const auto w = j.find("wangsets"); w != j.end() && w->is_array() && !w->empty()) ts.hasWangSets = true;
    if (const auto tiles = j.find("tiles"); tiles != j.end()) {
        if (!tiles->is_array() || tiles->size() > size_t(kMaxTilesInSet)) {
            error = at + ", field 'tiles': expected a list of at most " + std::to_string(kMaxTilesInSet) + " tiles";
            return false;
        }
        for (const json& t : *tiles) {
            TiledTile tile;
            if (!t.is_object() || !t.contains("id")) {
                error = at + ": a tile has no id";
                return false;
            }
            if (!WholeField(t, "id", 0, kMaxTilesInSet - 1, tile.id, at + ", tile", error)) return false;
            const std::string tileAt = at + ", tile " + std::to_string(tile.id);
            std::string klass;
            if (!TextField(t, "type", tile.type, tileAt, error) || !TextField(t, "class", klass, tileAt, error) ||
                !TextField(t, "image", tile.image, tileAt, error) ||
                !WholeField(t, "imagewidth", 0, 1 << 16, tile.imageWidth, tileAt, error) ||
                !WholeField(t, "imageheight", 0, 1 << 16, tile.imageHeight, tileAt, error) ||
                !Properties(t, tile.properties, tileAt, error))
                return false;
            if (tile.type.empty()) tile.type = klass;
            if (!tile.image.empty()) tile.image = Join(folder, tile.image);
            if (const auto og = t.find("objectgroup"); og != t.end()) {
                const auto shapes = og->find("objects");
                if (!og->is_object() || shapes == og->end() || !shapes->is_array() || shapes->size() > kMaxPoints) {
                    error = tileAt + ", field 'objectgroup': expected a list of shapes";
                    return false;
                }
                for (const json& s : *shapes) {
                    TiledObject shape;
                    // Shapes pass the same checks as map objects, so a shape without an id or with
                    // a text fails the whole tileset.
                    if (!Object(s, "collision of " + tileAt, where, shape, error)) return false;
                    tile.shapes.push_back(std::move(shape));
                }
            }
            ts.tiles.push_back(std::move(tile));
        }
        // TiledTileset::Find searches this list by halves and needs it in rising id order, which
        // the file need not follow.
        std::sort(ts.tiles.begin(), ts.tiles.end(), [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
    }
    // A set that claims tiles but has no source for their pictures is refused; one with no tiles
    // at all is accepted as empty.
    if (ts.image.empty() && ts.tiles.empty() && ts.tileCount > 0) {
        error = at + ": has neither an image nor tiles with images";
        return false;
    }
    // SourceRect cuts the image into cells of this size. A set made of single images may leave it
    // at 0, because each tile can bring its own size.
    if (!ts.image.empty() && (ts.tileWidth <= 0 || ts.tileHeight <= 0)) {
        error = at + ": an image tileset needs a tile width and height above 0";
        return false;
    }
    return true;
}
}  // namespace TiledJson
