#pragma once
#include <map>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tiled/TiledMap.hpp"

class GameObject;

// What a Tiled map's objects mean to the game, and the building of them into the scene being
// built. Each object type is a kind of the EntityRegistry (world/kinds/ and the kinds' own folders);
// objects of the ground pass (terrain, platforms, areas) build as the map is placed, every other
// typed object becomes a TiledEntity (custom properties, resolved object references) that its
// kind builds in LevelScripting. Untyped objects are data (paths) and build nothing. The hero's
// feet start at a SpawnPoint: with several, the one named "Player", else the first.
class LevelMap {
public:
    struct Result {
        bool hasSpawn = false;
        Vec2 spawn;  // the hero's feet
        std::map<int, Ref<GameObject>> objects;  // built objects by map object id
        int solids = 0, oneWays = 0, movingPlatforms = 0, areas = 0, entities = 0;
    };
    // With `create` false only checks. A map without a spawn point is an error; a type no kind
    // knows becomes a plain TiledEntity.
    static bool Build(const TiledMap& map, Result& out, std::string& error, bool create = true);
    // Everything a level needs before its scene starts: every object against its kind (an unknown
    // type is an error), the references, the spawn point.
    static bool Check(const TiledMap& map, std::string& error);
};
