/*
 * Registers the knight during static initialisation with its own hit points and speed, 60 and 2.5
 * against 40 and 2.2, while stretch and detection distance are the plain skeleton's.
 */
#include "enemies/OrdinaryEnemyKind.hpp"
#include "enemies/skeleton/SkeletonPrefabs.hpp"

namespace {
const EntityRegistration kSkeletonKnight([] {
    OrdinaryEnemyKind::Defaults d;
    d.maxHP = SkeletonPrefabs::kKnightHP;
    d.speed = SkeletonPrefabs::kKnightSpeed;
    d.stretch = SkeletonPrefabs::kStretch;
    d.detect = SkeletonPrefabs::kDetect;
    return OrdinaryEnemyKind::Make("SkeletonKnight",
                                   "the skeleton's armoured brother: the same sword, more hit points, a quicker step",
                                   0xC8283A, d);
}());
}  // namespace
