#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.hpp"
#include "engine/core/Prefab.hpp"

// Recycles instances of templates (effects, projectiles, coins, damage numbers) within a scene.
class ObjectPool : public SimpleSingleton<ObjectPool> {
public:
    // Room for the templates the level reserved, so that pooling them allocates nothing.
    void Awake() override;
    // An active instance of the template: an inactive pooled one, or a new one.
    GameObject* GetObject(const Prefab& prefab);
    // A new instance, registered in the pool.
    GameObject* CreateNewObject(const Prefab& prefab);
    // Returns an instance to the pool (deactivated, kept for reuse).
    void RemoveObject(GameObject* obj);
    // As above, first destroying the component of type T on it (e.g. a flight component).
    template <class T> void RemoveObject(GameObject* obj) {
        if (!obj) return;
        if (T* c = obj->GetComponent<T>()) Destroy(c);
        RemoveObject(obj);
    }
    // Destroys every pooled instance and empties the pool.
    void Reset();

    // Template name → instances in creation order.
    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> objects;
};
