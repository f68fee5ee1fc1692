#include "engine/tiled/TiledMap.hpp"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.hpp"
#include "engine/platform/AssetFile.hpp"

using nlohmann::json;

namespace {
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Sane limits: far beyond any level of ours, small enough that loading stays quick.
constexpr size_t kMaxMapBytes = size_t{32} << 20;
constexpr int kMaxTilesPerSide = 10000;
constexpr int kMaxTileSize = 1024;           // pixels
constexpr int64_t kMaxExtent = 1000000;      // pixels across the map's tiles
constexpr float kMaxCoordinate = 1000000.f;  // pixels, for positions and sizes of objects
constexpr size_t kMaxObjects = 1024;  // packed together they still cost a frame of ~13 ms
constexpr size_t kMaxLayers = 512;
constexpr size_t kMaxPoints = 1024;          // per polygon or polyline
constexpr size_t kMaxProperties = 256;       // per map, layer or object
constexpr double kMaxPropertyNumber = 1e9;

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::string why;
    if (!ReadAssetFile(path, text, why, kMaxMapBytes)) {
        error = path + ": cannot open the map: " + why;
        return false;
    }
    return true;
}

// Optional fields of a fixed type: absent keeps the default; another type is an error naming
// the field.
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

// A whole number in [lo, hi] (a float with a fraction is not one).
bool WholeField(const json& j, const char* key, int64_t lo, int64_t hi, int& out, const std::string& where,
                std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    const bool whole = it->is_number_integer() || (it->is_number_float() && std::isfinite(it->get<double>()) &&
                                                   it->get<double>() == std::floor(it->get<double>()));
    const double v = it->is_number() ? it->get<double>() : 0;
    if (!whole || v < double(lo) || v > double(hi)) {
        error = where + ", field '" + key + "': expected a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi);
        return false;
    }
    out = int(v);
    return true;
}

bool Number(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
    out = float(v);
    return true;
}

bool Points(const json& j, std::vector<Vec2>& out) {
    if (!j.is_array() || j.size() > kMaxPoints) return false;
    for (const json& p : j) {
        if (!p.is_object() || !p.contains("x") || !p.contains("y")) return false;
        Vec2 v;
        if (!Number(p, "x", v.x) || !Number(p, "y", v.y)) return false;
        out.push_back(v);
    }
    return true;
}

// Reads a "properties" array; `where` names the owner for messages.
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

bool ReadLayers(const json& list, TiledMap& map, const std::string& name, std::string& error) {
    for (const json& l : list) {
        if (!l.is_object()) {
            error = name + ": a layer is not an object";
            return false;
        }
        if (map.layers.size() >= kMaxLayers) {
            error = name + ": more than " + std::to_string(kMaxLayers) + " layers";
            return false;
        }
        TiledLayer layer;
        const std::string at = name + ": a layer";
        if (!TextField(l, "name", layer.name, at, error)) return false;
        const std::string layerAt = name + ": layer '" + layer.name + "'";
        if (!TextField(l, "type", layer.type, layerAt, error) || !FlagField(l, "visible", layer.visible, layerAt, error))
            return false;
        if (!Properties(l, layer.properties, layerAt, error)) return false;
        map.layers.push_back(layer);
        if (layer.type == "group") {
            if (l.contains("layers") && !l["layers"].is_array()) {
                error = layerAt + ", field 'layers': expected a list";
                return false;
            }
            if (l.contains("layers") && !ReadLayers(l["layers"], map, name, error)) return false;
            continue;
        }
        if (layer.type != "objectgroup") continue;
        if (!l.contains("objects") || !l["objects"].is_array()) {
            error = name + ": object layer '" + layer.name + "' has no object list";
            return false;
        }
        for (const json& o : l["objects"]) {
            TiledObject obj;
            obj.layer = layer.name;
            if (map.objects.size() >= kMaxObjects) {
                error = name + ": more than " + std::to_string(kMaxObjects) + " objects";
                return false;
            }
            if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer() || o["id"].get<int64_t>() < 0 ||
                o["id"].get<int64_t>() > INT32_MAX) {
                error = name + ": an object of layer '" + layer.name + "' has no id";
                return false;
            }
            obj.id = int(o["id"].get<int64_t>());
            const std::string where = name + ": object " + std::to_string(obj.id);
            // Tiled 1.9+ writes `class`, older versions `type`.
            std::string klass;
            if (!TextField(o, "name", obj.name, where, error) || !TextField(o, "type", obj.type, where, error) ||
                !TextField(o, "class", klass, where, error))
                return false;
            if (obj.type.empty()) obj.type = klass;
            for (const char* key : {"x", "y", "width", "height", "rotation"}) {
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
            if (o.contains("polygon") && !Points(o["polygon"], obj.polygon)) {
                error = where + ", property 'polygon': expected a list of at most 1024 points";
                return false;
            }
            if (o.contains("polyline") && !Points(o["polyline"], obj.polyline)) {
                error = where + ", property 'polyline': expected a list of at most 1024 points";
                return false;
            }
            if (!Properties(o, obj.properties, where, error)) return false;
            if (!map.objectIds_.insert(obj.id).second) {
                error = where + ": the id is used twice";
                return false;
            }
            map.objects.push_back(std::move(obj));
        }
    }
    return true;
}
}  // namespace

