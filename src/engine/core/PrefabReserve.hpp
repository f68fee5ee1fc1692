#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Component;
class Engine;
class GameObject;
class Scene;
struct Prefab;

// Instances of templates made while a level loads, so that spawning them mid-level allocates
// nothing. A waiting instance is built but inactive and out of its scene: no look-up, report or
// update sees it, and its components have not awoken. Taken out, it joins the scene exactly as
// Instantiate would have made it at that moment (same place in the scene, same order of Awake,
// OnEnable and updates), so a game plays the same with or without the reserve.
class PrefabReserve {
public:
    explicit PrefabReserve(Engine& engine) : engine_(engine) {}
    PrefabReserve(const PrefabReserve&) = delete;
    PrefabReserve& operator=(const PrefabReserve&) = delete;

    // The running engine's reserve (null without an engine).
    static PrefabReserve* Current();
    // Instantiate and Destroy through the running engine's reserve (see Spawn and Recycle).
    static GameObject* InstantiateReserved(const Prefab& prefab, Vec3 position);
    static GameObject* InstantiateReserved(const Prefab& prefab);
    static void DestroyReserved(GameObject* instance);
    // After `delay` seconds of game time, as Destroy(instance, delay) would time it.
    static void DestroyReserved(GameObject* instance, float delay);
    // Reserve on the running engine's reserve.
    static void ReserveFor(const Prefab& prefab, int count);

    // Makes instances of `prefab` in the scene being built or played until `count` have been
    // made for it there.
    void Reserve(const Prefab& prefab, int count);
    // A never used waiting instance of `prefab`, taken out as Instantiate would make one now
    // (at `position` when given); null when none waits.
    GameObject* Take(const Prefab& prefab, const Vec3* position = nullptr);
    // Instantiate through the reserve: a waiting instance when there is one, a new one otherwise.
    GameObject* Spawn(const Prefab& prefab, Vec3 position);
    // Destroy for an instance from Spawn: it leaves the scene as if destroyed and waits for the
    // next Spawn, when its components hear OnReuse before they are enabled again. Anything else
    // is simply destroyed.
    void Recycle(GameObject* instance);

    int waiting(const std::string& prefabName) const;  // instances waiting now
    // fn(name, count) for every template reserved in `scene`.
    template <class Fn> void ForEachReserved(const Scene* scene, Fn&& fn) const {
        for (const Stock& s : stocks_)
            if (s.scene == scene) fn(s.name, s.made);
    }

    // Reserves what the things in a freshly built scene may spawn. Each kind of thing registers
    // its own planner (at static initialisation: `static const bool r = AddPlanner(Plan);`).
    using Planner = void (*)(const Scene& scene, PrefabReserve& reserve);
    static bool AddPlanner(Planner planner);
    void Plan(const Scene& scene);

    // The scene is unloading: its instances die with it.
    void Forget(const Scene& scene);

private:
    struct Pose {
        Ref<GameObject> member;
        Vec3 position, scale;
        float rotation = 0;
        bool active = true;
    };
    struct Instance {
        Ref<GameObject> root;
        std::vector<Ref<Component>> order;  // components in the order the template added them
        std::vector<Pose> poses;            // the members as the template left them
        std::vector<Ref<Component>> own;    // its components after its first Awake
        bool out = false;                   // in the scene
        bool used = false;                  // has been out before (its components have awoken)
    };
    struct Stock {
        std::string name;
        const Scene* scene = nullptr;
        int made = 0;
        std::vector<Instance> instances;
    };
    Stock* Find(const std::string& name, const Scene* scene);
    Instance* Waiting(const Prefab& prefab, bool used);
    void Build(Stock& stock, const Prefab& prefab);
    void Park(Instance& instance);
    void Unpark(Instance& instance, const Vec3* position);

    static std::vector<Planner>& Planners();

    Engine& engine_;
    std::vector<Stock> stocks_;
    std::vector<GameObject*> subtree_;  // scratch
    std::vector<Component*> ownScratch_, orderScratch_;
};
