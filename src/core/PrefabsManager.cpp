/*
 * Finds templates by name with a linear search, in the registry's own list or, before a registry
 * exists, in a separate static one.
 */
#include "core/PrefabsManager.hpp"

#include "engine/core/PrefabReserve.hpp"

void PrefabsManager::Awake() {
    Singleton<PrefabsManager>::Awake();
    if (!IsTheInstance() || loaded_) return;
    prefabsObject = PrefabsObject::Load();
    loaded_ = true;
}

const Prefab* PrefabsManager::Peek(std::string_view name) {
    if (IsActive()) return Instance()->GetPrefabs(name);
    // Built on the first such call and kept, so returned pointers stay valid; they differ from the
    // registry's pointers for the same name.
    static const PrefabsObject catalog = PrefabsObject::Load();
    for (const Prefab& p : catalog.prefabs)
        if (p.name == name) return &p;
    return nullptr;
}

void PrefabsManager::Reserve(const char* name, int count) {
    if (const Prefab* p = Peek(name)) PrefabReserve::ReserveFor(*p, count);
}

const Prefab* PrefabsManager::GetPrefabs(std::string_view name) const {
    for (const Prefab& p : prefabsObject.prefabs)
        if (p.name == name) return &p;
    return nullptr;
}
