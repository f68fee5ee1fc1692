#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "world/LevelMap.hpp"

class PlatformerMotor2D;
class PlayerHPController;

// The frame of a level that no play can leave: solid walls at its left and right edges and a
// ceiling well above the highest point the hero can reach, and a kill zone below its lowest
// geometry. Barriers are raised to the ceiling, so that no jump clears them.
struct LevelBounds {
    // Room above the map's top and its highest geometry, units (higher than any jump chain).
    static constexpr float kHeadroom = 12.f;
    // Depth of the kill line below the lowest geometry, units.
    static constexpr float kFallDepth = 3.f;
    // Thickness of the walls and the ceiling, units.
    static constexpr float kThickness = 4.f;

    struct Frame {
        float left = 0, right = 0;  // inner faces of the walls
        float ceiling = 0;          // underside of the ceiling
        float killY = 0;            // the hero dies once his feet are below
    };
    // Where the frame goes: from the map's size and every object in it, the spawn point included.
    static Frame Measure(const TiledMap& map, const LevelMap::Result& level);
    // Builds the walls, the ceiling and the kill zone into the scene being built, and raises the
    // walls of the level's barriers to the ceiling.
    static Frame Build(const TiledMap& map, const LevelMap::Result& level);
};

// Below the level: falling out is a death like any other (the revive offer or the lose popup).
// A revived hero stands again where he last stood on solid ground.
class KillZone : public Component {
public:
    float killY = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    Ref<PlayerHPController> hp_;
    Ref<PlatformerMotor2D> motor_;
    bool fallen_ = false;
    bool hasSafe_ = false;
    Vec2 safe_{};               // the hero's centre on the last solid ground
    float savedGravity_ = 0;
};
