#pragma once
#include <string>

#include "engine/tiled/TiledMap.hpp"
#include "world/LevelMap.hpp"

// Gives meaning to the hazard, pickup, scripting and finish objects of a Tiled map after
// LevelMap::Build has placed them (as TiledEntity objects): each is built by its kind of the
// EntityRegistry, in object-id order, the finish zones last. The kinds, their properties and
// defaults are listed in the README and in assets/levels/zorvan.tiled-project.
struct LevelScripting {
    // Returns false with one error line naming the object and property on a malformed object.
    static bool Build(const TiledMap& map, LevelMap::Result& level, std::string& error);
};
