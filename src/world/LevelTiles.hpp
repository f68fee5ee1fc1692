#pragma once
#include <string>

#include "world/LevelMap.hpp"

// The tiles of a level map: tile layers, image layers and tile objects are drawn in layer order
// behind the game's own pieces; tiles to which the tileset gives a collision shape are solid
// ground, one-way planks when the tile's class is "OneWayPlatform". Hidden layers and objects are
// left out. With `create` false only checks (every tile id names a tile of a tileset).
class LevelTiles {
public:
    static bool Build(const TiledMap& map, LevelMap::Result& out, std::string& error, bool create);
};
