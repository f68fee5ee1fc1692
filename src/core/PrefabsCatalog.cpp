/*
 * Builds the full template list by passing one vector through the subsystems in turn, so call
 * order decides list order. PrefabsManager takes the first match for a name, so an earlier
 * subsystem wins if two add the same one.
 */
#include "core/PrefabsCatalog.hpp"

#include "enemies/EnemyPrefabs.hpp"
#include "enemies/OrdinaryEnemies.hpp"
#include "enemies/orc/OrcPrefabs.hpp"
#include "enemies/necro/NecroBuilder.hpp"
#include "player/HeroPrefabs.hpp"
#include "world/CoinIcons.hpp"
#include "world/EffectPrefabs.hpp"
// Level map
#include "world/MapPrefabs.hpp"
// Buddha
#include "enemies/buddha/BuddhaBuilder.hpp"

std::vector<Prefab> BuildPrefabsCatalog() {
    std::vector<Prefab> catalog;
    EnemyPrefabs::AddTo(catalog);
    HeroPrefabs::AddTo(catalog);
    OrdinaryEnemies::AddTo(catalog);
    OrcPrefabs::AddTo(catalog);
    CoinIcons::AddTo(catalog);
    EffectPrefabs::AddTo(catalog);
    NecroBuilder::AddTo(catalog);
    // Level map
    MapPrefabs::AddTo(catalog);
    // Buddha
    BuddhaBuilder::AddTo(catalog);
    return catalog;
}
