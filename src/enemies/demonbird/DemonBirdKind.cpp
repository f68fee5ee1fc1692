/*
 * Registers the flying enemy as an entity kind during static initialisation, taking its defaults
 * from the same DemonBirdPrefabs constants that Fill uses, so the two agree.
 */
#include "enemies/OrdinaryEnemyKind.hpp"
#include "enemies/demonbird/DemonBirdPrefabs.hpp"

namespace {
const EntityRegistration kDemonBird([] {
    OrdinaryEnemyKind::Defaults d;
    d.maxHP = DemonBirdPrefabs::kHP;
    d.speed = DemonBirdPrefabs::kSpeed;
    d.stretch = DemonBirdPrefabs::kStretch;
    d.rise = DemonBirdPrefabs::kRise;
    d.detect = DemonBirdPrefabs::kDetect;
    d.flies = true;
    return OrdinaryEnemyKind::Make("DemonBird", "a flying demon that shoots fireballs and dodges blows; placed at its centre",
                                   0xD8342A, d);
}());
}  // namespace
