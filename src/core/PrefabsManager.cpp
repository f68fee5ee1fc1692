#include "core/PrefabsManager.hpp"

void PrefabsManager::Awake() {
    Singleton<PrefabsManager>::Awake();
    if (!IsTheInstance() || loaded_) return;
    prefabsObject = PrefabsObject::Load();
    loaded_ = true;
}

const Prefab* PrefabsManager::GetPrefabs(const std::string& name) const {
    for (const Prefab& p : prefabsObject.prefabs)
        if (p.name == name) return &p;
    return nullptr;
}
