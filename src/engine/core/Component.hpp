#pragma once
#include <string>

#include "engine/core/Object.hpp"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Behaviour attached to a GameObject. The engine calls the lifecycle methods; a component
// overrides only what it needs (only overridden per-frame methods are ever called).
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Editor-style "values changed" notification, called by builders after configuring fields.
    virtual void OnValidate() {}
    // A recycled instance (see PrefabReserve) is about to start over as if new: put back what
    // Awake set up, with the same draws from the random source. Called in the order the
    // template added the components, before any OnEnable.
    virtual void OnReuse() {}
    // Built ahead of need by a PrefabReserve (not awoken yet): make now what the first use would
    // allocate (buffers, caches). Draws nothing from the random source.
    virtual void OnReserved() {}

    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class PrefabReserve;

    // Which per-frame methods the concrete type overrides.
    enum Callbacks : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

    GameObject* gameObject_ = nullptr;  // owner; always outlives the component
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    unsigned callbacks_ = 0;
    int listIndex_[3] = {-1, -1, -1};
};
