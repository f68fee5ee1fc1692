/*
 * Holds the geometry tests for convex shapes, the global physics settings and the query functions
 * that callers use. The tests work on plain shapes and need no world: they project onto edge
 * normals or clip against edges. Layer rules live in one symmetric bit matrix, filled on first
 * use, while ignored collider pairs belong to the current world. Queries pass their arguments on
 * to that world and return an empty result when there is none.
 */
#include "engine/physics/Physics2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace {
Vec2 gGravity{0.f, -9.81f};
// Bit b of row a is set when layers a and b may collide. Both rows of a pair are changed together,
// so either one can be asked.
uint32_t gMatrix[Physics2D::kLayerCount];
bool gMatrixReady = false;
uint32_t gMatrixVersion = 0;
std::string gLayerNames[Physics2D::kLayerCount];

// Must run before the matrix is read or changed: static storage starts at zero, which would mean
// that no layers collide.
void EnsureMatrix() {
    if (gMatrixReady) return;
    for (uint32_t& m : gMatrix) m = Physics2D::AllLayers;
    gMatrixReady = true;
}
bool ValidLayer(int l) { return l >= 0 && l < Physics2D::kLayerCount; }

// Gives the interval the shape covers along the axis. It starts from vertex 0, so the shape needs
// at least one vertex.
void Project(const ConvexShape2D& s, Vec2 axis, float& lo, float& hi) {
    lo = hi = Vec2::Dot(s.vertices[0], axis);
    for (int i = 1; i < s.count; ++i) {
        const float d = Vec2::Dot(s.vertices[static_cast<size_t>(i)], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Midpoint of the touching features of `a` (moved) and `b` along the contact normal `n`
// (pointing out of b towards a).
Vec2 ContactPoint(const ConvexShape2D& a, Vec2 aShift, const ConvexShape2D& b, Vec2 n) {
    // Vertices this close to the front belong to the touching feature, so a face that is slightly
    // tilted by rounding still counts with both its ends rather than as one corner.
    constexpr float kFeatureTolerance = 1e-4f;
    const Vec2 t{-n.y, n.x};
    float aFront = -INFINITY, bFront = -INFINITY;
    // The front of a is its farthest reach against n, that of b its farthest reach along n.
    for (int i = 0; i < a.count; ++i) aFront = std::max(aFront, -Vec2::Dot(a.vertices[size_t(i)] + aShift, n));
    for (int i = 0; i < b.count; ++i) bFront = std::max(bFront, Vec2::Dot(b.vertices[size_t(i)], n));
    float aLo = INFINITY, aHi = -INFINITY, bLo = INFINITY, bHi = -INFINITY;
    for (int i = 0; i < a.count; ++i) {
        const Vec2 v = a.vertices[size_t(i)] + aShift;
        if (-Vec2::Dot(v, n) >= aFront - kFeatureTolerance) {
            const float d = Vec2::Dot(v, t);
            aLo = std::min(aLo, d);
            aHi = std::max(aHi, d);
        }
    }
    for (int i = 0; i < b.count; ++i) {
        const Vec2 v = b.vertices[size_t(i)];
        if (Vec2::Dot(v, n) >= bFront - kFeatureTolerance) {
            const float d = Vec2::Dot(v, t);
            bLo = std::min(bLo, d);
            bHi = std::max(bHi, d);
        }
    }
    // The contact lies in the middle of the span both features share. With n = (0,1), a over x 0
    // to 2 and b over x 1 to 5, the shared part is 1 to 2 and the point gets x = 1.5.
    float lo = std::max(aLo, bLo), hi = std::min(aHi, bHi);
    if (lo > hi) {  // no common span (float noise): take b's feature
        lo = bLo;
        hi = bHi;
    }
    // n and t are perpendicular unit vectors, so this puts the point on b's front line at the
    // chosen place along it.
    return n * bFront + t * ((lo + hi) * 0.5f);
}
}  // namespace

Collider2D* RaycastHit2D::collider() const { return colliderRef.Get(); }
// Only the collider reference decides whether this is a hit, so a hit tests false when that
// reference yields null.
RaycastHit2D::operator bool() const { return colliderRef.Get() != nullptr; }

// ---- shapes ----

void ConvexShape2D::Finish() {
    // Twice the signed area. Clockwise input is reversed before the normals are made, because the
    // formula below points outwards only for counter-clockwise order: a bottom edge (1,0) gives
    // (0,-1).
    float area2 = 0;
    for (int i = 0; i < count; ++i) area2 += Vec2::Cross(vertices[size_t(i)], vertices[size_t((i + 1) % count)]);
    if (area2 < 0) std::reverse(vertices.begin(), vertices.begin() + count);
    min = max = vertices[0];
    for (int i = 0; i < count; ++i) {
        const Vec2 v = vertices[size_t(i)];
        const Vec2 e = vertices[size_t((i + 1) % count)] - v;
        normals[size_t(i)] = Vec2{e.y, -e.x}.Normalized();
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
}

ConvexShape2D ConvexShape2D::Box(Vec2 c, Vec2 size, float angleDegrees) {
    ConvexShape2D s;
    s.count = 4;
    const Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // Without rotation the normals and bounds are known exactly, so no trigonometry or normalizing
    // is needed. The normals follow the edge order of the corners: bottom, right, top, left.
    if (angleDegrees == 0.f) {
        for (int i = 0; i < 4; ++i) s.vertices[size_t(i)] = c + corners[i];
        s.normals = {Vec2{0, -1}, Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}};
        s.min = c - h;
        s.max = c + h;
        return s;
    }
    const float r = angleDegrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    for (int i = 0; i < 4; ++i)
        s.vertices[size_t(i)] = c + Vec2{cs * corners[i].x - sn * corners[i].y, sn * corners[i].x + cs * corners[i].y};
    s.Finish();
    return s;
}

// Moves a by d and finds when it first touches b. On each edge normal of either shape the
// projections overlap during one time interval; the shapes touch only while all intervals hold,
// from the latest entry to the earliest exit. Times are fractions of d. The outputs are written
// only when the result is true.
bool Physics2D::SweepConvex(const ConvexShape2D& a, Vec2 d, const ConvexShape2D& b, float& outFraction,
                            Vec2& outNormal, Vec2& outPoint, bool& startedInside) {
    float tEnter = -INFINITY, tExit = INFINITY;
    Vec2 enterNormal{};
    float bestDepth = INFINITY;
    Vec2 mtvNormal{};
    for (int pass = 0; pass < 2; ++pass) {
        const ConvexShape2D& owner = pass == 0 ? a : b;
        for (int i = 0; i < owner.count; ++i) {
            const Vec2 n = owner.normals[size_t(i)];
            float a0, a1, b0, b1;
            Project(a, n, a0, a1);
            Project(b, n, b0, b1);
            const float v = Vec2::Dot(d, n);
            // The smaller of the two pushes along this axis that would part the shapes. The least
            // over all axes gives the way out when they overlap at the start.
            const float depth = std::min(a1 - b0, b1 - a0);
            if (depth < bestDepth) {
                bestDepth = depth;
                mtvNormal = (a1 - b0 < b1 - a0) ? -n : n;
            }
            // With no movement along this axis its overlap never changes: it either rules out
            // contact altogether or sets no limit on time.
            if (std::fabs(v) < 1e-12f) {
                if (a1 <= b0 || a0 >= b1) return false;  // apart (or just touching) for the whole sweep
                continue;
            }
            // Times at which the intervals start and stop overlapping. With a over x 0 to 1, b
            // over 3 to 4 and d = (4,0), this gives 0.5 and 1, and the normal (-1,0) points from b
            // back to a.
            float t0 = (b0 - a1) / v, t1 = (b1 - a0) / v;
            // Movement against the normal yields the two times in reverse order.
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > tEnter) {
                tEnter = t0;
                enterNormal = v > 0 ? -n : n;
            }
            tExit = std::min(tExit, t1);
            // One axis is left before another is entered, so there is no moment when all overlap.
            if (tEnter >= tExit) return false;
        }
    }
    // The contact was over before the move began, or would come only after its end.
    if (tExit <= 0.f || tEnter > 1.f) return false;
    if (tEnter < 0.f) {
        // Overlapping at the start. Just touching (within float noise) counts as a contact at 0.
        const float len = d.Length();
        // tEnter times the length turns the fraction into a distance. The length test must come
        // before that product, since a zero move leaves tEnter at minus infinity.
        if (bestDepth > 1e-5f || len <= 0.f || -tEnter * len > 1e-5f) {
            startedInside = true;
            outFraction = 0;
            outNormal = mtvNormal;
            outPoint = ContactPoint(a, {}, b, mtvNormal);
            return true;
        }
        tEnter = 0;
    }
    // Moving away from the contact face is no hit.
    if (Vec2::Dot(d, enterNormal) >= 0.f) return false;
    startedInside = false;
    outFraction = tEnter;
    outNormal = enterNormal;
    // a is shifted to where it stands at the moment of contact before the features are compared.
    outPoint = ContactPoint(a, d * tEnter, b, enterNormal);
    return true;
}

// Clips the segment from origin to origin + d against each edge in turn and keeps the part that is
// inside all of them. With d = (10,0) from (0,0) and a box over x 4 to 6, the left edge sets lower
// to 0.4 and the right one upper to 0.6, so the hit is at 0.4. The outputs are written only for a
// hit.
bool Physics2D::RayConvex(Vec2 origin, Vec2 d, const ConvexShape2D& s, float& outFraction, Vec2& outNormal,
                          bool& startedInside) {
    float lower = 0, upper = 1;
    int index = -1;
    bool inside = true;
    for (int i = 0; i < s.count; ++i) {
        const Vec2 n = s.normals[size_t(i)];
        // Distance from the origin to the edge line along its normal: positive while the origin is
        // on the inner side.
        const float num = Vec2::Dot(n, s.vertices[size_t(i)] - origin);
        const float den = Vec2::Dot(n, d);
        // A start on an edge, within the tolerance, does not count as inside.
        if (num <= 1e-7f) inside = false;
        // The ray runs parallel to this edge: outside it the shape is missed, otherwise the edge
        // sets no limit.
        if (den == 0.f) {
            if (num < 0.f) return false;
            continue;
        }
        const float t = num / den;
        // Against the normal the ray enters through this edge, along it the ray leaves. The last
        // edge entered supplies the hit normal.
        if (den < 0.f) {
            if (t > lower) {
                lower = t;
                index = i;
            }
        } else if (t < upper) {
            upper = t;
        }
        if (upper < lower) return false;
    }
    // No edge was crossed from outside, so there is no face normal to give; the reversed ray
    // direction stands in for it.
    if (inside) {
        startedInside = true;
        outFraction = 0;
        outNormal = -d.Normalized();
        return true;
    }
    // No edge was entered at a fraction above 0, as for a ray that starts exactly on an edge.
    if (index < 0) return false;
    startedInside = false;
    outFraction = lower;
    outNormal = s.normals[size_t(index)];
    return true;
}

// Finds the shortest push that moves a out of b. A single axis without overlap proves the shapes
// apart, and mere touching counts as apart.
bool Physics2D::Penetration(const ConvexShape2D& a, const ConvexShape2D& b, Vec2& outNormal, float& outDepth) {
    float best = INFINITY;
    Vec2 normal{};
    for (int pass = 0; pass < 2; ++pass) {
        const ConvexShape2D& owner = pass == 0 ? a : b;
        for (int i = 0; i < owner.count; ++i) {
            const Vec2 n = owner.normals[size_t(i)];
            float a0, a1, b0, b1;
            Project(a, n, a0, a1);
            Project(b, n, b0, b1);
            // The push along -n and the one along n. With a over 0 to 2 and b over 1.5 to 4 they
            // are 0.5 and 4, so the depth is 0.5 and the normal is -n.
            const float pushNeg = a1 - b0, pushPos = b1 - a0;
            const float depth = std::min(pushNeg, pushPos);
            if (depth <= 0.f) return false;
            if (depth < best) {
                best = depth;
                normal = pushNeg < pushPos ? -n : n;
            }
        }
    }
    outNormal = normal;
    outDepth = best;
    return true;
}

// ---- settings ----

Vec2 Physics2D::gravity() { return gGravity; }
void Physics2D::SetGravity(Vec2 g) { gGravity = g; }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    EnsureMatrix();
    // Raised on each accepted call, even one that changes no bit, so a differing number tells a
    // caller that kept results from the matrix to read it again.
    ++gMatrixVersion;
    if (ignore) {
        gMatrix[a] &= ~(1u << b);
        gMatrix[b] &= ~(1u << a);
    } else {
        gMatrix[a] |= 1u << b;
        gMatrix[b] |= 1u << a;
    }
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // An invalid layer collides with nothing, which agrees with the empty mask it gets from
    // GetLayerCollisionMask.
    if (!ValidLayer(a) || !ValidLayer(b)) return true;
    EnsureMatrix();
    return !(gMatrix[a] & (1u << b));
}
uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return 0;
    EnsureMatrix();
    return gMatrix[layer];
}
uint32_t Physics2D::CollisionMatrixVersion() { return gMatrixVersion; }
void Physics2D::ResetCollisionMatrix() {
    ++gMatrixVersion;
    // The flag has to drop first, or EnsureMatrix would return without refilling the rows.
    gMatrixReady = false;
    EnsureMatrix();
}

