/*
 * Registers the rooted tree as an entity kind during static initialisation, with hit points and
 * detect distance from DemonTreePrefabs and movement switched off.
 */
#include "enemies/OrdinaryEnemyKind.hpp"
#include "enemies/demontree/DemonTreePrefabs.hpp"

namespace {
const EntityRegistration kDemonTree([] {
    OrdinaryEnemyKind::Defaults d;
    d.maxHP = DemonTreePrefabs::kHP;
    d.detect = DemonTreePrefabs::kDetect;
    d.moves = false;
    return OrdinaryEnemyKind::Make("DemonTree", "a rooted tree that rolls and rains poison balls on the hero",
                                   0x7A3F6A, d);
}());
}  // namespace
