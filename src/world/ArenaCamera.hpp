#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

// Frames a boss arena once its fight has started: the camera's centre stays where the view
// covers as much of the arena as the window allows, so that the whole floor is in view at 16:9
// and wider and the hero and the boss stay on screen on narrower windows.
class ArenaCamera : public Component {
public:
    Ref<GameObject> zone;  // its BossTrigger starts the fight
    float left = 0, right = 0;  // world x of the arena's walls

    void LateUpdate() override;

    // Range of the camera's centre x for a view `viewWidth` wide over [left, right].
    static Vec2 CentreRange(float left, float right, float viewWidth);
};
