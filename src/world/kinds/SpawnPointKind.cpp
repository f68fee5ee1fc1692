#include "world/EntityKind.hpp"

namespace {
// Read by the level map itself; builds nothing.
const EntityRegistration kSpawnPoint([] {
    EntityKind k("SpawnPoint",
                 "where the hero's feet start: a point, or a rectangle's bottom centre; with several, the one named "
                 "\"Player\", else the first",
                 0x3FD24A);
    k.pass = BuildPass::Ground;
    return k;
}());
}  // namespace
