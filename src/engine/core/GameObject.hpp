#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

class Scene;
struct Prefab;

// A named node of the scene graph: a Transform, a tag, a layer, an active flag and components.
// Objects are owned by their scene; destruction is deferred to the end of the current phase.
class GameObject final : public Object {
public:
    // Creates an object in the scene being built, or else the active scene.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or marked for destruction: what was looked up on
    // this object stays right while it holds.
    uint32_t componentsVersion() const { return componentsVersion_; }
    // GetComponent, remembered until the object's components change: for look-ups made every
    // frame (layout walks), which then cost no search.
    template <class T> T* GetComponentCached() const;

    bool destroyPending() const { return destroyPending_; }

    // Lookups over every loaded scene (the active scene first, the persistent scene last).
    static GameObject* Find(const std::string& name);  // active objects only
    static GameObject* FindWithTag(const std::string& tag);
    static void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out);
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class PrefabReserve;
    friend void DontDestroyOnLoad(GameObject*);

    GameObject(std::string name, Scene* scene);
    Component* AttachComponent(std::unique_ptr<Component> component, unsigned callbacks);
    void RefreshActive();
    void SetComponentEnabled(Component* c, bool value);
    template <class Fn> bool VisitComponents(bool includeInactive, Fn&& fn) const;
    template <class Fn> static bool VisitAllObjects(Fn&& fn) {
        return VisitAll([](GameObject* go, void* ctx) { return (*static_cast<Fn*>(ctx))(go); }, &fn);
    }
    static bool VisitAll(bool (*visit)(GameObject*, void*), void* context);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;
    bool parked_ = false;  // waiting in a PrefabReserve, out of its scene's list
    Scene* scene_ = nullptr;
    size_t sceneIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    uint32_t componentsVersion_ = 1;
    struct Lookup {
        const void* type = nullptr;  // the address of TypeKey<T>
        Component* found = nullptr;
    };
    static constexpr int kLookups = 4;
    mutable Lookup lookups_[kLookups];
    mutable uint32_t lookupsVersion_ = 0;  // lookups_ hold for this componentsVersion_
    mutable uint8_t nextLookup_ = 0;
    template <class T> static inline const char TypeKey = 0;
};

// Schedules destruction at the end of the current phase (or after `delay` seconds of game time).
void Destroy(GameObject* object, float delay = 0.f);
void Destroy(Component* component, float delay = 0.f);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);
// Builds a new instance of a template; its components awaken once the whole tree exists.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Transform* parent = nullptr);

// ---- templates ----

namespace detail {
template <class T, class M>
constexpr bool Overrides(M Component::*) { return false; }
template <class T, class M, class C>
constexpr bool Overrides(M C::*) { return !std::is_same_v<C, Component>; }
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
    unsigned callbacks = 0;
    if constexpr (detail::Overrides<T>(&T::Update)) callbacks |= Component::kUpdate;
    if constexpr (detail::Overrides<T>(&T::FixedUpdate)) callbacks |= Component::kFixedUpdate;
    if constexpr (detail::Overrides<T>(&T::LateUpdate)) callbacks |= Component::kLateUpdate;
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned), callbacks);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyPending_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentCached() const {
    if (lookupsVersion_ != componentsVersion_) {
        for (Lookup& l : lookups_) l = Lookup{};
        lookupsVersion_ = componentsVersion_;
    }
    const void* key = &TypeKey<T>;
    for (const Lookup& l : lookups_)
        if (l.type == key) return static_cast<T*>(l.found);
    T* found = GetComponent<T>();
    lookups_[nextLookup_] = Lookup{key, found};
    nextLookup_ = uint8_t((nextLookup_ + 1) % kLookups);
    return found;
}

template <class Fn>
bool GameObject::VisitComponents(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    for (const auto& c : components_)
        if (!c->destroyPending_ && fn(c.get())) return true;
    for (Transform* child : transform_->children_)
        if (child->gameObject()->VisitComponents(includeInactive, fn)) return true;
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitComponents(includeInactive, [&](Component* c) { return (found = dynamic_cast<T*>(c)) != nullptr; });
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    VisitComponents(includeInactive, [&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return false;
    });
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitAllObjects([&](GameObject* go) {
        if (go->destroyPending_ || (!includeInactive && !go->activeInHierarchy_)) return false;
        for (const auto& c : go->components_) {
            if (c->destroyPending_) continue;
            if ((found = dynamic_cast<T*>(c.get()))) return true;
        }
        return false;
    });
    return found;
}

template <class T>
void GameObject::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    VisitAllObjects([&](GameObject* go) {
        if (go->destroyPending_ || (!includeInactive && !go->activeInHierarchy_)) return false;
        for (const auto& c : go->components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return false;
    });
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
