#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tiled/TiledMap.hpp"

class Collider2D;
class GameObject;
struct LevelTheme;

// The outline of a solid or trigger piece of level geometry, read from its map object.
struct LevelShape {
    bool box = false;
    Vec2 center, size;
    float rotation = 0;
    Vec2 origin;               // polygon: transform position
    std::vector<Vec2> points;  // polygon: relative to origin

    // A rectangle, or (with `allowPolygon`) a simple polygon; false with the error otherwise.
    static bool Read(const TiledMap& map, const TiledObject& o, bool allowPolygon, LevelShape& s, std::string& error);
    // Places `go` and gives it the matching collider.
    Collider2D* AddTo(GameObject* go) const;

    // Looks of the level pieces in the colours of the level's world: lit ground, planks, metal
    // platforms, rope ladders.
    // Metal is the moving platforms' look: a riveted deck, a raft or a floe, as the world says
    // (LevelTheme::ferry).
    enum class Look { Ground, Plank, Metal, Ladder };
    void Paint(GameObject* go, Look look, const LevelTheme& theme) const;
    // The floor of a pond, `width` wide, on `water` (whose origin is the middle of the water's
    // bottom): mud and pebbles over the ground's cap, so no grass grows under water.
    static void PaintPondBed(GameObject* water, float width, const LevelTheme& theme);
};
