#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

// Frames a boss arena once its fight has started: the camera's centre stays where the view
// covers as much of the arena as the window allows. A window narrower than 16:9 sees the arena
// as wide as 16:9 does (the camera draws back and shows more above and below), so that the
// boss is not lost at the arena's edge on a 4:3 screen; 16:9 and wider keep the usual view.
class ArenaCamera : public Component {
public:
    Ref<GameObject> zone;  // its BossTrigger starts the fight
    float left = 0, right = 0;  // world x of the arena's walls

    static constexpr float kNarrowestFullAspect = 16.f / 9.f;
    static constexpr float kReframeSeconds = 0.25f;  // time constant of the drawing back

    void LateUpdate() override;

    // Range of the camera's centre x for a view `viewWidth` wide over [left, right].
    static Vec2 CentreRange(float left, float right, float viewWidth);
    // The camera's half height for a window of `aspect` over an arena `arenaWidth` wide.
    static float FramedSize(float aspect, float arenaWidth);
};
