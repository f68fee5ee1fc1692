// The endless course's spawn points as a level entity.
#include "world/EnemySpawner.hpp"
#include "world/EntityKind.hpp"

#include "engine/core/GameObject.hpp"

namespace {
// The lambda is called on the spot, and constructing this static object registers the finished
// kind before any level is read.
const EntityRegistration kEnemySpawner([] {
    EntityKind k("EnemySpawner",
                 "a spawn point: creates its enemy when its course segment switches on and removes it when the "
                 "segment switches off; a random kind is drawn once and kept",
                 0xD8482F);
    // These names must be ones `EnemySpawner::Parse` knows, or `build` fails for them. NONE is
    // left out, although `Parse` accepts it.
    k.properties = {
        {"type", PropertyType::Enum, "SMALL_RANDOM", "the enemy: one kind, or a random small one or orc",
         Required::Yes,
         {"SMALL_RANDOM", "BIG_RANDOM", "TROLL", "SKELETON1", "SKELETON2", "BIRD", "ORC1", "ORC2", "TREE", "NECRO",
          "TAURUS"}},
    };
    k.build = [](EntityContext& cx) {
        EnemyType type = EnemyType::NONE;
        if (!EnemySpawner::Parse(cx.String("type"), type)) return cx.Fail("type", "is not an enemy kind");
        GameObject* go = cx.object();
        // A point is where the enemy's feet go; a drawn shape, its bottom middle.
        const TiledObject& o = cx.data();
        const Vec2 at = o.point ? cx.map().ToWorld({o.x, o.y}) : cx.Bottom();
        go->transform()->SetPosition(Vec3{at.x, at.y, 0});
        // The kind is set before `Start` runs. An enable during `AddComponent` does nothing,
        // because `OnEnable` waits for `Start`.
        go->AddComponent<EnemySpawner>()->type = type;
        return true;
    };
    return k;
}());
}  // namespace
