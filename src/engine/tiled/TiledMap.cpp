#include "engine/tiled/TiledMap.hpp"

#include <SDL.h>
#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = path + ": cannot open the map: " + SDL_GetError();
        return false;
    }
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0) {
        SDL_RWclose(rw);
        error = path + ": cannot read the map";
        return false;
    }
    text.resize(static_cast<size_t>(size));
    const size_t got = size > 0 ? SDL_RWread(rw, text.data(), 1, static_cast<size_t>(size)) : 0;
    SDL_RWclose(rw);
    if (got != static_cast<size_t>(size)) {
        error = path + ": reading the map failed";
        return false;
    }
    return true;
}

bool Number(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return std::isfinite(out);
}

bool Points(const json& j, std::vector<Vec2>& out) {
    if (!j.is_array()) return false;
    for (const json& p : j) {
        if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number())
            return false;
        const Vec2 v{p["x"].get<float>(), p["y"].get<float>()};
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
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
    for (const json& p : *it) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
            error = where + ": a property has no name";
            return false;
        }
        TiledProperty prop;
        prop.name = p["name"].get<std::string>();
        prop.type = p.value("type", std::string("string"));
        const std::string at = where + ", property '" + prop.name + "'";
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
        TiledLayer layer;
        layer.name = l.value("name", std::string());
        layer.type = l.value("type", std::string());
        layer.visible = l.value("visible", true);
        if (!Properties(l, layer.properties, name + ": layer '" + layer.name + "'", error)) return false;
        map.layers.push_back(layer);
        if (layer.type == "group") {
            if (l.contains("layers") && l["layers"].is_array() && !ReadLayers(l["layers"], map, name, error)) return false;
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
            if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer()) {
                error = name + ": an object of layer '" + layer.name + "' has no id";
                return false;
            }
            obj.id = o["id"].get<int>();
            const std::string where = name + ": object " + std::to_string(obj.id);
            obj.name = o.value("name", std::string());
            // Tiled 1.9+ writes `class`, older versions `type`.
            if (o.contains("type") && o["type"].is_string()) obj.type = o["type"].get<std::string>();
            if (obj.type.empty() && o.contains("class") && o["class"].is_string()) obj.type = o["class"].get<std::string>();
            for (const char* key : {"x", "y", "width", "height", "rotation"}) {
                float* field = key[0] == 'x' ? &obj.x : key[0] == 'y' ? &obj.y : key[0] == 'w' ? &obj.width
                             : key[0] == 'h' ? &obj.height : &obj.rotation;
                if (!Number(o, key, *field)) {
                    error = where + ", property '" + key + "': expected a number";
                    return false;
                }
            }
            if (obj.width < 0 || obj.height < 0) {
                error = where + ", property 'width': a negative size";
                return false;
            }
            obj.visible = o.value("visible", true);
            obj.point = o.value("point", false);
            obj.ellipse = o.value("ellipse", false);
            if (o.contains("polygon") && !Points(o["polygon"], obj.polygon)) {
                error = where + ", property 'polygon': expected a list of points";
                return false;
            }
            if (o.contains("polyline") && !Points(o["polyline"], obj.polyline)) {
                error = where + ", property 'polyline': expected a list of points";
                return false;
            }
            if (!Properties(o, obj.properties, where, error)) return false;
            for (const TiledObject& other : map.objects)
                if (other.id == obj.id) {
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
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = name + ": not a JSON map (a Tiled map is saved as .tmj, JSON)";
        return false;
    }
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        error = name + ": not a Tiled map (no layer list)";
        return false;
    }
    const std::string orientation = j.value("orientation", std::string("orthogonal"));
    if (orientation != "orthogonal") {
        error = name + ": only orthogonal maps are supported, not '" + orientation + "'";
        return false;
    }
    auto intOf = [&](const char* key, int& v) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number_integer()) return false;
        v = j[key].get<int>();
        return true;
    };
    if (!intOf("width", out.width) || !intOf("height", out.height) || !intOf("tilewidth", out.tileWidth) ||
        !intOf("tileheight", out.tileHeight)) {
        error = name + ": the map size or tile size is not a whole number";
        return false;
    }
    if (!Properties(j, out.properties, name + ": map", error)) return false;
    out.pixelsPerUnit = out.tileWidth > 0 ? float(out.tileWidth) : 32.f;
    if (const TiledProperty* p = out.FindProperty("pixelsPerUnit")) {
        if ((p->type != "float" && p->type != "int") || !(p->number > 0)) {
            error = name + ": map property 'pixelsPerUnit' must be a positive number";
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
