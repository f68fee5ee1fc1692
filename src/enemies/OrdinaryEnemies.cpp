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

bool OrdinaryEnemies::Fill(const std::string& kind, GameObject& into, Vec2 at) {
    for (const Kind& k : Kinds())
        if (kind == k.name) {
            into.transform()->SetPosition({at.x, at.y, 0});
            k.fill(into);
            return true;
        }
    return false;
}

GameObject* OrdinaryEnemies::Spawn(const std::string& kind, Vec2 at, Transform* parent) {
    for (const Kind& k : Kinds())
        if (kind == k.name) {
            GameObject* go = GameObject::Create(k.name, parent);
            Fill(kind, *go, at);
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
