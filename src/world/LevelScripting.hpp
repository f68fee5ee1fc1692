#pragma once
#include <string>

#include "engine/tiled/TiledMap.hpp"
#include "world/LevelMap.hpp"

// Gives meaning to the hazard, destructible, pickup and scripting objects of a Tiled map, after
// LevelMap::Build has made them (as TiledEntity objects). Sizes and positions come from the
// objects; world units. Types and their properties:
//   SpikeTrap, FireballLauncher, PoisonVent, Chum   point or rectangle: stands on its bottom centre
//     FireballLauncher: timeInterval (s); shoots along the object's rotation (0 = up)
//     PoisonVent: timeInterval, duration (s), poisonHeight (units)        Chum: maxHP
//   SpikePit, Water        rectangle (the pit's rim or the water surface is its top); damage
//   CoinSilver, CoinGolden, Diamond, RedDiamond   a pickup at the object's centre
//   Barrier                rectangle: a wall that slides away once guard1, guard2 ... are dead
//   Reveal                 object1, object2 ... (hidden from the start) appear once guard1 ... die
//   MonsterZone            rectangle: monster1 ... stay hidden until the hero walks in
//   Wave                   monster1 ... stay hidden until guard1 ... are dead
//   BossZone               rectangle: boss, block (objects), bossType "Taurus" or "Necro"
//   DebugZone              rectangle: tints and logs its contacts (MessageOnCollision)
// List properties are object references numbered from 1; entries fire in map-id order.
struct LevelScripting {
    // Returns false with one error line naming the object and property on a malformed object.
    static bool Build(const TiledMap& map, LevelMap::Result& level, std::string& error);
};
