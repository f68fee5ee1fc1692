#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SceneManager.hpp"

class Component;
class GameObject;
class PrefabReserve;

// The running engine: the frame loop, the object lifecycle, scenes and plugged-in systems.
// Exactly one exists at a time; Engine::Current() reaches it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    SceneManager& scenes() { return scenes_; }

    // Systems are owned by the engine and called in priority order (lower first).
    template <class S, class... Args> S& AddSystem(int priority, Args&&... args) {
        auto owned = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *owned;
        InsertSystem(std::move(owned), priority);
        return ref;
    }
    template <class S> S* GetSystem() const {
        for (const auto& e : systems_)
            if (auto* s = dynamic_cast<S*>(e.system.get())) return s;
        return nullptr;
    }

    // Runs one frame of `realDeltaSeconds` of wall time (headless: exactly 1/60).
    void Frame(double realDeltaSeconds);
    bool inFrame() const { return inFrame_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Stops the run because something a scene needs could not be loaded (a broken map or asset);
    // the one line saying what has been logged already.
    void FailLoad() {
        loadFailed_ = true;
        quitRequested_ = true;
    }
    bool loadFailed() const { return loadFailed_; }

    // Construction batches: components added inside one awaken together when it closes, so that
    // a scene or a template is complete before any Awake runs.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    // Runs a component's Awake (and OnEnable) now even inside a batch: services made on demand
    // must be usable by the very code that asked for them.
    void AwakeNow(Component* component);

    // Deferred destruction.
    void ScheduleDestroy(Object* object, float delay);
    void FlushDestroyed();
    void DestroyImmediate(GameObject* object);

    size_t liveComponentCount() const { return liveComponents_; }

    // Instances of templates made ahead of need (see PrefabReserve).
    PrefabReserve& reserve() { return *reserve_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class PrefabReserve;

    struct SystemEntry {
        int priority;
        std::unique_ptr<EngineSystem> system;
    };
    struct Timed {
        Ref<Object> target;
        float remaining;
        bool recycle = false;  // back to the reserve instead of destroyed
    };
    enum ListKind { kUpdateList = 0, kFixedList = 1, kLateList = 2 };

    // Lifecycle callbacks in progress. Outside a frame a Destroy waits until the outermost one
    // returns, so no callback ever runs on a freed object.
    struct CallbackScope {
        explicit CallbackScope(Engine& engine) : e(engine) { ++e.callbackDepth_; }
        ~CallbackScope();
        Engine& e;
    };
    void InsertSystem(std::unique_ptr<EngineSystem> system, int priority);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void ComponentAdded(Component* c);  // after it is attached to its object
    void Activated(Component* c);       // the component became active and enabled
    void Deactivated(Component* c);     // it stopped being active and enabled
    void RunStarts();
    void RunList(ListKind kind);
    void CompactLists();
    // In or out of the per-frame lists (a waiting reserved instance is out).
    void ListComponent(Component* c);
    void UnlistComponent(Component* c);
    void DestroyComponentNow(Component* c);
    void DestroyObjectNow(GameObject* go);
    void UnloadScene(Scene& scene);
    void SceneBuilt(Scene& scene);

    static inline Engine* current_ = nullptr;

    SceneManager scenes_;
    std::vector<SystemEntry> systems_;
    std::vector<Component*> lists_[3];
    bool listsDirty_ = false;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startScratch_;
    std::vector<Ref<Component>> batchQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> destroyScratch_;
    std::vector<GameObject*> subtreeScratch_;
    std::vector<Timed> timedDestroys_;
    int batchDepth_ = 0;
    int callbackDepth_ = 0;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool loadFailed_ = false;
    size_t liveComponents_ = 0;
    std::unique_ptr<PrefabReserve> reserve_;
};
