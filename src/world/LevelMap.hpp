#pragma once
#include <map>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tiled/TiledMap.hpp"

class GameObject;

// What a Tiled map's objects mean to the game, and the building of them into the scene being
// built. Object types (Tiled's `type` or `class`):
//   Terrain         rectangle or polygon (slopes): solid level geometry
//   OneWayPlatform  rectangle or polygon: solid from above only; property surfaceArc (degrees)
//   MovingPlatform  rectangle; path (object: a polyline whose shape it follows, starting where
//                   the platform is drawn), speed (units/s), loop (bool), waitTime (s), oneWay (bool)
//   Ladder          rectangle; topHeight, bottomHeight (units)
//   FreedomArea     rectangle
//   RestrictedArea  rectangle; disableTop (bool)
//   SpawnPoint      point (or rectangle: its bottom centre): where the hero's feet start; with
//                   several, the one named "Player", else the first
// Any other typed object becomes a TiledEntity (custom properties, resolved object references).
// Untyped objects are data (paths) and build nothing.
class LevelMap {
public:
    struct Result {
        bool hasSpawn = false;
        Vec2 spawn;  // the hero's feet
        std::map<int, Ref<GameObject>> objects;  // built objects by map object id
        int solids = 0, oneWays = 0, movingPlatforms = 0, areas = 0, entities = 0;
    };
    // With `create` false only checks. A map without a spawn point is an error.
    static bool Build(const TiledMap& map, Result& out, std::string& error, bool create = true);
};