const TiledProperty* TiledObject::Find(const std::string& property) const {
    for (const TiledProperty& p : properties)
        if (p.name == property) return &p;
    return nullptr;
}

bool TiledMap::Load(const std::string& path, TiledMap& out, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return false;
    if (!Parse(text, BaseName(path), out, error)) return false;
    out.path = path;
    return true;
}

bool TiledMap::Parse(const std::string& text, const std::string& name, TiledMap& out, std::string& error) {
    out = TiledMap{};
    out.path = name;
    if (JsonLimits::NestingDepth(text) > JsonLimits::kMaxDepth) {
        error = name + ": nested deeper than " + std::to_string(JsonLimits::kMaxDepth) + " levels";
        return false;
    }
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = name + ": not a JSON map (a Tiled map is saved as .tmj, JSON)";
        return false;
    }
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        error = name + ": not a Tiled map (no layer list)";
        return false;
    }
    std::string orientation = "orthogonal";
    const std::string where = name + ": map";
    if (!TextField(j, "orientation", orientation, where, error)) return false;
    if (orientation != "orthogonal") {
        error = name + ": only orthogonal maps are supported, not '" + orientation + "'";
        return false;
    }
    if (!WholeField(j, "width", 0, kMaxTilesPerSide, out.width, where, error) ||
        !WholeField(j, "height", 0, kMaxTilesPerSide, out.height, where, error) ||
        !WholeField(j, "tilewidth", 0, kMaxTileSize, out.tileWidth, where, error) ||
        !WholeField(j, "tileheight", 0, kMaxTileSize, out.tileHeight, where, error))
        return false;
    if (int64_t(out.width) * out.tileWidth > kMaxExtent || int64_t(out.height) * out.tileHeight > kMaxExtent) {
        error = where + ": larger than " + std::to_string(kMaxExtent) + " pixels across";
        return false;
    }
    if (!Properties(j, out.properties, name + ": map", error)) return false;
    out.pixelsPerUnit = out.tileWidth > 0 ? float(out.tileWidth) : 32.f;
    if (const TiledProperty* p = out.FindProperty("pixelsPerUnit")) {
        if ((p->type != "float" && p->type != "int") || !(p->number >= 1) || p->number > kMaxTileSize) {
            error = name + ": map property 'pixelsPerUnit' must be a number from 1 to 1024";
            return false;
        }
        out.pixelsPerUnit = float(p->number);
    }
    return ReadLayers(j["layers"], out, name, error);
}

