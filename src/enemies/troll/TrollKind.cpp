/*
 * Registers the "Troll" kind during static initialisation, taking its default hit points, speed,
 * stretch and detection distance from TrollPrefabs, where the prefab gets them too.
 */
#include "enemies/OrdinaryEnemyKind.hpp"
#include "enemies/troll/TrollPrefabs.hpp"

namespace {
const EntityRegistration kTroll([] {
    OrdinaryEnemyKind::Defaults d;
    d.maxHP = TrollPrefabs::kHP;
    d.speed = TrollPrefabs::kSpeed;
    d.stretch = TrollPrefabs::kStretch;
    d.detect = TrollPrefabs::kDetect;
    return OrdinaryEnemyKind::Make("Troll", "a spear troll that stabs up close and throws its spear from afar",
                                   0x6F9A4A, d);
}());
}  // namespace
