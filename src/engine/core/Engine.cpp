/*
 * Runs the frame loop and decides when lifecycle callbacks happen and when objects are freed. A
 * component is listed when it is added, awoken and enabled once it is active, started from a
 * queue, and only then called through the per-frame lists. ScheduleDestroy marks and queues, and
 * FlushDestroyed frees at set points of Frame, or outside a frame once the outermost callback or
 * batch has ended. Unlisting leaves null slots that CompactLists closes later, so a list can be
 * walked while callbacks change it.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TransformInterpolator.hpp"

Engine::Engine() {
    if (current_) {
        Log::Error("a second Engine was created while one is running");
        std::abort();
    }
    current_ = this;
    Time::Reset();
    TransformInterpolator::Clear();
    TransformInterpolator::SetAlpha(1.f);
    scenes_.persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    scenes_.persistent_->loaded_ = true;
    reserve_ = std::make_unique<PrefabReserve>(*this);
    // Queues sized for a busy level up front: they only ever grow to their high-water mark,
    // and reaching it mid-level would allocate inside a frame.
    constexpr size_t kQueue = 256;
    for (auto& list : lists_) list.reserve(1024);
    startQueue_.reserve(kQueue);
    startScratch_.reserve(kQueue);
    batchQueue_.reserve(kQueue);
    destroyQueue_.reserve(kQueue);
    destroyScratch_.reserve(kQueue);
    subtreeScratch_.reserve(kQueue);
    timedDestroys_.reserve(kQueue);
}

Engine::~Engine() {
    // Tear down like a quit: every scene unloads with its callbacks, then the systems go.
    if (scenes_.active_) UnloadScene(*scenes_.active_);
    scenes_.active_.reset();
    if (scenes_.persistent_) UnloadScene(*scenes_.persistent_);
    scenes_.persistent_.reset();
    // The systems outlive both scenes, because unloading a scene still calls them. current_ is
    // cleared last, since teardown callbacks may reach the engine through Current().
    systems_.clear();
    TransformInterpolator::Clear();
    current_ = nullptr;
}

Engine::CallbackScope::~CallbackScope() {
    // Only the outermost scope flushes, and only outside frames and batches: Frame has its own
    // flush points, and an open batch still holds objects under construction.
    if (--e.callbackDepth_ == 0 && !e.inFrame_ && e.batchDepth_ == 0 && !e.destroyQueue_.empty()) e.FlushDestroyed();
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> system, int priority) {
    // upper_bound puts an equal priority after the existing ones, so ties run in the order they
    // were added: a second 10 joining 10, 20 lands between them.
    auto it = std::upper_bound(systems_.begin(), systems_.end(), priority,
                               [](int p, const SystemEntry& e) { return p < e.priority; });
    systems_.insert(it, SystemEntry{priority, std::move(system)});
}

// ---- component registration and lifecycle ----

void Engine::RegisterComponent(Component* c) {
    ++liveComponents_;
    ListComponent(c);
}

void Engine::ListComponent(Component* c) {
    const unsigned flags[3] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};
    for (int k = 0; k < 3; ++k) {
        // A component already in the list keeps its slot, so listing twice cannot make it run
        // twice a frame.
        if (!(c->callbacks_ & flags[k]) || c->listIndex_[k] >= 0) continue;
        c->listIndex_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(c);
    }
}

void Engine::UnregisterComponent(Component* c) {
    --liveComponents_;
    UnlistComponent(c);
}

void Engine::UnlistComponent(Component* c) {
    for (int k = 0; k < 3; ++k) {
        if (c->listIndex_[k] < 0) continue;
        // The slot is nulled, not erased: RunList may be walking this list by index, and erasing
        // would shift the entries still to be called.
        lists_[k][static_cast<size_t>(c->listIndex_[k])] = nullptr;
        c->listIndex_[k] = -1;
        listsDirty_ = true;
    }
}

// Closes the gaps in place and keeps the call order. For A, null, C the entry C moves to slot 1,
// its listIndex_ becomes 1 and the size drops to 2. Entries move, so this must not run while
// RunList is walking a list.
void Engine::CompactLists() {
    if (!listsDirty_) return;
    for (int k = 0; k < 3; ++k) {
        auto& list = lists_[k];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->listIndex_[k] = static_cast<int>(w);
            ++w;
        }
        list.resize(w);
    }
    listsDirty_ = false;
}

void Engine::ComponentAdded(Component* c) {
    CallbackScope scope(*this);
    RegisterComponent(c);
    if (batchDepth_ > 0) {
        batchQueue_.push_back(c);
        return;
    }
    // On an inactive object Awake is put off until Activated first sees the component.
    if (!c->gameObject_->activeInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    // Everything is tested again because Awake itself may have disabled the component, deactivated
    // its object or destroyed it.
    if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->destroyPending_) Activated(c);
}

void Engine::EndBatch() {
    // Batches nest; only closing the outermost one awakens anything.
    if (--batchDepth_ > 0) return;
    CallbackScope scope(*this);
    // Every component of the batch awakens before any is enabled, in creation order.
    std::vector<Ref<Component>> batch;
    // The queue is taken over first, so a batch opened inside an Awake fills and closes a queue of
    // its own while this one is still being walked.
    batch.swap(batchQueue_);
    for (const Ref<Component>& r : batch) {
        Component* c = r.Get();
        if (!c || c->awoken_ || c->destroyPending_ || !c->gameObject_->activeInHierarchy()) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (const Ref<Component>& r : batch) {
        Component* c = r.Get();
        // enabledCalled_ may already be set, for instance when AwakeNow handled the component or
        // another Awake activated it; OnEnable must not run twice.
        if (!c || !c->awoken_ || c->destroyPending_ || c->enabledCalled_) continue;
        if (c->enabled_ && c->gameObject_->activeInHierarchy()) Activated(c);
    }
    batch.clear();
    if (batchQueue_.empty()) batchQueue_.swap(batch);  // keep the capacity
}

void Engine::AwakeNow(Component* c) {
    if (!c || c->awoken_ || c->destroyPending_ || !c->gameObject_->activeInHierarchy()) return;
    CallbackScope scope(*this);
    // Setting the flag before the call makes the batch's end skip this component's Awake, and
    // stops a nested activation from repeating it.
    c->awoken_ = true;
    c->Awake();
    if (c->isActiveAndEnabled() && !c->destroyPending_) Activated(c);
}

void Engine::Activated(Component* c) {
    if (batchDepth_ > 0 && !c->awoken_) return;  // the batch's end will handle it
    CallbackScope scope(*this);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // If Awake switched the component off, OnEnable is left for the next activation.
        if (!c->isActiveAndEnabled() || c->destroyPending_) return;
    }
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    c->OnEnable();
    // startQueued_ keeps a component that is switched off and on again before RunStarts from being
    // queued twice.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

void Engine::Deactivated(Component* c) {
    if (!c->enabledCalled_) return;
    CallbackScope scope(*this);
    c->enabledCalled_ = false;
    c->OnDisable();
}

// Repeats until the queue is empty, so whatever a Start creates and enables is started in the same
// call. The two vectors are swapped so that new entries never land in the one being walked.
void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        startScratch_.swap(startQueue_);
        for (const Ref<Component>& r : startScratch_) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared before the checks: a component that is disabled right now is dropped here
            // and can queue again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
        startScratch_.clear();
    }
}

void Engine::RunList(ListKind kind) {
    auto& list = lists_[kind];
    // New components append to the list; they have not started, so they wait for the next frame.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Tested at the moment of the call, so a component disabled or destroyed by an earlier one
        // in the same pass is skipped.
        if (!c || !c->started_ || c->destroyPending_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
        switch (kind) {
        case kUpdateList: c->Update(); break;
        case kFixedList: c->FixedUpdate(); break;
        case kLateList: c->LateUpdate(); break;
        }
    }
}

// ---- destruction ----

void Engine::ScheduleDestroy(Object* object, float delay) {
    // A delayed object is not marked yet: it keeps running and can still be found until its time
    // is up.
    if (delay > 0.f) {
        timedDestroys_.push_back(Timed{object, delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The mark makes repeated destroys harmless, since an object enters the queue only once.
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
        ++c->gameObject_->componentsVersion_;
    }
    destroyQueue_.push_back(object);
    // Outside frames, batches and callbacks the object is freed before this returns, so the
    // caller's pointer is no longer valid.
    if (!inFrame_ && batchDepth_ == 0 && callbackDepth_ == 0) FlushDestroyed();
}

void Engine::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        destroyScratch_.swap(destroyQueue_);
        for (const Ref<Object>& r : destroyScratch_) {
            Object* o = r.Get();
            // The reference is empty when the object already went with a parent destroyed earlier
            // in the same round.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
        destroyScratch_.clear();
    }
    CompactLists();
    if (scenes_.active_) scenes_.active_->Compact();
    scenes_.persistent_->Compact();
}

void Engine::DestroyImmediate(GameObject* object) {
    if (object) DestroyObjectNow(object);
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->destroying_) return;  // goes with its object
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    auto& comps = go->components_;
    // The position is searched only after the callbacks, which may have added or removed
    // components of this object.
    for (size_t i = 0; i < comps.size(); ++i) {
        if (comps[i].get() != c) continue;
        // Ownership is taken out of the vector first, so the destructor runs when the object no
        // longer lists the component.
        std::unique_ptr<Component> owned = std::move(comps[i]);
        comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(i));
        ++go->componentsVersion_;
        UnregisterComponent(c);
        owned.reset();
        break;
    }
}

void Engine::DestroyObjectNow(GameObject* go) {
    if (go->destroying_) return;
    // The whole subtree, parents before children (in reused storage; a destroy started from an
    // OnDestroy callback gets storage of its own).
    std::vector<GameObject*> subtree;
    subtree.swap(subtreeScratch_);
    subtree.clear();
    subtree.push_back(go);
    // The vector grows while it is walked, level by level: A with children B and C, and D under B,
    // gives A, B, C, D. Walked backwards for freeing, that is D, C, B, A.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_->children_) subtree.push_back(child->gameObject());
    for (GameObject* member : subtree) {
        // The whole subtree is marked before the first callback, so a Destroy on any member from
        // inside one does nothing.
        member->destroying_ = true;
        member->destroyPending_ = true;
    }
    for (GameObject* member : subtree)
        for (size_t i = 0; i < member->components_.size(); ++i) {
            // All OnDisable calls of the subtree finish before the first OnDestroy. Components are
            // reached by index because a callback may add more to the same object.
            Component* c = member->components_[i].get();
            if (!c->enabledCalled_) continue;
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    for (GameObject* member : subtree)
        for (size_t i = 0; i < member->components_.size(); ++i) {
            Component* c = member->components_[i].get();
            if (c->awoken_ && c != member->transform_) c->OnDestroy();
        }
    // Only the top object has a parent that lives on, so only it has to be taken out of a child
    // list.
    if (Transform* parent = go->transform_->parent_) {
        auto& sib = parent->children_;
        sib.erase(std::find(sib.begin(), sib.end(), go->transform_));
        go->transform_->parent_ = nullptr;
    }
    // Children first, so no parent pointer ever points at freed memory.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* member = *it;
        for (auto& c : member->components_)
            if (c.get() != member->transform_) UnregisterComponent(c.get());
        // Remove hands ownership back, and the reset frees the object with its components, which
        // were unregistered just before.
        std::unique_ptr<GameObject> owned = member->scene_->Remove(member);
        owned.reset();
    }
    subtree.clear();
    if (subtree.capacity() > subtreeScratch_.capacity()) subtreeScratch_.swap(subtree);
}

void Engine::UnloadScene(Scene& scene) {
    for (const auto& e : systems_) e.system->OnSceneUnloading(scene);
    reserve_->Forget(scene);
    std::vector<GameObject*> roots;
    scene.GetRootGameObjects(roots);
    for (GameObject* root : roots) DestroyObjectNow(root);
    // Objects created by OnDestroy callbacks of the dying scene die with it, and so do those
    // still waiting in the reserve.
    while (scene.objectCount() > 0 || scene.AnyParked()) {
        scene.GetRootGameObjects(roots);
        if (GameObject* parked = scene.AnyParked()) {
            while (parked->transform()->parent()) parked = parked->transform()->parent()->gameObject();
            if (parked->parked_) roots.push_back(parked);  // otherwise it is among the roots already
        }
        // With no root left to destroy another round would change nothing, so the loop ends here
        // instead of spinning.
        if (roots.empty()) break;
        for (GameObject* root : roots) DestroyObjectNow(root);
    }
    scene.Compact();
    scene.loaded_ = false;
    CompactLists();
}

void Engine::SceneBuilt(Scene& scene) {
    reserve_->Plan(scene);
    // Head room over what the load made, for what the level spawns while it is played.
    constexpr size_t kHeadRoom = 512;
    scene.objects_.reserve(scene.objects_.size() + kHeadRoom);
    for (auto& list : lists_) list.reserve(list.size() + kHeadRoom);
    for (const auto& e : systems_) e.system->OnSceneLoaded(scene);
}

// ---- the frame ----

namespace {
// A hold of three 1/60 s frames can end a hair above zero after three subtractions; without the
// tolerance a fourth frame would be held.
constexpr float kHoldTolerance = 1e-4f;  // seconds: rounding left of a hold counts as over
}  // namespace

void Engine::Frame(double realDeltaSeconds) {
    inFrame_ = true;
    scenes_.inFrame_ = true;

    const float maxDelta = Time::maximumDeltaTime();
    // After a long stall the game slows down instead of catching up: with a maximum of 0.1 s, a
    // 0.5 s gap counts as 0.1. Negative input counts as 0.
    const float unscaled = static_cast<float>(std::clamp(realDeltaSeconds, 0.0, static_cast<double>(maxDelta)));
    Time::unscaledDeltaTime_ = unscaled;
    Time::deltaTime_ = unscaled * Time::timeScale_;
    // A hold covers whole frames: the frame it runs out in is still held.
    if (Time::holdSeconds_ > kHoldTolerance) {
        // Holds run down in unscaled time, so timeScale_ does not stretch them. At 1/60 s frames a
        // hold of 0.03 goes to about 0.013, then below zero: two frames are held and the third
        // runs.
        Time::holdSeconds_ -= unscaled;
        Time::deltaTime_ = 0;
    } else {
        Time::holdSeconds_ = 0;
    }
    Time::unscaledTime_ += unscaled;
    Time::time_ += Time::deltaTime_;

    for (const auto& e : systems_) e.system->OnFrameBegin();
    RunStarts();

    // Fixed steps due this frame.
    fixedAccumulator_ += Time::deltaTime_;
    // Leftover time carries over to later frames. With a step of 0.02 and frames of 1/60 s, the
    // first frame makes no step and the next five make one each: five steps in six frames.
    const double step = Time::fixedDeltaTime_;
    // A tiny tolerance keeps 1/60 s frames from drifting a step late through rounding.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::inFixedStep_ = true;
        Time::fixedTime_ += step;
        const float saved = Time::deltaTime_;
        // FixedUpdate and OnFixedStep read the step length as deltaTime_; the frame's own value is
        // put back before Update needs it.
        Time::deltaTime_ = Time::fixedDeltaTime_;
        RunList(kFixedList);
        for (const auto& e : systems_) e.system->OnFixedStep(Time::fixedDeltaTime_);
        // Recorded after the systems' fixed step, so that movement they make in it is included.
        TransformInterpolator::RecordFixedStep();
        Time::deltaTime_ = saved;
        Time::inFixedStep_ = false;
        FlushDestroyed();
        // What this step created is started now, in time for the next fixed step and for Update.
        RunStarts();
    }

    // The share of a step still unspent: 0.0133 left of 0.02 gives about 0.67.
    TransformInterpolator::SetAlpha(static_cast<float>(std::clamp(fixedAccumulator_ / step, 0.0, 1.0)));

    // No RunStarts follows before the late pass, so a component created in Update gets no
    // LateUpdate until it has started in the next frame.
    RunList(kUpdateList);
    FlushDestroyed();

    for (const auto& e : systems_) e.system->OnAfterUpdate(Time::deltaTime_, Time::unscaledDeltaTime_);
    if (!timedDestroys_.empty()) {
        // Scaled time, so holds and a zero timeScale_ stop these timers. A delay of 0.03 set
        // during Update already loses this frame's 1/60 s and runs out in the next one.
        for (Timed& t : timedDestroys_) t.remaining -= Time::deltaTime_;
        for (size_t i = 0; i < timedDestroys_.size();) {
            if (timedDestroys_[i].remaining > 0.f) {
                ++i;
                continue;
            }
            Object* o = timedDestroys_[i].target.Get();
            const bool recycle = timedDestroys_[i].recycle;
            // Erased before acting on it, and i stays put, because the next entry has moved into
            // this slot.
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            if (!o) continue;
            if (auto* go = recycle ? dynamic_cast<GameObject*>(o) : nullptr)
                reserve_->Recycle(go);
            else
                ScheduleDestroy(o, 0.f);
        }
    }
    FlushDestroyed();

    RunList(kLateList);
    for (const auto& e : systems_) e.system->OnLateUpdate();
    FlushDestroyed();

    scenes_.inFrame_ = false;
    // The engine's own inFrame_ stays set here, so destroys made during a scene change are queued
    // for the flush below. Those made in OnFrameEnd wait for a later flush.
    scenes_.Advance();
    FlushDestroyed();
    for (const auto& e : systems_) e.system->OnFrameEnd();

    ++Time::frameCount_;
    inFrame_ = false;
}