const TiledObject* TiledMap::FindObject(int id) const {
    for (const TiledObject& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}

const TiledProperty* TiledMap::FindProperty(const std::string& n) const {
    for (const TiledProperty& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

std::vector<Vec2> TiledMap::WorldOutline(const TiledObject& o) const {
    std::vector<Vec2> local;
    if (!o.polygon.empty()) {
        local = o.polygon;
    } else {
        local = {{0, 0}, {o.width, 0}, {o.width, o.height}, {0, o.height}};
    }
    // Tiled rotates clockwise (y down) about the object's origin.
    const float r = o.rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    std::vector<Vec2> out;
    out.reserve(local.size());
    for (Vec2 p : local) {
        const Vec2 rotated{cs * p.x - sn * p.y, sn * p.x + cs * p.y};
        out.push_back(ToWorld(Vec2{o.x, o.y} + rotated));
    }
    return out;
}

Vec2 TiledMap::WorldCenter(const TiledObject& o) const {
    if (o.point || (o.polygon.empty() && o.polyline.empty() && o.width == 0 && o.height == 0)) return ToWorld({o.x, o.y});
    const std::vector<Vec2> pts = o.polyline.empty() ? WorldOutline(o) : WorldPoints(o);
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return (lo + hi) * 0.5f;
}

std::vector<Vec2> TiledMap::WorldPoints(const TiledObject& o) const {
    const std::vector<Vec2>& src = o.polyline.empty() ? o.polygon : o.polyline;
    const float r = o.rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    std::vector<Vec2> out;
    for (Vec2 p : src) out.push_back(ToWorld(Vec2{o.x, o.y} + Vec2{cs * p.x - sn * p.y, sn * p.x + cs * p.y}));
    return out;
}

std::string TiledMap::ObjectError(const TiledObject& o, const std::string& property, const std::string& what) const {
    std::string s = BaseName(path) + ": object " + std::to_string(o.id);
    if (!o.type.empty() || !o.name.empty()) {
        s += " (";
        s += o.type.empty() ? "untyped" : o.type;
        if (!o.name.empty()) s += " '" + o.name + "'";
        s += ")";
    }
    if (!property.empty()) s += ", property '" + property + "'";
    return s + ": " + what;
}

namespace {
bool Missing(const TiledMap& m, const TiledObject& o, const std::string& p, std::string& error, bool required) {
    if (required) error = m.ObjectError(o, p, "is required but missing");
    return !required;
}
}  // namespace

bool TiledMap::GetFloat(const TiledObject& o, const std::string& p, float& v, std::string& error, bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    if (prop->type != "float" && prop->type != "int") {
        error = ObjectError(o, p, "expected a number, found a " + prop->type);
        return false;
    }
    v = float(prop->number);
    return true;
}

bool TiledMap::GetInt(const TiledObject& o, const std::string& p, int& v, std::string& error, bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    if (prop->type != "int" && !(prop->type == "float" && prop->number == std::floor(prop->number))) {
        error = ObjectError(o, p, "expected a whole number, found a " + prop->type);
        return false;
    }
    v = int(prop->number);
    return true;
}

bool TiledMap::GetBool(const TiledObject& o, const std::string& p, bool& v, std::string& error, bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    if (prop->type != "bool") {
        error = ObjectError(o, p, "expected true or false, found a " + prop->type);
        return false;
    }
    v = prop->boolean;
    return true;
}

bool TiledMap::GetString(const TiledObject& o, const std::string& p, std::string& v, std::string& error,
                         bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    if (prop->type != "string" && prop->type != "file" && prop->type != "color") {
        error = ObjectError(o, p, "expected a text, found a " + prop->type);
        return false;
    }
    v = prop->text;
    return true;
}

bool TiledMap::GetObjectRef(const TiledObject& o, const std::string& p, const TiledObject*& v, std::string& error,
                            bool required) const {
    const TiledProperty* prop = o.Find(p);
    if (!prop) return Missing(*this, o, p, error, required);
    if (prop->type != "object") {
        error = ObjectError(o, p, "expected an object reference, found a " + prop->type);
        return false;
    }
    const int id = int(prop->number);
    const TiledObject* target = FindObject(id);
    if (!target) {
        error = ObjectError(o, p, "refers to object " + std::to_string(id) + ", which is not in the map");
        return false;
    }
    v = target;
    return true;
}
