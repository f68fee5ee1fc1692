#include "core/PrefabsCatalog.hpp"

std::vector<Prefab> BuildPrefabsCatalog() {
    std::vector<Prefab> catalog;
    return catalog;
}
