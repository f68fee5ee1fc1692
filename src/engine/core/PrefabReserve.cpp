#include "engine/core/PrefabReserve.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"

PrefabReserve* PrefabReserve::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->reserve() : nullptr;
}

GameObject* PrefabReserve::InstantiateReserved(const Prefab& prefab, Vec3 position) {
    PrefabReserve* r = Current();
    return r ? r->Spawn(prefab, position) : Instantiate(prefab, position);
}

GameObject* PrefabReserve::InstantiateReserved(const Prefab& prefab) {
    PrefabReserve* r = Current();
    if (GameObject* go = r ? r->Take(prefab) : nullptr) return go;
    return Instantiate(prefab);
}

void PrefabReserve::DestroyReserved(GameObject* instance) {
    if (PrefabReserve* r = Current())
        r->Recycle(instance);
    else if (instance)
        Destroy(instance);
}

void PrefabReserve::ReserveFor(const Prefab& prefab, int count) {
    if (PrefabReserve* r = Current()) r->Reserve(prefab, count);
}

std::vector<PrefabReserve::Planner>& PrefabReserve::Planners() {
    static std::vector<Planner> planners;
    return planners;
}

bool PrefabReserve::AddPlanner(Planner planner) {
    Planners().push_back(planner);
    return true;
}

void PrefabReserve::Plan(const Scene& scene) {
    for (Planner p : Planners()) p(scene, *this);
}

PrefabReserve::Stock* PrefabReserve::Find(const std::string& name, const Scene* scene) {
    for (Stock& s : stocks_)
        if (s.scene == scene && s.name == name) return &s;
    return nullptr;
}

void PrefabReserve::Reserve(const Prefab& prefab, int count) {
    if (!prefab.valid() || count <= 0) return;
    const Scene* scene = engine_.scenes().TargetScene();
    Stock* stock = Find(prefab.name, scene);
    if (!stock) {
        stocks_.push_back(Stock{prefab.name, scene, 0, {}});
        stock = &stocks_.back();
    }
    stock->instances.reserve(size_t(std::max(count, stock->made)));
    while (stock->made < count) Build(*stock, prefab);
}

void PrefabReserve::Build(Stock& stock, const Prefab& prefab) {
    // As Instantiate builds it, but inactive from the start: nothing awakens until it is taken.
    engine_.BeginBatch();
    const size_t mark = engine_.batchQueue_.size();
    GameObject* root = GameObject::Create(prefab.name + "(Clone)", nullptr);
    root->SetActive(false);
    prefab.build(*root);
    Instance instance;
    instance.root = root;
    instance.order.assign(engine_.batchQueue_.begin() + std::ptrdiff_t(mark), engine_.batchQueue_.end());
    engine_.EndBatch();
    for (const Ref<Component>& r : instance.order)
        if (Component* c = r.Get()) c->OnReserved();
    ++stock.made;
    if (!instance.root) return;  // the template destroyed its own root
    stock.instances.push_back(std::move(instance));
    Park(stock.instances.back());
}

namespace {
// The subtree of `root` in the order its objects joined the scene.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.clear();
    out.push_back(root);
    for (size_t i = 0; i < out.size(); ++i)
        for (Transform* child : out[i]->transform()->children()) out.push_back(child->gameObject());
}
}  // namespace

void PrefabReserve::Park(Instance& instance) {
    GameObject* root = instance.root.Get();
    if (!root) return;
    root->SetActive(false);
    CollectSubtree(root, subtree_);
    // Members leave in scene order, so that they come back in it.
    std::sort(subtree_.begin(), subtree_.end(),
              [](const GameObject* a, const GameObject* b) { return a->sceneIndex_ < b->sceneIndex_; });
    for (GameObject* member : subtree_) {
        for (auto& c : member->components_) engine_.UnlistComponent(c.get());
        member->scene_->Park(member);
    }
    instance.out = false;
}

void PrefabReserve::Unpark(Instance& instance, const Vec3* position) {
    GameObject* root = instance.root.Get();
    CollectSubtree(root, subtree_);
    for (GameObject* member : subtree_) member->scene_->Unpark(member);
    // Update order as if the components were added now, in the order the template added them.
    for (const Ref<Component>& r : instance.order)
        if (Component* c = r.Get()) engine_.ListComponent(c);
    for (GameObject* member : subtree_)
        for (auto& c : member->components_)
            if (c.get() != member->transform_) engine_.ListComponent(c.get());
    instance.out = true;
    if (!instance.used) {
        // Its first time out: the template's components awaken together, then are enabled, as
        // the batch of an Instantiate would do it.
        instance.used = true;
        engine_.BeginBatch();
        for (const Ref<Component>& r : instance.order) engine_.batchQueue_.push_back(r);
        root->SetActive(true);
        if (position) root->transform()->SetPosition(*position);
        engine_.EndBatch();
        return;
    }
    // Out again: it starts over as a new instance would.
    for (const Ref<Component>& r : instance.order)
        if (Component* c = r.Get()) {
            c->OnReuse();
            c->started_ = false;  // updates wait for a new Start, as for a new instance
        }
    if (position) root->transform()->SetPosition(*position);
    root->SetActive(true);  // enabling queues their Start again
}

PrefabReserve::Instance* PrefabReserve::Waiting(const Prefab& prefab, bool used) {
    Stock* stock = Find(prefab.name, engine_.scenes().TargetScene());
    if (!stock) return nullptr;
    for (Instance& instance : stock->instances) {
        if (instance.out || instance.used != used) continue;
        const GameObject* root = instance.root.Get();
        if (root && !root->destroyPending_ && root->parked_) return &instance;
    }
    return nullptr;
}

GameObject* PrefabReserve::Take(const Prefab& prefab, const Vec3* position) {
    Instance* instance = Waiting(prefab, false);
    if (!instance) return nullptr;
    Unpark(*instance, position);
    return instance->root.Get();
}

GameObject* PrefabReserve::Spawn(const Prefab& prefab, Vec3 position) {
    // A recycled one first, so that the never used stay for Take.
    if (Instance* instance = Waiting(prefab, true)) {
        Unpark(*instance, &position);
        return instance->root.Get();
    }
    if (GameObject* go = Take(prefab, &position)) return go;
    return Instantiate(prefab, position);
}

void PrefabReserve::Recycle(GameObject* instance) {
    if (!instance) return;
    const Scene* scene = instance->scene();
    for (Stock& stock : stocks_) {
        if (stock.scene != scene) continue;
        for (Instance& i : stock.instances)
            if (i.out && i.root.Get() == instance && !instance->destroyPending_) {
                Park(i);
                return;
            }
    }
    Destroy(instance);
}

int PrefabReserve::waiting(const std::string& prefabName) const {
    int n = 0;
    for (const Stock& s : stocks_)
        if (s.name == prefabName)
            for (const Instance& i : s.instances)
                if (!i.out && i.root.Get()) ++n;
    return n;
}

void PrefabReserve::Forget(const Scene& scene) {
    stocks_.erase(std::remove_if(stocks_.begin(), stocks_.end(), [&](const Stock& s) { return s.scene == &scene; }),
                  stocks_.end());
}
