#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Physics2D.hpp"

class b2World;
class b2Body;
class Collider2D;
class Rigidbody2D;

// The Box2D-backed world of the running engine (one at a time, reached by Current()). Each fixed
// step it syncs moved bodies, steps Box2D, writes simulated bodies back to their transforms, runs
// its own trigger overlap pass (so every pair of body kinds gets enter/stay/exit) and then
// reports the collisions of dynamic bodies.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld* Current() { return current_; }

    void OnFixedStep(float dt) override;
    void OnSceneUnloading(Scene& scene) override;

    b2World& box2d() { return *world_; }
    void SyncTransforms();
    // Syncs one body (and its colliders) with its transform.
    void SyncBody(Rigidbody2D* rb);
    size_t colliderCount() const { return colliders_.size(); }
    size_t triggerPairCount() const { return pairs_.size(); }

    // Queries (see Physics2D).
    int Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, bool triggers, RaycastHit2D* out,
                int capacity, std::vector<RaycastHit2D>* all);
    int BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, uint32_t mask, bool triggers,
                RaycastHit2D* out, int capacity, std::vector<RaycastHit2D>* all);
    int Overlap(const ConvexShape2D& shape, uint32_t mask, bool triggers, Ref<Collider2D>* out, int capacity,
                Collider2D** first);

    void IgnorePair(const Collider2D* a, const Collider2D* b, bool ignore);
    bool PairIgnored(const Collider2D* a, const Collider2D* b) const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;
    struct PairKey {
        uint64_t a, b;  // serials, a < b
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct TriggerPair {
        PairKey key;
        Ref<Collider2D> a, b;
        bool seen = false;
    };
    struct TriggerCall {
        int kind;  // 0 enter, 1 stay, 2 exit
        Ref<Collider2D> a, b;
    };
    struct ContactEvent {
        int kind;  // 0 enter, 1 stay, 2 exit
        Ref<Collider2D> a, b;
        Vec2 normal;  // from a to b
        int count = 0;
        Vec2 points[2];
        float separations[2] = {0, 0};
    };

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void RegisterBody(Rigidbody2D* rb);
    void UnregisterBody(Rigidbody2D* rb);
    // Whether a collider stays enabled and active (not going away with a deactivating object).
    static bool StaysActive(const Collider2D* c);
    void BuildFixtures(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void RefreshWorldShapes(Collider2D* c);
    bool SyncCollider(Collider2D* c, bool force);
    void SyncPending();
    void WriteBack();
    void MarkChanged(Collider2D* c);
    void TriggerPass();
    void DispatchContacts();
    template <class Fn> void ForCandidates(Vec2 lo, Vec2 hi, Fn&& fn);

    static inline PhysicsWorld* current_ = nullptr;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Collider2D*> colliders_;  // registered, in serial order
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> pending_;    // static colliders registered since the last sync
    std::vector<Collider2D*> followers_;  // triggers on children of bodies, synced every time
    std::vector<TriggerPair> pairs_;      // sorted by key
    std::vector<TriggerPair> newPairs_;
    std::vector<TriggerPair> found_;
    std::vector<TriggerPair> merged_;
    std::vector<Collider2D*> changed_;    // colliders to test again at the next trigger pass
    uint32_t matrixSeen_ = 0;
    std::vector<PairKey> ignoredPairs_;   // sorted
    std::vector<TriggerCall> triggerCalls_;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> dispatch_;
    std::vector<RaycastHit2D> scratchHits_;
    std::vector<Collider2D*> scratchAttached_;
    std::vector<Collider2D*> scratchRegister_;
    std::vector<const void*> candidates_;  // fixture pieces
    uint64_t nextSerial_ = 1;
    bool unloading_ = false;
};
