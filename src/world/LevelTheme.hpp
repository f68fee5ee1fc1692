#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

class GameObject;
class TiledMap;

// How one world of the story looks: its ground and platform surfaces, its sky and parallax
// layers, and what drifts in front of the camera. A map names its world in its "theme" property;
// each world registers itself from its own file in world/themes/.
struct LevelTheme {
    struct Surface {
        Color top, bottom, outline;
    };
    std::string name;
    Surface ground, plank, metal;
    // The band on every sky-facing edge of the ground (grass, snow, sand, ash) and its lit rim.
    Color capTop, capBottom, capRim;
    float capDepth = 0.38f;  // units
    float rimDepth = 0.07f;  // units
    Color ladder;
    // What its moving platforms are: riveted iron decks (metal colours), rafts of lashed
    // planks, or ice floes with snow on top (both in the plank colours).
    enum class Ferry { Deck, Raft, Floe };
    Ferry ferry = Ferry::Deck;
    // Sky and parallax layers behind the level: `ground` is where the hero starts, `length` the
    // level's width in units.
    std::function<void(Vec2 ground, float length)> backdrop;
    // Optional: ambient particles or a screen effect, hung on the main camera.
    std::function<void(GameObject* camera)> atmosphere;
    // Optional: marks drawn into every ground body (cracks, roots, stones); `outline` is the
    // body's shape in its local space.
    std::function<void(GameObject* ground, const std::vector<Vec2>& outline)> groundDetail;
};

class LevelThemes {
public:
    static void Add(LevelTheme theme);
    static bool Has(const std::string& name);
    // The named world; the forest when the name is empty or unknown (the map check refuses
    // unknown names before a scene starts).
    static const LevelTheme& Find(const std::string& name);
    // The world a map names (the forest when it names none).
    static const LevelTheme& Of(const TiledMap& map);
    static std::vector<std::string> Names();
};

struct LevelThemeRegistration {
    explicit LevelThemeRegistration(LevelTheme theme) { LevelThemes::Add(std::move(theme)); }
};
