/*
 * Keeps a Box2D world in line with the engine's transforms and turns its results into component
 * callbacks. A fixed step pushes moved transforms into Box2D, simulates, writes body poses back,
 * and only then reports trigger touches and recorded contacts, so handlers run outside the solver
 * and see the new positions. Casts, overlaps and the trigger pass take rough candidates from
 * Box2D's broad phase and test them exactly against the world-space shapes cached on each
 * collider. That cache therefore has to be refreshed whenever the body that carries a collider
 * moves.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
// Box2D solver iterations per step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The fixture's user data points at the owning collider's piece record.
const Collider2D::Piece& ViewOf(const b2Fixture* f) {
    // The pointer leads into the collider's pieces_ array, so that array may only be replaced
    // while none of the collider's fixtures exist. The cast only gives access to the user data;
    // nothing is written through it.
    return *reinterpret_cast<const Collider2D::Piece*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Shared filter of the casts and overlaps. Bit n of the mask admits layer n: mask 0x9 lets layers
// 0 and 3 through. The range check comes before the shift because shifting a 32-bit value by 32 or
// more is undefined.
bool Accepts(const Collider2D* c, uint32_t mask, bool triggers) {
    if (!c || !c->registered()) return false;
    if (c->isTrigger() && !triggers) return false;
    const int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer));
}

// Tells the components on self's object about other; kind is 0 for enter, 1 for stay and 2 for
// exit, the same numbering the recorded contact events use.
void SendTrigger(Collider2D* self, Collider2D* other, int kind) {
    GameObject* go = self->gameObject();
    const auto& comps = go->components();
    // An index with the size read afresh on each turn, because a callback may add components and
    // an iterator could then dangle.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Checked per component right before its call, since an earlier callback in this loop may
        // have disabled it or marked it for destruction.
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        if (kind == 0) c->OnTriggerEnter2D(other);
        else if (kind == 1) c->OnTriggerStay2D(other);
        else c->OnTriggerExit2D(other);
    }
}

// Counterpart of SendTrigger for solid contacts. The receiving object is taken from the collision
// itself, and nothing is sent when its collider no longer exists.
void SendCollision(const Collision2D& col, int kind) {
    Collider2D* self = col.collider();
    if (!self) return;
    GameObject* go = self->gameObject();
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        if (kind == 0) c->OnCollisionEnter2D(col);
        else if (kind == 1) c->OnCollisionStay2D(col);
        else c->OnCollisionExit2D(col);
    }
}
}  // namespace

// Contact filtering (layers, ignored pairs, triggers left to our own pass), one-way platforms and
// the recording of contact events for dispatch after the step.
class PhysicsWorld::Listener final : public b2ContactFilter, public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : world(w) {}
    PhysicsWorld& world;

    // Box2D asks this before it creates a contact and again after a Refilter. Sensors are refused
    // outright, so triggers produce no Box2D contacts and are left to TriggerPass.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (fa->IsSensor() || fb->IsSensor()) return false;
        const Collider2D::Piece &a = ViewOf(fa), &b = ViewOf(fb);
        return Physics2D::ShouldInteract(a.owner, b.owner);
    }
    // Box2D calls this in the middle of its step, when bodies and fixtures must not be created or
    // destroyed. The event is therefore only stored here, and components hear of it in
    // DispatchContacts.
    void BeginContact(b2Contact* c) override { Record(c, 0); }
    // Also reached outside a step: destroying a fixture that is still touching ends its contact at
    // once.
    void EndContact(b2Contact* c) override { Record(c, 2); }
    // Runs before the solver handles a touching contact. Each side is tried as the platform, since
    // Box2D decides which fixture is A.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const Collider2D::Piece &a = ViewOf(contact->GetFixtureA()), &b = ViewOf(contact->GetFixtureB());
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const Vec2 n{wm.normal.x, wm.normal.y};  // from A to B
        for (int side = 0; side < 2; ++side) {
            Collider2D* platform = side == 0 ? a.owner : b.owner;
            PlatformEffector2D* eff = platform->effector();
            if (!eff || !eff->useOneWay) continue;
            const Vec2 out = side == 0 ? n : -n;  // from the platform towards the other body
            // Half the arc either side of the platform's up direction is solid. With an arc of 120
            // the limit is cos 60 = 0.5: a body on top gives a dot product of 1 and is held, one
            // at the side gives 0 and passes through.
            const float limit = std::cos(eff->surfaceArc * 0.5f * Mathf::Deg2Rad);
            // Disabling lasts for the current step only, as Box2D enables the contact again at its
            // next update, so the test is repeated each time. The small margin keeps normals lying
            // right on the edge of the arc solid.
            if (Vec2::Dot(out, eff->up()) < limit - 1e-4f) contact->SetEnabled(false);
        }
    }
    // Stores the owning colliders rather than the contact, which Box2D may free before the event
    // is dispatched.
    void Record(b2Contact* c, int kind) {
        ContactEvent e;
        e.kind = kind;
        e.a = ViewOf(c->GetFixtureA()).owner;
        e.b = ViewOf(c->GetFixtureB()).owner;
        Fill(c, e);
        world.events_.push_back(e);
    }
    // Copies what the callbacks need out of Box2D's contact. The normal runs from A to B, and a
    // Box2D manifold holds at most two points.
    static void Fill(b2Contact* c, ContactEvent& e) {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        e.normal = {wm.normal.x, wm.normal.y};
        e.count = c->GetManifold()->pointCount;
        for (int i = 0; i < e.count && i < 2; ++i) {
            e.points[i] = {wm.points[i].x, wm.points[i].y};
            e.separations[i] = wm.separations[i];
        }
    }
};

// The newest world becomes the current one. One listener object serves as both contact filter and
// contact listener, and this world owns it because Box2D keeps just the raw pointer.
PhysicsWorld::PhysicsWorld() {
    if (current_) Log::Warning("a second physics world replaces the first");
    current_ = this;
    const Vec2 g = Physics2D::gravity();
    world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
    listener_ = std::make_unique<Listener>(*this);
    world_->SetContactFilter(listener_.get());
    world_->SetContactListener(listener_.get());
    world_->SetAllowSleeping(true);
    events_.reserve(64);
    dispatch_.reserve(64);
    scratchHits_.reserve(16);
    candidates_.reserve(64);
    // Trigger bookkeeping sized for a busy level, so that its first crowded moment allocates nothing.
    constexpr size_t kTriggerPairs = 256;
    pairs_.reserve(kTriggerPairs);
    newPairs_.reserve(kTriggerPairs);
    found_.reserve(kTriggerPairs);
    merged_.reserve(kTriggerPairs);
    triggerCalls_.reserve(kTriggerPairs);
    changed_.reserve(kTriggerPairs);
    followers_.reserve(64);
    scratchAttached_.reserve(64);
}

// Clearing registered_ and body_ makes a later Unregister or UnregisterBody return early instead
// of reaching into a freed Box2D world.
PhysicsWorld::~PhysicsWorld() {
    // Colliders outliving the world (should not happen: scenes unload first) forget their fixtures.
    for (Collider2D* c : colliders_) {
        c->registered_ = false;
        c->ownBody_ = nullptr;
        for (int i = 0; i < c->pieceCount_; ++i) c->pieces_[size_t(i)].fixture = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
    // Detached first, so that the world cannot call the listener while it is torn down.
    world_->SetContactListener(nullptr);
    world_.reset();
    // A second world may have taken over in the meantime; its entry must stay.
    if (current_ == this) current_ = nullptr;
}

// ---- registration ----

void PhysicsWorld::Register(Collider2D* c) {
    // Registering twice is harmless. Serials count upwards and are not handed out again by this
    // world, which lets them order query results and identify pairs.
    if (c->registered_) return;
    c->serial_ = nextSerial_++;
    c->registered_ = true;
    colliders_.push_back(c);
    BuildFixtures(c);
    // A collider without a body is not looked at by the regular sync. Being pending gives it one
    // more check at the next query or step, so a position set just after registering still counts.
    if (!c->body_) pending_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c->registered_) return;
    // This has to come before the erasures below: DestroyFixtures puts the collider on changed_,
    // and a pointer left there would dangle once the collider is gone.
    DestroyFixtures(c);
    c->registered_ = false;
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), c));
    pending_.erase(std::remove(pending_.begin(), pending_.end(), c), pending_.end());
    changed_.erase(std::remove(changed_.begin(), changed_.end(), c), changed_.end());
    c->changed_ = false;
    const uint64_t s = c->serial_;
    // Drops the ignored pairs that name this serial. Removing keeps the remaining keys in order,
    // which the binary search in PairIgnored depends on.
    ignoredPairs_.erase(std::remove_if(ignoredPairs_.begin(), ignoredPairs_.end(),
                                       [s](const PairKey& k) { return k.a == s || k.b == s; }),
                        ignoredPairs_.end());
}

// Creates the Box2D body from the transform's pose and the velocities stored on the component.
// Engine angles are in degrees and Box2D's in radians, so both angle and spin are converted.
void PhysicsWorld::RegisterBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    Transform* t = rb->transform();
    const Vec3 p = t->position();
    b2BodyDef def;
    def.type = rb->type_ == RigidbodyType2D::Dynamic ? b2_dynamicBody
               : rb->type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = t->rotation() * Mathf::Deg2Rad;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation_;
    def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
    def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
    rb->body_ = world_->CreateBody(&def);
    // The pose just handed over is remembered, so SyncBody does not take it for a move by game
    // code.
    rb->syncedPos_ = {p.x, p.y};
    rb->syncedRot_ = t->rotation();
    bodies_.push_back(rb);
    // Colliders already in the world move onto the body.
    std::vector<Collider2D*>& attached = scratchRegister_;
    attached.clear();
    rb->gameObject()->GetComponentsInChildren(attached);
    for (Collider2D* c : attached) {
        if (!c->registered_) continue;
        // BuildFixtures looks for the owning body itself and ignores one whose body_ is null, so
        // body_ must be set before this loop.
        DestroyFixtures(c);
        BuildFixtures(c);
    }
}

// Saves the velocities on the component, where RegisterBody picks them up if the body returns,
// then frees the colliders, destroys the body and rebuilds the colliders that remain active.
void PhysicsWorld::UnregisterBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    const b2Vec2 v = rb->body_->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * Mathf::Rad2Deg;
    std::vector<Collider2D*>& attached = scratchAttached_;  // reused: pooled objects come and go
    // A copy is needed because DestroyFixtures removes each collider from rb->attached_ and
    // followers_ while the loop below is running.
    attached = rb->attached_;
    for (Collider2D* c : followers_)
        if (c->body_.Get() == rb) attached.push_back(c);
    for (Collider2D* c : attached) DestroyFixtures(c);
    world_->DestroyBody(rb->body_);
    // Cleared before the rebuild below, so that BuildFixtures no longer picks this body.
    rb->body_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), rb));
    // Colliders that stay enabled become static (unless their object is going away, or going
    // inactive with the body: their own OnDisable follows).
    for (Collider2D* c : attached)
        if (!c->destroyPending() && !c->gameObject()->destroyPending() && StaysActive(c)) BuildFixtures(c);
}

bool PhysicsWorld::StaysActive(const Collider2D* c) {
    if (!c->enabled()) return false;
    // While an object deactivates, it is marked inactive before its components hear of it, and
    // its children only after.
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf() || !t->gameObject()->activeInHierarchy()) return false;
    return true;
}

// Creates a collider's Box2D fixtures and its cached shapes. The collider must have no fixtures at
// this point: callers run DestroyFixtures first, or it would be listed twice on its body.
void PhysicsWorld::BuildFixtures(Collider2D* c) {
    Rigidbody2D* rb = c->gameObject()->GetComponentInParent<Rigidbody2D>();
    // A Rigidbody2D that has no Box2D body yet, or has just given it up, counts as absent. The
    // collider is static until RegisterBody rebuilds it.
    if (rb && !rb->body_) rb = nullptr;
    Transform* t = c->transform();
    const Transform::Affine m = t->WorldMatrix();
    // A trigger on a child of a body (a hit box riding a bone) moves on its own under it: it
    // gets a kinematic body of its own that follows its transform; solid colliders are parts of
    // the body they belong to.
    const bool follower = rb && rb->gameObject() != c->gameObject() && c->isTrigger_;
    // Three cases follow. A part of a body has body_ set and no ownBody_; a follower has both; a
    // static collider has only ownBody_. DestroyFixtures and SyncCollider tell them apart by these
    // fields.
    b2Body* body;
    if (rb && !follower) {
        body = rb->body_;
        c->body_ = rb;
        c->follower_ = false;
        rb->attached_.push_back(c);
    } else {
        c->body_ = rb;
        c->follower_ = follower;
        b2BodyDef def;
        def.type = follower ? b2_kinematicBody : b2_staticBody;
        def.position.Set(m.tx, m.ty);
        def.angle = t->rotation() * Mathf::Deg2Rad;
        body = c->ownBody_ = world_->CreateBody(&def);
        if (follower) followers_.push_back(c);
    }
    // A Box2D transform holds rotation and position but no scale, so the collider's scale has to
    // go into the vertices themselves.
    const b2Transform xf = body->GetTransform();
    Transform::Affine bodyToWorld;
    bodyToWorld.a = xf.q.c;
    bodyToWorld.b = -xf.q.s;
    bodyToWorld.c = xf.q.s;
    bodyToWorld.d = xf.q.c;
    bodyToWorld.tx = xf.p.x;
    bodyToWorld.ty = xf.p.y;
    const Transform::Affine frame = bodyToWorld.Inverse();  // world -> body
    c->syncedPos_ = {m.tx, m.ty};
    c->syncedRot_ = t->rotation();
    c->syncedScale_ = t->lossyScale();

    c->local_.clear();
    c->BuildLocalShapes(c->local_);
    // Takes collider-local points through world space into the body's frame. With the body at (10,
    // 0) and an unrotated, unscaled collider at (12, 1), the vertex (0.5, 0.5) lies at (12.5, 1.5)
    // in the world and becomes (2.5, 1.5) on the body.
    const Transform::Affine toBody = frame * m;
    for (ConvexShape2D& s : c->local_) {
        // The offset is added before the transform, so it turns and scales with the object.
        for (int i = 0; i < s.count; ++i) s.vertices[size_t(i)] = toBody.Apply(s.vertices[size_t(i)] + c->offset_);
        s.Finish();
    }
    c->pieceCount_ = static_cast<int>(c->local_.size());
    // Storage only grows and is otherwise reused. Replacing it is possible here because no fixture
    // points into the old array any more.
    if (c->pieceCount_ > c->pieceCapacity_) {
        c->pieces_ = std::make_unique<Collider2D::Piece[]>(c->local_.size());
        c->pieceCapacity_ = c->pieceCount_;
    }
    for (int i = 0; i < c->pieceCount_; ++i) {
        const ConvexShape2D& s = c->local_[size_t(i)];
        Collider2D::Piece& piece = c->pieces_[size_t(i)];
        piece.owner = c;
        // The index is shared by pieces_, local_ and world_, which lets a query go from a Box2D
        // fixture straight to its exact world shape.
        piece.index = i;
        b2PolygonShape shape;
        b2Vec2 verts[b2_maxPolygonVertices];
        int n = 0;
        for (int k = 0; k < s.count && n < b2_maxPolygonVertices; ++k) {
            const b2Vec2 v(s.vertices[size_t(k)].x, s.vertices[size_t(k)].y);
            bool unique = true;
            // Merges vertices that nearly coincide. At Box2D's default slop of 0.005 the limit is
            // a distance of about 0.0035. Set needs at least three distinct points, so they are
            // counted here before it is called.
            for (int j = 0; j < n; ++j)
                if (b2DistanceSquared(v, verts[j]) < 0.5f * b2_linearSlop * b2_linearSlop) unique = false;
            if (unique) verts[n++] = v;
        }
        float area2 = 0;
        // Sums to twice the signed area, positive for counter-clockwise order: a unit square gives
        // 4 times 0.5 = 2.
        for (int k = 0; k < n; ++k) area2 += b2Cross(verts[k], verts[(k + 1) % n]);
        if (n >= 3 && area2 > 1e-6f) {
            shape.Set(verts, n);
        } else {  // too thin for Box2D's solver; our own queries still use the exact piece
            const Vec2 ext = (s.max - s.min) * 0.5f;
            const Vec2 mid = (s.max + s.min) * 0.5f;
            // Half extents are kept at 0.005 or more. A flat piece 2 wide and 0 high becomes a box
            // 2 by 0.01 around the same middle.
            shape.SetAsBox(std::max(ext.x, 0.005f), std::max(ext.y, 0.005f), b2Vec2(mid.x, mid.y), 0);
        }
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = c->density;
        fd.friction = 0.4f;
        // A sensor still has its place in the broad phase, which is how queries and TriggerPass
        // find triggers.
        fd.isSensor = c->isTrigger_;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&piece);
        piece.fixture = body->CreateFixture(&fd);
    }
    if (rb && !follower && body->GetType() != b2_staticBody) body->ResetMassData();
    RefreshWorldShapes(c);
}

// Undoes BuildFixtures and leaves the collider without body, shapes or fixtures. Touching contacts
// end during these calls and the listener reads the owner from the piece, so the pieces must still
// be intact.
void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    MarkChanged(c);
    for (int i = 0; i < c->pieceCount_; ++i) {
        Collider2D::Piece& p = c->pieces_[size_t(i)];
        // Fixtures on a shared body are removed one by one; a collider with its own body loses
        // them together with that body below.
        if (p.fixture && !c->ownBody_) p.fixture->GetBody()->DestroyFixture(p.fixture);
        p.fixture = nullptr;
    }
    if (c->ownBody_) world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
    if (c->follower_) {
        followers_.erase(std::remove(followers_.begin(), followers_.end(), c), followers_.end());
        c->follower_ = false;
    } else if (Rigidbody2D* rb = c->body_.Get()) {
        auto& list = rb->attached_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
    }
    c->pieceCount_ = 0;  // the pieces' storage stays for the next build
    c->local_.clear();
    c->world_.clear();
    // Cleared last, because the lookup of the attached list above still needs it.
    c->body_ = nullptr;
}

// Rebuilds the cached world shapes from the body-local ones and the body's current pose, and marks
// the collider for the next TriggerPass. Call it after each move of the body.
void PhysicsWorld::RefreshWorldShapes(Collider2D* c) {
    MarkChanged(c);
    const b2Body* body = c->ownBody_ ? c->ownBody_ : (c->body_ ? c->body_->body_ : nullptr);
    if (!body) return;
    const b2Transform xf = body->GetTransform();
    c->world_.resize(c->local_.size());
    for (size_t i = 0; i < c->local_.size(); ++i) {
        const ConvexShape2D& l = c->local_[i];
        ConvexShape2D& w = c->world_[i];
        w.count = l.count;
        for (int k = 0; k < l.count; ++k) {
            const b2Vec2 v = b2Mul(xf, b2Vec2(l.vertices[size_t(k)].x, l.vertices[size_t(k)].y));
            w.vertices[size_t(k)] = {v.x, v.y};
            // Normals are only rotated, not shifted: at 90 degrees (1, 0) becomes (0, 1). They
            // keep unit length because the scale is already in the local shapes.
            const b2Vec2 n = b2Mul(xf.q, b2Vec2(l.normals[size_t(k)].x, l.normals[size_t(k)].y));
            w.normals[size_t(k)] = {n.x, n.y};
        }
        w.min = w.max = w.vertices[0];
        for (int k = 1; k < w.count; ++k) {
            const Vec2 v = w.vertices[size_t(k)];
            w.min = {std::min(w.min.x, v.x), std::min(w.min.y, v.y)};
            w.max = {std::max(w.max.x, v.x), std::max(w.max.y, v.y)};
        }
    }
}

// ---- syncing ----

bool PhysicsWorld::SyncCollider(Collider2D* c, bool force) {
    // Brings a collider up to date with its transform and returns true when it was moved or
    // rebuilt. Comparisons are exact, so the smallest change counts.
    if (!c->registered_) return false;
    Transform* t = c->transform();
    const Transform::Affine m = t->WorldMatrix();
    const Vec2 pos{m.tx, m.ty};
    const float rot = t->rotation();
    const Vec2 scale = t->lossyScale();
    if (!force && pos == c->syncedPos_ && rot == c->syncedRot_ && scale == c->syncedScale_) return false;
    if (c->body_ && !c->follower_) {
        // The body carries it; only a new scale, or (asked for) a child moved on the body, needs
        // new shapes.
        const bool child = c->body_->gameObject() != c->gameObject();
        if (scale == c->syncedScale_ && !(force && child)) return false;
        DestroyFixtures(c);
        BuildFixtures(c);
        return true;
    }
    // Scale is baked into the vertices, so a new one needs new fixtures; a mere move or turn is
    // handled below by moving the collider's own body.
    if (scale != c->syncedScale_) {
        DestroyFixtures(c);
        BuildFixtures(c);
        return true;
    }
    c->ownBody_->SetTransform(b2Vec2(pos.x, pos.y), rot * Mathf::Deg2Rad);
    c->syncedPos_ = pos;
    c->syncedRot_ = rot;
    RefreshWorldShapes(c);
    return true;
}

// Queries call this as well as the step, so a freshly placed static collider is found where it now
// stands.
void PhysicsWorld::SyncPending() {
    if (pending_.empty()) return;
    for (Collider2D* c : pending_) SyncCollider(c, false);
    pending_.clear();
}

// Lets the transform win when it differs from the last synced pose, which means something other
// than WriteBack has moved it. The body is woken so that it reacts to its new surroundings.
void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    Transform* t = rb->transform();
    const Vec3 p = t->position();
    const float rot = t->rotation();
    if (Vec2{p.x, p.y} == rb->syncedPos_ && rot == rb->syncedRot_) return;
    rb->body_->SetTransform(b2Vec2(p.x, p.y), rot * Mathf::Deg2Rad);
    rb->body_->SetAwake(true);
    rb->syncedPos_ = {p.x, p.y};
    rb->syncedRot_ = rot;
    for (Collider2D* c : rb->attached_) RefreshWorldShapes(c);
}

void PhysicsWorld::SyncTransforms() {
    SyncPending();
    for (Rigidbody2D* rb : bodies_) SyncBody(rb);
    for (Collider2D* c : followers_) SyncCollider(c, false);
}

// The opposite direction to SyncBody: carries simulated poses to the transforms and refreshes the
// shapes of the attached colliders.
void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        const b2Vec2 p = b->GetPosition();
        const float rot = b->GetAngle() * Mathf::Rad2Deg;
        // An unmoved body is left alone, so its colliders are not marked changed and add no work
        // to TriggerPass. For a frozen rotation the angle is not compared.
        if (Vec2{p.x, p.y} == rb->syncedPos_ && (rb->freezeRotation_ || rot == rb->syncedRot_)) continue;
        Transform* t = rb->transform();
        // The simulation is flat; the transform keeps its own depth.
        t->SetPosition(Vec3{p.x, p.y, t->position().z});
        if (!rb->freezeRotation_) t->SetRotation(rot);
        // Read back what the transform holds, so the next sync sees no change.
        const Vec3 now = t->position();
        rb->syncedPos_ = {now.x, now.y};
        rb->syncedRot_ = t->rotation();
        for (Collider2D* c : rb->attached_) RefreshWorldShapes(c);
    }
    for (Collider2D* c : followers_) SyncCollider(c, false);
}

// ---- the step ----

void PhysicsWorld::OnFixedStep(float dt) {
    // Transforms go in before the step and come out before any callback, so handlers and the
    // trigger tests work with this step's positions. Trigger callbacks precede contact callbacks.
    SyncTransforms();
    const Vec2 g = Physics2D::gravity();
    world_->SetGravity(b2Vec2(g.x, g.y));
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    TriggerPass();
    DispatchContacts();
}

void PhysicsWorld::OnSceneUnloading(Scene&) {}

// Calls fn once for each fixture whose broad-phase box meets the area from lo to hi. Those boxes
// are padded, so fn must do its own exact test. A collider with several pieces can come up several
// times. The list is shared, so fn must not start another candidate search.
template <class Fn>
void PhysicsWorld::ForCandidates(Vec2 lo, Vec2 hi, Fn&& fn) {
    struct Query {
        std::vector<const void*>* out;
        const b2BroadPhase* bp;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
            out->push_back(reinterpret_cast<const void*>(proxy->fixture->GetUserData().pointer));
            return true;
        }
    };
    candidates_.clear();
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    Query q{&candidates_, &bp};
    b2AABB box;
    box.lowerBound.Set(lo.x, lo.y);
    box.upperBound.Set(hi.x, hi.y);
    bp.Query(&q, box);
    // Runs after the tree query has finished, so fn is not called from inside Box2D's traversal.
    for (const void* raw : candidates_) {
        const auto* piece = static_cast<const Collider2D::Piece*>(raw);
        fn(piece->owner, piece->index);
    }
}

namespace {
// Orders hits nearest first and breaks ties by serial, so equal distances give a repeatable order.
// With hits on A at 2, B at 3 and A at 4, the result is A at 2 and B at 3.
void SortAndUnique(std::vector<RaycastHit2D>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider()->serial() < b.collider()->serial();
    });
    // One hit per collider: its nearest piece.
    size_t w = 0;
    for (size_t r = 0; r < hits.size(); ++r) {
        bool dup = false;
        for (size_t k = 0; k < w && !dup; ++k) dup = hits[k].colliderRef == hits[r].colliderRef;
        if (!dup) hits[w++] = hits[r];
    }
    hits.resize(w);
}

// Delivers the hits in one of two ways: appended to `all` without clearing it or applying the
// capacity, or copied to `out` up to the capacity. Returns the number delivered.
int Emit(std::vector<RaycastHit2D>& hits, RaycastHit2D* out, int capacity, std::vector<RaycastHit2D>* all) {
    SortAndUnique(hits);
    if (all) {
        all->insert(all->end(), hits.begin(), hits.end());
        return static_cast<int>(hits.size());
    }
    const int n = std::min(capacity, static_cast<int>(hits.size()));
    for (int i = 0; i < n; ++i) out[i] = hits[size_t(i)];
    return n;
}
}  // namespace

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, bool triggers,
                          RaycastHit2D* out, int capacity, std::vector<RaycastHit2D>* all) {
    SyncPending();
    const Vec2 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (dir.SqrLength() == 0.f || !(distance >= 0.f)) return 0;
    // An infinite distance must be cut before it is multiplied: direction (1, 0) times infinity
    // would give NaN for y.
    distance = std::min(distance, Physics2D::kMaxCastDistance);
    const Vec2 delta = dir * distance;
    const Vec2 end = origin + delta;
    scratchHits_.clear();
    ForCandidates({std::min(origin.x, end.x), std::min(origin.y, end.y)},
                  {std::max(origin.x, end.x), std::max(origin.y, end.y)}, [&](Collider2D* c, int index) {
                      if (!Accepts(c, mask, triggers)) return;
                      const ConvexShape2D& s = c->world_[size_t(index)];
                      float f;
                      Vec2 n;
                      bool inside;
                      if (!Physics2D::RayConvex(origin, delta, s, f, n, inside)) return;
                      RaycastHit2D h;
                      h.fraction = f;
                      // The fraction is relative to the cut distance: 0.25 of a cast of 10 is a
                      // hit at 2.5.
                      h.distance = f * distance;
                      h.centroid = h.point = origin + delta * f;
                      h.normal = n;
                      h.colliderRef = c;
                      h.startedInside = inside;
                      scratchHits_.push_back(h);
                  });
    return Emit(scratchHits_, out, capacity, all);
}

int PhysicsWorld::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, uint32_t mask,
                          bool triggers, RaycastHit2D* out, int capacity, std::vector<RaycastHit2D>* all) {
    SyncPending();
    Vec2 dir = direction.Normalized();
    if (!(distance >= 0.f)) return 0;
    distance = std::min(distance, Physics2D::kMaxCastDistance);
    // Unlike Raycast, a missing direction is not refused here.
    if (dir.SqrLength() == 0.f) distance = 0;  // an overlap test at the origin
    const Vec2 delta = dir * distance;
    const ConvexShape2D box = ConvexShape2D::Box(origin, size, angle);
    // Bounds of the whole sweep. A box from -0.5 to 0.5 moved by 3 along x covers -0.5 to 3.5.
    const Vec2 lo{std::min(box.min.x, box.min.x + delta.x), std::min(box.min.y, box.min.y + delta.y)};
    const Vec2 hi{std::max(box.max.x, box.max.x + delta.x), std::max(box.max.y, box.max.y + delta.y)};
    scratchHits_.clear();
    ForCandidates(lo, hi, [&](Collider2D* c, int index) {
        if (!Accepts(c, mask, triggers)) return;
        const ConvexShape2D& s = c->world_[size_t(index)];
        float f;
        Vec2 n, p;
        bool inside;
        if (!Physics2D::SweepConvex(box, delta, s, f, n, p, inside)) return;
        RaycastHit2D h;
        h.fraction = f;
        h.distance = f * distance;
        // The box's centre at contact, which differs from the contact point on the surface stored
        // next.
        h.centroid = origin + delta * f;
        h.point = p;
        h.normal = n;
        h.colliderRef = c;
        h.startedInside = inside;
        scratchHits_.push_back(h);
    });
    return Emit(scratchHits_, out, capacity, all);
}

// Works in two modes. With `first` set it stores the overlapping collider with the lowest serial
// and returns 1, or returns 0 and leaves *first untouched. Otherwise it fills `out` up to the
// capacity, in serial order.
int PhysicsWorld::Overlap(const ConvexShape2D& shape, uint32_t mask, bool triggers, Ref<Collider2D>* out,
                          int capacity, Collider2D** first) {
    SyncPending();
    int n = 0;
    uint64_t bestSerial = UINT64_MAX;
    // Gather, then order by serial (the broad phase order is deterministic but not meaningful).
    scratchHits_.clear();
    ForCandidates(shape.min, shape.max, [&](Collider2D* c, int index) {
        if (!Accepts(c, mask, triggers)) return;
        Vec2 nrm;
        float depth;
        if (!Physics2D::Penetration(shape, c->world_[size_t(index)], nrm, depth)) return;
        RaycastHit2D h;
        h.colliderRef = c;
        h.distance = 0;
        scratchHits_.push_back(h);
        if (c->serial() < bestSerial) {
            bestSerial = c->serial();
            if (first) *first = c;
        }
    });
    if (first) return scratchHits_.empty() ? 0 : 1;
    // The distances are 0 throughout, so this sorts purely by serial and removes colliders that
    // were found through several pieces.
    SortAndUnique(scratchHits_);
    for (const RaycastHit2D& h : scratchHits_) {
        if (n >= capacity) break;
        out[n++] = h.colliderRef;
    }
    return n;
}

// ---- ignored pairs ----

void PhysicsWorld::IgnorePair(const Collider2D* a, const Collider2D* b, bool ignore) {
    if (!a || !b || !a->registered() || !b->registered()) return;
    // The lower serial goes first, so both argument orders give one key: serials 7 and 3 become
    // (3, 7).
    PairKey k{std::min(a->serial(), b->serial()), std::max(a->serial(), b->serial())};
    auto it = std::lower_bound(ignoredPairs_.begin(), ignoredPairs_.end(), k);
    const bool present = it != ignoredPairs_.end() && *it == k;
    // Inserting at the lower bound keeps the list sorted and free of duplicates.
    if (ignore && !present) ignoredPairs_.insert(it, k);
    if (!ignore && present) ignoredPairs_.erase(it);
    // Trigger pairs between unchanged colliders carry over untested, so both sides are marked to
    // have the new rule applied at the next pass.
    MarkChanged(const_cast<Collider2D*>(a));
    MarkChanged(const_cast<Collider2D*>(b));
    // Existing Box2D contacts re-run the filter.
    for (const Collider2D* c : {a, b})
        for (int i = 0; i < c->pieceCount_; ++i)
            if (c->pieces_[size_t(i)].fixture) c->pieces_[size_t(i)].fixture->Refilter();
}

bool PhysicsWorld::PairIgnored(const Collider2D* a, const Collider2D* b) const {
    if (ignoredPairs_.empty() || !a || !b) return false;
    PairKey k{std::min(a->serial(), b->serial()), std::max(a->serial(), b->serial())};
    return std::binary_search(ignoredPairs_.begin(), ignoredPairs_.end(), k);
}

// ---- triggers ----

void PhysicsWorld::MarkChanged(Collider2D* c) {
    // The flag mirrors membership in changed_, so a collider is listed once however often it is
    // touched between passes.
    if (c->changed_) return;
    c->changed_ = true;
    changed_.push_back(c);
}

void PhysicsWorld::TriggerPass() {
    // Only a pair with a collider that changed since the last pass (moved, reshaped, came, went,
    // changed layer or filter) can start or stop touching; every other pair carries over. So
    // triggers that stay put (coins, zones, pits) cost nothing while nothing moves near them.
    const uint32_t matrix = Physics2D::CollisionMatrixVersion();
    // A new collision matrix can affect any pair, so it marks the whole set of colliders.
    const bool everything = matrix != matrixSeen_;
    matrixSeen_ = matrix;
    for (Collider2D* c : colliders_) {
        const int layer = c->gameObject()->layer();
        // Layer changes are noticed by comparing with the layer seen at the last pass.
        if (everything || layer != c->passLayer_) {
            c->passLayer_ = layer;
            MarkChanged(c);
        }
    }
    newPairs_.clear();
    // pairs_ is sorted by key and filtering keeps that order, which the merge below requires.
    for (const TriggerPair& p : pairs_) {
        const Collider2D* a = p.a.Get();
        const Collider2D* b = p.b.Get();
        if (a && b && a->registered_ && b->registered_ && !a->changed_ && !b->changed_) newPairs_.push_back(p);
    }
    found_.clear();
    for (Collider2D* c : changed_) {
        if (!c->registered_) continue;
        for (const ConvexShape2D& s : c->world_) {
            ForCandidates(s.min, s.max, [&](Collider2D* o, int index) {
                if (o == c || !o->registered_) return;
                // At least one side must be a trigger; two solid colliders are left to Box2D's
                // contacts.
                if (!c->isTrigger_ && !o->isTrigger_) return;
                // When both sides changed, the one with the lower serial reports the pair. With
                // serials 3 and 7, the turn of 7 skips 3 and the turn of 3 finds 7.
                if (o->changed_ && o->serial_ < c->serial_) return;  // the other's turn finds it
                if (!Physics2D::ShouldInteract(c, o)) return;
                Vec2 n;
                float depth;
                if (!Physics2D::Penetration(s, o->world_[size_t(index)], n, depth)) return;
                TriggerPair p;
                const bool cFirst = c->serial_ < o->serial_;
                p.key = {cFirst ? c->serial_ : o->serial_, cFirst ? o->serial_ : c->serial_};
                p.a = cFirst ? c : o;
                p.b = cFirst ? o : c;
                found_.push_back(p);
            });
        }
    }
    // Reset before any callback runs, so whatever handlers move or reshape is picked up by the
    // next pass.
    for (Collider2D* c : changed_) c->changed_ = false;
    changed_.clear();
    const auto byKey = [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; };
    std::sort(found_.begin(), found_.end(), byKey);
    // Colliders with several pieces can yield the same pair more than once.
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                 found_.end());
    // Kept and found pairs never share a key (a found pair has a changed side).
    merged_.clear();
    std::merge(newPairs_.begin(), newPairs_.end(), found_.begin(), found_.end(), std::back_inserter(merged_), byKey);
    newPairs_.swap(merged_);

    // Merge old and new: enter, stay, exit in key order.
    std::vector<TriggerCall>& calls = triggerCalls_;
    calls.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists together. Old pairs P, Q against new pairs Q, R give exit for P,
    // stay for Q and enter for R.
    while (i < pairs_.size() || j < newPairs_.size()) {
        if (j >= newPairs_.size() || (i < pairs_.size() && pairs_[i].key < newPairs_[j].key)) {
            calls.push_back({2, pairs_[i].a, pairs_[i].b});
            ++i;
        } else if (i >= pairs_.size() || newPairs_[j].key < pairs_[i].key) {
            calls.push_back({0, newPairs_[j].a, newPairs_[j].b});
            ++j;
        } else {
            calls.push_back({1, newPairs_[j].a, newPairs_[j].b});
            ++i;
            ++j;
        }
    }
    pairs_.swap(newPairs_);
    for (const TriggerCall& call : calls) {
        Collider2D* a = call.a.Get();
        Collider2D* b = call.b.Get();
        if (!a || !b) continue;  // one side no longer exists: nobody to tell about it
        SendTrigger(a, b, call.kind);
        // Both references are looked up again, because the first callback may have destroyed
        // either collider.
        if ((a = call.a.Get()) && (b = call.b.Get())) SendTrigger(b, a, call.kind);
    }
}

// Sends the recorded begin and end events, then a stay for each other touching contact. Contacts
// are per piece, so a pair of colliders with several pieces can be reported more than once in a
// step.
void PhysicsWorld::DispatchContacts() {
    dispatch_.clear();
    // Copied out before dispatch because a handler that destroys a fixture makes the listener
    // append to events_. Such events wait for the next step.
    for (const ContactEvent& e : events_) dispatch_.push_back(e);
    events_.clear();
    // Touching contacts that did not begin in this step stay.
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Collider2D* a = ViewOf(c->GetFixtureA()).owner;
        Collider2D* b = ViewOf(c->GetFixtureB()).owner;
        bool began = false;
        // The comparison is by collider, so a begin on one piece also holds back the stay of the
        // pair's other pieces in this step.
        for (const ContactEvent& e : dispatch_)
            if (e.kind == 0 && e.a.Get() == a && e.b.Get() == b) began = true;
        if (began) continue;
        ContactEvent e;
        e.kind = 1;
        e.a = a;
        e.b = b;
        Listener::Fill(c, e);
        dispatch_.push_back(e);
    }
    for (const ContactEvent& e : dispatch_) {
        for (int side = 0; side < 2; ++side) {
            // Resolved anew for each side, since the callback for the first side may have
            // destroyed one of them.
            Collider2D* self = (side == 0 ? e.a : e.b).Get();
            Collider2D* other = (side == 0 ? e.b : e.a).Get();
            if (!self || !other) continue;
            Collision2D col;
            col.colliderRef = self;
            col.otherColliderRef = other;
            const Rigidbody2D* rs = self->attachedRigidbody();
            const Rigidbody2D* ro = other->attachedRigidbody();
            // The other's velocity as seen from this collider, read after the step: 3 for this one
            // and -1 for the other gives -4. A collider without a body counts as at rest.
            col.relativeVelocity = (ro ? ro->velocity() : Vec2{}) - (rs ? rs->velocity() : Vec2{});
            col.contactCount = e.count;
            for (int k = 0; k < e.count && k < 2; ++k) {
                // Normals point from the other collider towards this one.
                col.contacts[size_t(k)].normal = side == 0 ? -e.normal : e.normal;
                col.contacts[size_t(k)].point = e.points[k];
                col.contacts[size_t(k)].separation = e.separations[k];
            }
            SendCollision(col, e.kind);
        }
    }
}
