#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

class GameObject;

// The endless mode's course segments, one Tiled map each under assets/levels/endless/:
// "start.tmj" (where the run begins) and "segment01.tmj" ... in index order. A segment map is an
// ordinary level map (terrain, one-way platforms, hazards) whose SpawnPoint marks its entry, the
// segment's origin; a point named "endpos" marks where the next segment attaches; objects of
// type EnemySpawner (point; property `type`: TROLL, SKELETON1, SKELETON2, BIRD, ORC1, ORC2, TREE,
// NECRO, TAURUS, BIG_RANDOM or SMALL_RANDOM) are the enemies' spawn points.
struct EndlessCourse {
    static constexpr const char* kFolder = "levels/endless/";
    static constexpr const char* kStartMap = "start.tmj";
    static constexpr int kMinSegments = 11;  // the generator's bags need indices up to 10

    // Map files of the numbered segments, relative to the assets, in index order (1, 2, ...).
    static std::vector<std::string> SegmentMaps();
    // Builds one segment from its map into the scene being built: a root named `name` standing on
    // the map's entry with everything of the map under it, and its "endpos" child. Null, with one
    // error line naming the map and the object, when the map is unusable.
    // `hero`, when given, receives the world point of a point object named "hero" (else the entry).
    static GameObject* BuildSegment(const std::string& path, const std::string& name, std::string& error,
                                    Vec2* hero = nullptr);
};
