#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace singleton_detail {
// "PopupManager" for PopupManager: the readable class name, used to name created objects.
template <class T>
std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// The live instance, looked up in the loaded scenes when the slot is empty; null when none.
template <class T>
T* Find(Ref<T>& slot) {
    if (T* existing = slot.Get()) return existing;
    if (!Engine::Current()) return nullptr;
    if (T* found = GameObject::FindObjectOfType<T>(true)) {
        slot = found;
        return found;
    }
    return nullptr;
}

// Finds the live instance or makes one on a new object named after the type.
template <class T>
T* FindOrCreate(Ref<T>& slot, bool persistent) {
    if (T* found = Find(slot)) return found;
    GameObject* go = GameObject::Create(TypeName<T>());
    if (persistent) DontDestroyOnLoad(go);
    T* created = go->AddComponent<T>();
    Engine::Current()->AwakeNow(created);
    slot = created;
    return created;
}
}  // namespace singleton_detail

// A service that lives for the whole run. The first instance wins; later ones destroy their
// object at creation. Subclasses that override Awake call Singleton<T>::Awake first.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() { return singleton_detail::FindOrCreate(instance_, true); }
    // An instance exists (found without creating one).
    static bool IsActive() { return singleton_detail::Find(instance_) != nullptr; }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance_) {
            instance_ = self;
            DontDestroyOnLoad(gameObject());
        } else if (instance_.Get() != self) {
            Destroy(gameObject());
        }
    }

protected:
    // True when this component is the one instance (false for a duplicate being destroyed).
    bool IsTheInstance() const { return instance_.Get() == static_cast<const T*>(this); }
    static inline Ref<T> instance_;
};

// A per-scene single instance: found or made on demand, dies with its scene.
template <class T>
class SimpleSingleton : public Component {
public:
    static T* Instance() { return singleton_detail::FindOrCreate(instance_, false); }
    static bool IsActive() { return singleton_detail::Find(instance_) != nullptr; }

protected:
    static inline Ref<T> instance_;
};
