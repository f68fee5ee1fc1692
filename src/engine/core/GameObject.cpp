/*
 * Creates objects, attaches components, and turns changes of the active and enabled flags into
 * engine callbacks. An object's scene owns it, and the object owns its components, the Transform
 * being the first. activeInHierarchy_ is a stored result that RefreshActive pushes down the tree,
 * calling Activated or Deactivated where it changes. Instantiate wraps Create and the template's
 * build step in an engine batch, while Destroy only hands the object to the engine's schedule.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"

namespace {
Engine& RequireEngine() {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("no engine is running; objects cannot be created");
        std::abort();
    }
    return *e;
}
}  // namespace

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    // The Transform bypasses AttachComponent: it is never registered with the engine, gets no
    // Awake, and counts as awoken from the start.
    t->awoken_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Engine& engine = RequireEngine();
    // A child joins its parent's scene; only an object without a parent goes to the target scene.
    Scene* scene = parent ? parent->gameObject()->scene() : engine.scenes().TargetScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* go = owned.get();
    scene->Add(std::move(owned));
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned callbacks) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->callbacks_ = callbacks;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    // Must come last: Awake and OnEnable may run inside this call and need the owner, the callback
    // flags and the component list in place.
    RequireEngine().ComponentAdded(c);
    return c;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* p = transform_->parent();
    // Active only if its own flag and its parent's stored result are both true: a child with
    // activeSelf_ true under an inactive parent gives false.
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now != activeInHierarchy_) {
        // Stored before the callbacks, so they see the new state and a nested SetActive can tell
        // that something changed.
        activeInHierarchy_ = now;
        Engine& engine = RequireEngine();
        // Index loops: callbacks may add components to this very object.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->enabled_ || c->destroyPending_) continue;
            if (now)
                engine.Activated(c);
            else
                engine.Deactivated(c);
            if (activeInHierarchy_ != now) return;  // a callback flipped us again; it handled the rest
        }
    }
    // The children come after this object because they read its stored result. One that was
    // inactive by its own flag stays so and triggers no callbacks.
    for (size_t i = 0; i < transform_->children_.size(); ++i) transform_->children_[i]->gameObject()->RefreshActive();
}

void GameObject::SetComponentEnabled(Component* c, bool value) {
    if (c->enabled_ == value) return;
    c->enabled_ = value;
    // On an inactive object only the flag changes; RefreshActive reads it when the object becomes
    // active.
    if (!activeInHierarchy_ || c->destroyPending_) return;
    Engine& engine = RequireEngine();
    if (value)
        engine.Activated(c);
    else
        engine.Deactivated(c);
}

bool GameObject::VisitAll(bool (*visit)(GameObject*, void*), void* context) {
    Engine* engine = Engine::Current();
    if (!engine) return false;
    SceneManager& sm = engine->scenes();
    // The active scene comes before the persistent one, so a name or tag found in both yields the
    // active scene's object.
    Scene* order[2] = {sm.GetActiveScene(), sm.persistentScene()};
    for (Scene* s : order) {
        if (!s) continue;
        if (s->ForEachObject([&](GameObject* go) { return visit(go, context); })) return true;
    }
    return false;
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    VisitAllObjects([&](GameObject* go) {
        // Inactive objects and those already marked for destruction are not found. Returning true
        // ends the visit at the first match.
        if (go->activeInHierarchy_ && !go->destroyPending_ && go->name_ == name) found = go;
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    VisitAllObjects([&](GameObject* go) {
        if (go->activeInHierarchy_ && !go->destroyPending_ && go->tag_ == tag) found = go;
        return found != nullptr;
    });
    return found;
}

void GameObject::FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) {
    VisitAllObjects([&](GameObject* go) {
        // Matches are appended and out is not cleared, so results of several calls can be
        // collected in one vector.
        if (go->activeInHierarchy_ && !go->destroyPending_ && go->tag_ == tag) out.push_back(go);
        return false;
    });
}

void Destroy(GameObject* object, float delay) {
    if (object) RequireEngine().ScheduleDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    // Every object relies on its transform_ for as long as it lives, so the Transform goes only
    // with the object.
    if (dynamic_cast<Transform*>(component)) {
        Log::Warning("a Transform cannot be destroyed on its own (object '%s')", component->name().c_str());
        return;
    }
    RequireEngine().ScheduleDestroy(component, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Engine& engine = RequireEngine();
    // Scenes are kept per whole tree, so a request on a child moves everything under its root.
    GameObject* root = object->transform()->root()->gameObject();
    if (root != object) Log::Warning("DontDestroyOnLoad on '%s' keeps its root '%s'", object->name().c_str(), root->name().c_str());
    Scene* persistent = engine.scenes().persistentScene();
    if (root->scene() == persistent) return;
    Scene::MoveSubtree(root, persistent);
}

namespace {
GameObject* InstantiateAt(const Prefab& prefab, Transform* parent, const Vec3* position) {
    Engine& engine = RequireEngine();
    if (!prefab.valid()) {
        Log::Error("Instantiate of an empty template");
        return nullptr;
    }
    // The batch holds back Awake until the whole template is built. Inside an outer batch the
    // returned object is not awoken yet when this returns.
    engine.BeginBatch();
    GameObject* root = GameObject::Create(prefab.name + "(Clone)", parent);
    prefab.build(*root);
    // Set before the batch closes, so that Awake and OnEnable already see the final position.
    if (position) root->transform()->SetPosition(*position);
    engine.EndBatch();
    return root;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return InstantiateAt(prefab, parent, nullptr); }

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Transform* parent) {
    return InstantiateAt(prefab, parent, &position);
}
