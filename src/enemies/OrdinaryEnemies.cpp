#include "enemies/OrdinaryEnemies.hpp"

#include "enemies/demonbird/DemonBirdPrefabs.hpp"
#include "enemies/demontree/DemonTreePrefabs.hpp"
#include "enemies/skeleton/SkeletonPrefabs.hpp"
#include "enemies/troll/TrollPrefabs.hpp"
#include "engine/core/GameObject.hpp"

const std::vector<OrdinaryEnemies::Kind>& OrdinaryEnemies::Kinds() {
    static const std::vector<Kind> kinds = {
        {"Skeleton", SkeletonPrefabs::Fill},
        {"Troll", TrollPrefabs::Fill},
        {"DemonTree", DemonTreePrefabs::Fill},
        {"DemonBird", DemonBirdPrefabs::Fill},
    };
    return kinds;
}

GameObject* OrdinaryEnemies::Spawn(const std::string& kind, Vec2 at, Transform* parent) {
    for (const Kind& k : Kinds())
        if (kind == k.name) {
            GameObject* go = GameObject::Create(k.name, parent);
            go->transform()->SetPosition({at.x, at.y, 0});
            k.fill(*go);
            return go;
        }
    return nullptr;
}

void OrdinaryEnemies::AddTo(std::vector<Prefab>& catalog) {
    SkeletonPrefabs::AddTo(catalog);
    TrollPrefabs::AddTo(catalog);
    DemonTreePrefabs::AddTo(catalog);
    DemonBirdPrefabs::AddTo(catalog);
}
