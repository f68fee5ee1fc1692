#pragma once
#include <string>
#include <string_view>

#include "core/PrefabsObject.hpp"
#include "core/Singleton.hpp"
#include "engine/core/Scene.hpp"

// The template registry, loaded once for the whole run.
class PrefabsManager : public Singleton<PrefabsManager> {
public:
    void Awake() override;
    // The template whose name equals `name` exactly; null when there is none.
    const Prefab* GetPrefabs(std::string_view name) const;
    // The same template, read without making the registry's object when none exists yet (for
    // reserving instances while a level loads, which must not add objects to it).
    static const Prefab* Peek(std::string_view name);
    // Reserves `count` instances of the template named `name` in the scene being built.
    static void Reserve(const char* name, int count);
    // How many objects of `scene` (active or not) carry a component of type T.
    template <class T, class Fn> static int CountIn(const Scene& scene, Fn&& accept) {
        int n = 0;
        scene.ForEachObject([&](GameObject* go) {
            if (const T* c = go->GetComponent<T>(); c && accept(*c)) ++n;
            return false;
        });
        return n;
    }
    template <class T> static int CountIn(const Scene& scene) {
        return CountIn<T>(scene, [](const T&) { return true; });
    }

    PrefabsObject prefabsObject;

private:
    bool loaded_ = false;
};
