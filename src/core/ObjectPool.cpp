/*
 * Keeps the instances of each template in a list under the template's name and hands out an
 * inactive one before making another. Being inactive is the only mark of a free entry: returning
 * an object deactivates it and leaves it in its list, where the next search finds it. The lists
 * therefore grow to the largest number in use at once and shrink only in Reset.
 */
#include "core/ObjectPool.hpp"

#include "engine/core/PrefabReserve.hpp"

void ObjectPool::Awake() {
    if (PrefabReserve* reserve = PrefabReserve::Current())
        reserve->ForEachReserved(gameObject()->scene(), [this](const std::string& name, int count) {
            objects[name].reserve(size_t(count));
        });
}

GameObject* ObjectPool::GetObject(const Prefab& prefab) {
    auto it = objects.find(prefab.name);
    if (it == objects.end()) return CreateNewObject(prefab);
    for (const Ref<GameObject>& entry : it->second) {
        GameObject* go = entry.Get();
        if (!go || go->destroyPending()) {
            // Instances died with an earlier scene: start over.
            Reset();
            // Reset has just cleared the map this loop walks, so the function must return here
            // without touching `it` or `entry` again.
            return CreateNewObject(prefab);
        }
        if (!go->activeSelf()) {
            go->SetActive(true);
            return go;
        }
    }
    return CreateNewObject(prefab);
}

GameObject* ObjectPool::CreateNewObject(const Prefab& prefab) {
    // One made while the level loaded when there is one: the same object, without allocating.
    PrefabReserve* reserve = PrefabReserve::Current();
    GameObject* go = reserve ? reserve->Take(prefab) : nullptr;
    if (!go) go = Instantiate(prefab);
    if (!go) return nullptr;
    objects[prefab.name].push_back(go);
    return go;
}

void ObjectPool::RemoveObject(GameObject* obj) {
    if (obj) obj->SetActive(false);
}

void ObjectPool::Reset() {
    for (auto& [name, list] : objects)
        for (const Ref<GameObject>& entry : list)
            if (GameObject* go = entry.Get()) Destroy(go);
    objects.clear();
}
