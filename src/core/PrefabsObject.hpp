#pragma once
#include <string>
#include <vector>

#include "engine/core/Prefab.hpp"

// The game's template asset: every template looked up by name.
struct PrefabsObject {
    std::vector<Prefab> prefabs;

    // The names gameplay code fetches; the asset holds a template of each.
    static const std::vector<std::string>& RequiredNames();
    // Builds the asset: the game's templates, and a plain stand-in for each required name that
    // has no real template yet.
    static PrefabsObject Load();
};
