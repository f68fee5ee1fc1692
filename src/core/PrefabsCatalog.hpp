#pragma once
#include <vector>

#include "engine/core/Prefab.hpp"

// Every template the game defines. Each subsystem adds its builders here.
std::vector<Prefab> BuildPrefabsCatalog();