void Physics2D::IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnorePair(a, b, ignore);
}
bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world no pair is ignored.
    return w && w->PairIgnored(a, b);
}
bool Physics2D::ShouldInteract(const Collider2D* a, const Collider2D* b) {
    if (!a || !b || a == b) return false;
    // The null test comes first, because two colliders without a body would otherwise compare
    // equal and be taken for parts of one body.
    if (a->attachedRigidbody() && a->attachedRigidbody() == b->attachedRigidbody()) return false;
    if (GetIgnoreLayerCollision(a->gameObject()->layer(), b->gameObject()->layer())) return false;
    return !GetIgnoreCollision(a, b);
}

void Physics2D::SetLayerName(int layer, const std::string& name) {
    if (ValidLayer(layer)) gLayerNames[layer] = name;
}
int Physics2D::NameToLayer(const std::string& name) {
    for (int i = 0; i < kLayerCount; ++i)
        if (!name.empty() && gLayerNames[i] == name) return i;
    return -1;
}
uint32_t Physics2D::GetMask(std::initializer_list<const char*> names) {
    uint32_t m = 0;
    for (const char* n : names) {
        const int l = NameToLayer(n);
        // Unknown names add nothing. Layers 3 and 8 give 8 + 256 = 264.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

// ---- queries ----

RaycastHit2D Physics2D::Raycast(Vec2 o, Vec2 d, float dist, uint32_t mask, bool triggers) {
    RaycastHit2D hit;
    // Offers room for one hit. Without a world the hit stays as it was constructed.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Raycast(o, d, dist, mask, triggers, &hit, 1, nullptr);
    return hit;
}
int Physics2D::RaycastNonAlloc(Vec2 o, Vec2 d, std::vector<RaycastHit2D>& r, float dist, uint32_t mask, bool triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The vector's size, not its capacity, is the room offered, so the caller must size it
    // beforehand.
    return w ? w->Raycast(o, d, dist, mask, triggers, r.data(), static_cast<int>(r.size()), nullptr) : 0;
}
int Physics2D::RaycastAll(Vec2 o, Vec2 d, std::vector<RaycastHit2D>& r, float dist, uint32_t mask, bool triggers) {
    // Cleared before the world is looked up, so old hits do not remain when there is none.
    r.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Raycast(o, d, dist, mask, triggers, nullptr, 0, &r) : 0;
}
RaycastHit2D Physics2D::BoxCast(Vec2 o, Vec2 size, float angle, Vec2 d, float dist, uint32_t mask, bool triggers) {
    RaycastHit2D hit;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BoxCast(o, size, angle, d, dist, mask, triggers, &hit, 1, nullptr);
    return hit;
}
int Physics2D::BoxCastNonAlloc(Vec2 o, Vec2 size, float angle, Vec2 d, std::vector<RaycastHit2D>& r, float dist,
                               uint32_t mask, bool triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->BoxCast(o, size, angle, d, dist, mask, triggers, r.data(), static_cast<int>(r.size()), nullptr) : 0;
}
int Physics2D::BoxCastAll(Vec2 o, Vec2 size, float angle, Vec2 d, std::vector<RaycastHit2D>& r, float dist,
                          uint32_t mask, bool triggers) {
    r.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->BoxCast(o, size, angle, d, dist, mask, triggers, nullptr, 0, &r) : 0;
}
Collider2D* Physics2D::OverlapBox(Vec2 p, Vec2 size, float angle, uint32_t mask, bool triggers) {
    Collider2D* first = nullptr;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Overlap(ConvexShape2D::Box(p, size, angle), mask, triggers, nullptr, 0, &first);
    return first;
}
int Physics2D::OverlapBoxNonAlloc(Vec2 p, Vec2 size, float angle, std::vector<Ref<Collider2D>>& r, uint32_t mask,
                                  bool triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Overlap(ConvexShape2D::Box(p, size, angle), mask, triggers, r.data(), static_cast<int>(r.size()), nullptr)
             : 0;
}
Collider2D* Physics2D::OverlapArea(Vec2 a, Vec2 b, uint32_t mask, bool triggers) {
    // The corners may come in either order: (3,1) and (1,5) become the centre (2,3) and the size
    // (2,4).
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return OverlapBox((lo + hi) * 0.5f, hi - lo, 0, mask, triggers);
}
int Physics2D::OverlapAreaNonAlloc(Vec2 a, Vec2 b, std::vector<Ref<Collider2D>>& r, uint32_t mask, bool triggers) {
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return OverlapBoxNonAlloc((lo + hi) * 0.5f, hi - lo, 0, r, mask, triggers);
}
Collider2D* Physics2D::OverlapPoint(Vec2 p, uint32_t mask, bool triggers) {
    // Asks with a tiny box, so the point is in effect widened by 0.00005 to each side.
    return OverlapBox(p, {1e-4f, 1e-4f}, 0, mask, triggers);
}

bool Physics2D::BoxPenetration(Vec2 center, Vec2 size, float angle, const Collider2D& c, Vec2& outNormal,
                               float& outDepth, float tolerance) {
    const ConvexShape2D box = ConvexShape2D::Box(center, size, angle);
    bool any = false;
    float best = 0;
    // Each piece is tested alone and the deepest overlap wins; the pushes are not added up. The
    // pieces are those of the collider's last sync.
    for (const ConvexShape2D& s : c.worldShapes()) {
        Vec2 n;
        float depth;
        if (Penetration(box, s, n, depth) && depth > tolerance && depth > best) {
            best = depth;
            outNormal = n;
            any = true;
        }
    }
    // Written in either case, as 0 when no piece was deeper than the tolerance; outNormal is set
    // only when the result is true.
    outDepth = best;
    return any;
}
