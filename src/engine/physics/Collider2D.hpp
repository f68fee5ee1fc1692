#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Physics2D.hpp"

class b2Body;
class b2Fixture;
class PhysicsWorld;
class Rigidbody2D;
class PlatformEffector2D;

// A solid or trigger shape of a GameObject, made of convex pieces. Without a Rigidbody2D on the
// object or a parent it is static. Scale of the transform applies to the shape.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 value);
    // Mass per unit of area that this collider gives its body (default 1); set before it is
    // enabled in the world.
    float density = 1;
    // Set when a PlatformEffector2D on the object should shape this collider's contacts.
    bool usedByEffector() const { return usedByEffector_; }
    void SetUsedByEffector(bool value) { usedByEffector_ = value; }
    // The effector, when used and present on the object.
    PlatformEffector2D* effector() const;

    Rigidbody2D* attachedRigidbody() const;
    // World bounds from the transform as it is now (not the last sync).
    Bounds2D bounds() const;
    // World pieces as of the last sync (what queries see).
    const std::vector<ConvexShape2D>& worldShapes() const { return world_; }
    bool OverlapPoint(Vec2 point) const;
    // Registration order in the physics world: a stable, address-free order for ties.
    uint64_t serial() const { return serial_; }
    bool registered() const { return registered_; }

    // Re-reads the transform into the physics world (for static colliders that were moved).
    void SyncTransform();

    // What a Box2D fixture of this collider points at (internal to the physics world).
    struct Piece {
        Collider2D* owner = nullptr;
        int index = 0;
        b2Fixture* fixture = nullptr;
    };

protected:
    // Local convex pieces (before offset and transform), counter-clockwise.
    virtual void BuildLocalShapes(std::vector<ConvexShape2D>& out) const = 0;
    void ShapeChanged();  // rebuilds the fixtures after a size or point change

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    bool isTrigger_ = false;
    bool usedByEffector_ = false;
    Vec2 offset_{};
    uint64_t serial_ = 0;
    bool registered_ = false;
    bool follower_ = false;           // a trigger under a body, on a body of its own
    bool changed_ = false;            // to be tested again at the next trigger pass
    int passLayer_ = -1;              // its object's layer at the last trigger pass
    b2Body* ownBody_ = nullptr;       // when static
    Ref<Rigidbody2D> body_;           // when attached to a rigid body
    std::vector<ConvexShape2D> local_;  // in the body frame (offset, scale and rotation applied)
    std::vector<ConvexShape2D> world_;
    std::unique_ptr<Piece[]> pieces_;
    int pieceCount_ = 0;
    int pieceCapacity_ = 0;  // kept across rebuilds: pooled objects come and go without allocating
    // Pose of the transform at the last sync.
    Vec2 syncedPos_{};
    float syncedRot_ = 0;
    Vec2 syncedScale_{1, 1};
};

// An axis-aligned box in the object's frame.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 value);

protected:
    void BuildLocalShapes(std::vector<ConvexShape2D>& out) const override;

private:
    Vec2 size_{1, 1};
};

// A simple polygon (convex or not, either winding) in the object's frame; non-convex outlines are
// split into convex pieces of at most 8 vertices.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    // False (and no change) when the outline is degenerate: fewer than 3 points, zero area or
    // self-intersecting.
    bool SetPoints(std::vector<Vec2> points);
    // Splits a simple polygon into convex pieces (counter-clockwise); false for a bad outline.
    static bool Decompose(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces);

protected:
    void BuildLocalShapes(std::vector<ConvexShape2D>& out) const override;

private:
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> convex_;
};
