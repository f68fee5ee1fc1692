#include "core/PrefabsCatalog.hpp"

#include "enemies/EnemyPrefabs.hpp"
#include "player/HeroPrefabs.hpp"

std::vector<Prefab> BuildPrefabsCatalog() {
    std::vector<Prefab> catalog;
    EnemyPrefabs::AddTo(catalog);
    HeroPrefabs::AddTo(catalog);
    return catalog;
}
