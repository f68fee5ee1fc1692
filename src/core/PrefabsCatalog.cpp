#include "core/PrefabsCatalog.hpp"

#include "enemies/EnemyPrefabs.hpp"
#include "enemies/OrdinaryEnemies.hpp"
#include "enemies/orc/OrcPrefabs.hpp"
#include "player/HeroPrefabs.hpp"

std::vector<Prefab> BuildPrefabsCatalog() {
    std::vector<Prefab> catalog;
    EnemyPrefabs::AddTo(catalog);
    HeroPrefabs::AddTo(catalog);
    OrdinaryEnemies::AddTo(catalog);
    OrcPrefabs::AddTo(catalog);
    return catalog;
}
