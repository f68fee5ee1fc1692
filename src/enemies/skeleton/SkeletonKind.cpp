/*
 * Registers the skeleton's kind during static initialisation, through a lambda called on the spot
 * that takes its defaults from the same constants the prefab is filled with.
 */
#include "enemies/OrdinaryEnemyKind.hpp"
#include "enemies/skeleton/SkeletonPrefabs.hpp"

namespace {
const EntityRegistration kSkeleton([] {
    OrdinaryEnemyKind::Defaults d;
    d.maxHP = SkeletonPrefabs::kHP;
    d.speed = SkeletonPrefabs::kSpeed;
    d.stretch = SkeletonPrefabs::kStretch;
    d.detect = SkeletonPrefabs::kDetect;
    return OrdinaryEnemyKind::Make("Skeleton", "a sword-fighting skeleton that rises, patrols its stretch and charges",
                                   0xE8E2D0, d);
}());
}  // namespace
