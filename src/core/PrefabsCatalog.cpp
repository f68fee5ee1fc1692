#include "core/PrefabsCatalog.hpp"

#include "enemies/EnemyPrefabs.hpp"

std::vector<Prefab> BuildPrefabsCatalog() {
    std::vector<Prefab> catalog;
    EnemyPrefabs::AddTo(catalog);
    return catalog;
}
