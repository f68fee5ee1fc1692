/*
 * Writes the registered entity kinds out in two forms: a Tiled project in JSON for the map editor,
 * and a Markdown list for readers. Both walk the same registry, so a new kind or property shows up
 * in each without changes here. The helpers translate one property at a time into a type name, a
 * default value or readable text.
 */
#include <cstdio>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "world/EntityRegistry.hpp"

namespace {
// Object lists show this many numbered slots in Tiled; a designer can add more by hand.
constexpr int kListSlots = 6;

// Enums are stored as strings and object lists as single object references. The finer type is
// expressed elsewhere, through `propertyType` or numbered members.
const char* TiledType(PropertyType t) {
    switch (t) {
    case PropertyType::Int: return "int";
    case PropertyType::Float: return "float";
    case PropertyType::Bool: return "bool";
    case PropertyType::String:
    case PropertyType::Enum: return "string";
    case PropertyType::Object:
    case PropertyType::ObjectList: return "object";
    }
    return "string";
}

nlohmann::json TiledValue(const EntityProperty& p) {
    const PropertyValue& v = p.defaultValue;
    switch (p.type) {
    case PropertyType::Int: return int(v.number);
    case PropertyType::Float: {
        // Defaults written as floats read back as the short decimal they were written as.
        char buf[32];
        // Six significant digits remove the float's noise: 0.1f widened to double is about
        // 0.10000000149, prints as "0.1" and reads back as 0.1.
        std::snprintf(buf, sizeof buf, "%.6g", v.number);
        return std::strtod(buf, nullptr);
    }
    case PropertyType::Bool: return v.flag;
    case PropertyType::String: return v.text;
    // An enum without a text default falls back to its first value, so `values` must not be empty.
    case PropertyType::Enum: return v.kind == PropertyValue::Kind::Text ? v.text : p.values.front();
    case PropertyType::Object:
    // In Tiled, object id 0 means that no object is chosen.
    case PropertyType::ObjectList: return 0;
    }
    return nullptr;
}

std::string EnumName(const EntityProperty& p) {
    std::string name = p.name;
    // Only the first letter changes, so property "type" gives enum "Type". The cast matters
    // because `toupper` is undefined for negative char values.
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// An empty result means there is no default worth showing, and `Markdown` then leaves out the " =
// " part. Strings are quoted so they stand apart from enum values.
std::string DefaultText(const EntityProperty& p) {
    const PropertyValue& v = p.defaultValue;
    switch (p.type) {
    case PropertyType::Int: return std::to_string(int(v.number));
    case PropertyType::Float: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v.number);
        return buf;
    }
    case PropertyType::Bool: return v.flag ? "true" : "false";
    case PropertyType::String: return v.text.empty() ? "" : "\"" + v.text + "\"";
    case PropertyType::Enum: return v.kind == PropertyValue::Kind::Text ? v.text : p.values.front();
    case PropertyType::Object:
    case PropertyType::ObjectList: return "";
    }
    return "";
}

std::string TypeText(const EntityProperty& p) {
    if (p.type == PropertyType::Enum) {
        std::string s;
        // Joins the choices as "A | B | C", with no separator before the first.
        for (const std::string& v : p.values) s += (s.empty() ? "" : " | ") + v;
        return s;
    }
    return TiledType(p.type);
}
}  // namespace

std::string EntityRegistry::TiledProject() {
    nlohmann::json types = nlohmann::json::array();
    // One counter runs through enums and classes, so no two types in the project share an id.
    int id = 1;
    // Enumerations first: classes refer to them by name.
    std::map<std::string, std::vector<std::string>> enums;
    // Kinds whose properties have the same name share one enum entry. The map sorts by name, so
    // the order of enums does not depend on the order of registration.
    for (const EntityKind* k : All())
        for (const EntityProperty& p : k->properties)
            if (p.type == PropertyType::Enum && !enums.count(EnumName(p))) enums[EnumName(p)] = p.values;
    for (const auto& [name, values] : enums)
        types.push_back({{"id", id++}, {"name", name}, {"storageType", "string"}, {"type", "enum"}, {"values", values},
                         {"valuesAsFlags", false}});
    for (const EntityKind* k : All()) {
        nlohmann::json members = nlohmann::json::array();
        for (const EntityProperty& p : k->properties) {
            // Each list becomes several members: a list called "targets" turns into targets1 to
            // targets6. Any other property gives one member with its plain name.
            const int slots = p.type == PropertyType::ObjectList ? kListSlots : 1;
            for (int i = 1; i <= slots; ++i) {
                nlohmann::json m = {{"name", p.type == PropertyType::ObjectList ? p.name + std::to_string(i) : p.name},
                                    {"type", TiledType(p.type)},
                                    {"value", TiledValue(p)}};
                // This links the member to the enum type written above, so the name must come from
                // `EnumName` in both places.
                if (p.type == PropertyType::Enum) m["propertyType"] = EnumName(p);
                members.push_back(m);
            }
        }
        char color[16];
        // Tiled writes colours with alpha first. The mask keeps 24 bits, so 0xD8482F becomes
        // "#ffd8482f", fully opaque.
        std::snprintf(color, sizeof color, "#ff%06x", unsigned(k->color & 0xFFFFFF));
        types.push_back({{"color", color},
                         {"drawFill", true},
                         {"id", id++},
                         {"members", members},
                         {"name", k->type},
                         {"type", "class"},
                         {"useAs", {"object"}}});
    }
    const nlohmann::json project = {{"automappingRulesFile", ""}, {"commands", nlohmann::json::array()},
                                    {"compatibilityVersion", 1100}, {"extensionsPath", "extensions"},
                                    {"folders", {"."}},         {"properties", nlohmann::json::array()},
                                    {"propertyTypes", types}};
    return project.dump(4) + "\n";
}

std::string EntityRegistry::Markdown() {
    std::string s;
    for (const EntityKind* k : All()) {
        s += "- `" + k->type + "`";
        if (k->shape == EntityShape::Rectangle) s += " (rectangle)";
        s += ": " + k->meaning + "\n";
        for (const EntityProperty& p : k->properties) {
            // A list shows its first two numbered names and an ellipsis, matching the member names
            // in the Tiled project.
            s += "  - `" + p.name + (p.type == PropertyType::ObjectList ? "1`, `" + p.name + "2` ..." : "`") + " " +
                 TypeText(p);
            const std::string def = DefaultText(p);
            // A required property never shows its default, since the map has to give a value
            // anyway. An optional number prints even a default of 0.
            if (p.required == Required::Yes) s += ", required";
            else if (!def.empty()) s += " = " + def;
            s += ": " + p.meaning + "\n";
        }
    }
    return s;
}
