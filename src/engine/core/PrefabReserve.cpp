#include "engine/core/PrefabReserve.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"

namespace {
// The subtree of `root` in the order its objects joined the scene.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.clear();
    out.push_back(root);
    for (size_t i = 0; i < out.size(); ++i)
        for (Transform* child : out[i]->transform()->children()) out.push_back(child->gameObject());
}
}  // namespace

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

void PrefabReserve::DestroyReserved(GameObject* instance, float delay) {
    if (!instance) return;
    Engine* engine = Engine::Current();
    if (delay <= 0.f || !engine) {
        DestroyReserved(instance);
        return;
    }
    engine->timedDestroys_.push_back(Engine::Timed{instance, delay, true});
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
    ++stock.made;
    if (!instance.root) return;  // the template destroyed its own root
    for (const Ref<Component>& r : instance.order)
        if (Component* c = r.Get()) c->OnReserved();
    stock.instances.push_back(std::move(instance));
    Instance& kept = stock.instances.back();
    CollectSubtree(root, subtree_);
    kept.poses.reserve(subtree_.size());
    kept.own.reserve(kept.order.size() + subtree_.size() + 4);
    if (ownScratch_.capacity() < kept.own.capacity()) ownScratch_.reserve(kept.own.capacity());
    if (orderScratch_.capacity() < kept.order.size()) orderScratch_.reserve(kept.order.size());
    for (GameObject* member : subtree_) {
        // Room for a component or two that a use adds (a flight, a hazard).
        member->components_.reserve(member->components_.size() + 2);
        const Transform* t = member->transform();
        kept.poses.push_back(Pose{member, t->localPosition(), t->localScale(), t->localRotation(), member->activeSelf()});
    }
    Park(kept);
}

void PrefabReserve::Park(Instance& instance) {
    GameObject* root = instance.root.Get();
    if (!root) return;
    root->SetActive(false);
    CollectSubtree(root, subtree_);
    if (instance.used) {
        // What was added to it since the template built it would have died with it.
        for (GameObject* member : subtree_)
            for (auto& c : member->components_) {
                Component* comp = c.get();
                if (comp == member->transform_ || comp->destroyPending_) continue;
                const bool own = std::any_of(instance.own.begin(), instance.own.end(),
                                             [comp](const Ref<Component>& r) { return r.Get() == comp; });
                if (!own) Destroy(comp);
            }
        // To everyone else it is gone: handles to it (and its tweens' targets) read null.
        for (Pose& p : instance.poses)
            if (GameObject* member = p.member.Get()) {
                member->RenewIdentity();
                member->transform_->RenewIdentity();
                p.member = member;
            }
        ownScratch_.clear();
        orderScratch_.clear();
        for (const Ref<Component>& r : instance.own) ownScratch_.push_back(r.Get());
        for (const Ref<Component>& r : instance.order) orderScratch_.push_back(r.Get());
        for (Component* c : ownScratch_)
            if (c) c->RenewIdentity();
        for (size_t i = 0; i < ownScratch_.size(); ++i) instance.own[i] = ownScratch_[i];
        for (size_t i = 0; i < orderScratch_.size(); ++i) instance.order[i] = orderScratch_[i];
        instance.root = root;
    }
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
        // Its own components, those its Awake added included; anything added later is not.
        instance.own.clear();
        for (GameObject* member : subtree_)
            for (auto& c : member->components_)
                if (c.get() != member->transform_) instance.own.push_back(c.get());
        return;
    }
    // Out again: it starts over as a new instance would, from where the template left it.
    for (const Pose& p : instance.poses)
        if (GameObject* member = p.member.Get()) {
            Transform* t = member->transform();
            t->SetLocalPosition(p.position);
            t->SetLocalRotation(p.rotation);
            t->SetLocalScale(p.scale);
            if (member != root) member->SetActive(p.active);
        }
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
