/*
 * Collects map objects one call at a time and writes them out as the JSON text of a Tiled map.
 * Each shape method gets a fresh object from Base, in pixels with y down, appends it to objects_
 * and returns its id. Passing that id through Ref in a later call's properties links the two
 * objects, so the target has to be added first.
 */
#pragma once
// Small Tiled maps for tests, written in world units (y up); one unit is 32 pixels.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class TestMap {
public:
    static constexpr float kPixelsPerUnit = 32;
    using Props = std::vector<std::pair<std::string, nlohmann::json>>;  // value types: number, bool, text

    // Tiled places a rectangle by its top-left corner, hence the larger y. The y values may come
    // in either order, but x0 must not exceed x1 or the width turns negative. Corners (5, 0) and
    // (6, 2) give x 160, y -64, width 32 and height 64.
    int Rect(const std::string& type, float x0, float y0, float x1, float y1, const Props& props = {},
             const std::string& name = "") {
        nlohmann::json o = Base(type, name, x0, std::max(y0, y1));
        o["width"] = (x1 - x0) * kPixelsPerUnit;
        o["height"] = std::abs(y1 - y0) * kPixelsPerUnit;
        AddProps(o, props);
        objects_.push_back(o);
        return o["id"];
    }
    // The first point becomes the object's position and all points are stored as offsets from it,
    // so pts must not be empty. With (2, 1) first, the point (4, 3) is stored as (64, -64).
    int Poly(const std::string& type, const std::vector<std::pair<float, float>>& pts, const Props& props = {}) {
        nlohmann::json o = Base(type, "", pts[0].first, pts[0].second);
        nlohmann::json list = nlohmann::json::array();
        for (auto [x, y] : pts)
            list.push_back({{"x", (x - pts[0].first) * kPixelsPerUnit}, {"y", -(y - pts[0].second) * kPixelsPerUnit}});
        o["polygon"] = list;
        AddProps(o, props);
        objects_.push_back(o);
        return o["id"];
    }
    int Polyline(const std::vector<std::pair<float, float>>& pts) {
        nlohmann::json o = Base("", "", pts[0].first, pts[0].second);
        nlohmann::json list = nlohmann::json::array();
        for (auto [x, y] : pts)
            list.push_back({{"x", (x - pts[0].first) * kPixelsPerUnit}, {"y", -(y - pts[0].second) * kPixelsPerUnit}});
        o["polyline"] = list;
        objects_.push_back(o);
        return o["id"];
    }
    int Spawn(float x, float feetY) {
        nlohmann::json o = Base("SpawnPoint", "Player", x, feetY);
        o["point"] = true;
        objects_.push_back(o);
        return o["id"];
    }
    // A property that refers to another object.
    static nlohmann::json Ref(int id) { return {{"__object", id}}; }

    // Properties of the map itself (its world, ...).
    void MapProps(const Props& props) { AddProps(mapProps_, props); }

    std::string Json() const {
        nlohmann::json m;
        if (mapProps_.contains("properties")) m["properties"] = mapProps_["properties"];
        m["orientation"] = "orthogonal";
        m["width"] = 100;
        m["height"] = 50;
        m["tilewidth"] = 32;
        m["tileheight"] = 32;
        m["type"] = "map";
        m["layers"] = nlohmann::json::array({{{"name", "Level"}, {"type", "objectgroup"}, {"objects", objects_}}});
        return m.dump();
    }

private:
    nlohmann::json Base(const std::string& type, const std::string& name, float x, float topY) {
        return {{"id", next_++}, {"name", name}, {"type", type}, {"x", x * kPixelsPerUnit},
                {"y", -topY * kPixelsPerUnit}, {"width", 0}, {"height", 0}, {"rotation", 0}, {"visible", true}};
    }
    // Replaces the whole property list of o, so a second non-empty call on the same object drops
    // the earlier entries; an empty list changes nothing.
    static void AddProps(nlohmann::json& o, const Props& props) {
        if (props.empty()) return;
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [name, value] : props) {
            nlohmann::json p{{"name", name}};
            // Ref's marker object is unwrapped to a bare id here; otherwise it would end up in the
            // string branch.
            if (value.is_object() && value.contains("__object")) {
                p["type"] = "object";
                p["value"] = value["__object"];
            } else if (value.is_boolean()) {
                p["type"] = "bool";
                p["value"] = value;
            } else if (value.is_number()) {
                p["type"] = "float";
                p["value"] = value;
            } else {
                p["type"] = "string";
                p["value"] = value;
            }
            list.push_back(p);
        }
        o["properties"] = list;
    }
    std::vector<nlohmann::json> objects_;
    nlohmann::json mapProps_ = nlohmann::json::object();
    // Starts at 1 because Tiled reads 0 in an object property as no object.
    int next_ = 1;
};
