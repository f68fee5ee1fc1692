#pragma once
#include <string>

#include "engine/core/Math.hpp"

class GameObject;
class Transform;

// The sky and the parallax layers behind a level, built by its world (see LevelTheme), and the
// pieces the worlds build them from.
struct LevelBackdrop {
    // `ground` is where the hero starts (the level's ground line); `length` the level's width.
    static void Build(const std::string& theme, Vec2 ground, float length);

    // One parallax layer: copies of an image side by side, far enough to cover the level.
    struct Layer {
        const char* name;
        const char* image;
        Vec2 follow;   // share of the camera's motion the layer takes
        float scale;   // of the image (100 px a unit)
        float width;   // world units of one scaled copy
        float lift;    // base of the layer above the ground line
        int order;
    };
    // A vertical gradient that moves with the camera; hang the sun, moon or clouds on it.
    static GameObject* Sky(Color top, Color horizon, Vec2 ground);
    static GameObject* Tiled(const Layer& layer, Vec2 ground, float length);
    // The ground's colour continued below the nearest layer, so that pits never open onto the sky.
    static void Floor(GameObject* layer, const Layer& l, float length, Color top, Color bottom);
    static void SpriteIn(Transform* parent, const char* image, Vec3 local, Vec2 scale, int order, Vec2 pivot);
    // Side by side, every other copy of a layer is mirrored: neighbours then meet with the same
    // outline on both sides of the seam, whatever the two ends of the art look like.
    static float CopyFlip(int copy) { return (copy % 2 + 2) % 2 == 1 ? -1.f : 1.f; }
};
