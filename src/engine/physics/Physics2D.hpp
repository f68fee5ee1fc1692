#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Collider2D;

// Result of a ray or box cast. `centroid` is where the cast shape's centre is when it touches
// (the origin for rays); `point` the contact point on the surface; `normal` points out of the
// surface hit. A cast that starts inside a collider reports distance 0, fraction 0 and the
// normal that pushes the caster out.
struct RaycastHit2D {
    Vec2 centroid;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    Ref<Collider2D> colliderRef;
    bool startedInside = false;

    Collider2D* collider() const;
    explicit operator bool() const;
};

// A convex polygon in world space (up to 8 vertices, counter-clockwise) with outward edge normals.
struct ConvexShape2D {
    static constexpr int kMaxVertices = 8;
    int count = 0;
    std::array<Vec2, kMaxVertices> vertices{};
    std::array<Vec2, kMaxVertices> normals{};
    Vec2 min, max;  // bounding box
    void Finish();  // computes normals and bounds from the vertices
    static ConvexShape2D Box(Vec2 center, Vec2 size, float angleDegrees = 0);
};

// Axis-aligned bounds.
struct Bounds2D {
    Vec2 center, extents;
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    Vec2 size() const { return extents * 2.f; }
    bool Contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    static Bounds2D FromMinMax(Vec2 lo, Vec2 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

// Layers, the collision matrix and the queries of the running physics world. Queries see solid
// colliders only unless `includeTriggers` is set; the caller's layer mask selects the layers.
// Queries see colliders as of the last sync: bodies with a Rigidbody2D, and triggers on their
// children, are synced by SyncTransforms() (called before every simulation step and by the
// character motor); a static collider that is moved must be given a kinematic Rigidbody2D or call
// Collider2D::SyncTransform(), and so must a solid collider moved relative to its body.
class Physics2D {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Casts longer than this are cut to it.
    static constexpr float kMaxCastDistance = 1.0e5f;

    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    // Collision matrix (symmetric). Every pair collides by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static uint32_t GetLayerCollisionMask(int layer);
    static void ResetCollisionMatrix();
    // Changes whenever the matrix may have changed.
    static uint32_t CollisionMatrixVersion();
    // Pairs of colliders that never touch (cleared when either is destroyed).
    static void IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    // Whether two colliders may touch by layers, ignored pairs and identity.
    static bool ShouldInteract(const Collider2D* a, const Collider2D* b);

    static void SetLayerName(int layer, const std::string& name);
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static uint32_t GetMask(std::initializer_list<const char*> layerNames);

    static void SyncTransforms();

    // Rays: closest hit, or every hit sorted by distance.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity, uint32_t layerMask = AllLayers,
                                bool includeTriggers = false);
    // Fills `results` (its size is the capacity) nearest first; returns the number of hits.
    static int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& results, float distance,
                               uint32_t layerMask = AllLayers, bool includeTriggers = false);
    // Every hit, nearest first (the vector's capacity is reused).
    static int RaycastAll(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& results, float distance,
                          uint32_t layerMask = AllLayers, bool includeTriggers = false);

    // Box casts: a box of `size` rotated `angle` degrees swept from `origin`.
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = Infinity,
                                uint32_t layerMask = AllLayers, bool includeTriggers = false);
    static int BoxCastNonAlloc(Vec2 origin, Vec2 size, float angle, Vec2 direction, std::vector<RaycastHit2D>& results,
                               float distance, uint32_t layerMask = AllLayers, bool includeTriggers = false);
    static int BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, std::vector<RaycastHit2D>& results,
                          float distance, uint32_t layerMask = AllLayers, bool includeTriggers = false);

    // Overlap tests (touching edges do not count).
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask = AllLayers,
                                  bool includeTriggers = false);
    static int OverlapBoxNonAlloc(Vec2 point, Vec2 size, float angle, std::vector<Ref<Collider2D>>& results,
                                  uint32_t layerMask = AllLayers, bool includeTriggers = false);
    static Collider2D* OverlapArea(Vec2 pointA, Vec2 pointB, uint32_t layerMask = AllLayers,
                                   bool includeTriggers = false);
    static int OverlapAreaNonAlloc(Vec2 pointA, Vec2 pointB, std::vector<Ref<Collider2D>>& results,
                                   uint32_t layerMask = AllLayers, bool includeTriggers = false);
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = AllLayers, bool includeTriggers = false);

    // The shortest move (direction and depth) that takes the box out of `collider`; false when they
    // do not overlap by more than `tolerance`.
    static bool BoxPenetration(Vec2 center, Vec2 size, float angle, const Collider2D& collider, Vec2& outNormal,
                               float& outDepth, float tolerance = 0.f);

    // Shape maths used by the queries (exposed for tests).
    // Sweeps `moving` by `delta` against `fixed`; on contact gives the fraction of `delta`, the
    // surface normal of `fixed` and a contact point. Starting overlap gives fraction 0 and
    // `startedInside` with the separating normal.
    static bool SweepConvex(const ConvexShape2D& moving, Vec2 delta, const ConvexShape2D& fixed, float& outFraction,
                            Vec2& outNormal, Vec2& outPoint, bool& startedInside);
    static bool RayConvex(Vec2 origin, Vec2 delta, const ConvexShape2D& shape, float& outFraction, Vec2& outNormal,
                          bool& startedInside);
    // Minimum translation (normal pushes `a` out of `b`); false when not overlapping.
    static bool Penetration(const ConvexShape2D& a, const ConvexShape2D& b, Vec2& outNormal, float& outDepth);
};
