#pragma once
#include <string>
#include <vector>

#include "engine/tiled/TiledMap.hpp"
#include "world/EntityKind.hpp"

// Every kind of level entity by its Tiled type name (see EntityKind.hpp for how a kind registers).
class EntityRegistry {
public:
    static void Add(EntityKind kind);
    static const EntityKind* Find(const std::string& type);
    // Sorted by type name.
    static std::vector<const EntityKind*> All();
    // Type names registered more than once (a programming error; a test keeps it empty).
    static const std::vector<std::string>& Duplicates();

    // Checks one typed object against its kind: shape, property types, required properties, then
    // the kind's own rules. An unknown type is an error when `strict`, else passes.
    static bool Check(const TiledMap& map, const TiledObject& o, std::string& error, bool strict = true);
    // The registered name nearest to `type` (for "did you mean"), or "" when none is close.
    static std::string Nearest(const std::string& type);

    // A Tiled project (.tiled-project JSON) with one class per kind: its members, defaults and colour.
    static std::string TiledProject();
    // The level-making reference of the README: each kind with its properties.
    static std::string Markdown();
};
