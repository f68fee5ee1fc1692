#pragma once

class CameraRig;
class GameObject;
class TiledMap;

// The level camera follows the hero the way platformer players expect: looking ahead where he
// faces, holding the ground height through his jumps, catching up when he falls, and never
// showing past the level's left and right ends.
struct HeroCamera {
    // Makes the hero the rig's followed character (he must already be one of its targets); the
    // view stays between the outermost terrain of `map`.
    static void Follow(CameraRig& rig, GameObject& hero, const TiledMap& map);
};
