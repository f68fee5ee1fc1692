/*
 * Turns box and polygon descriptions into convex pieces and keeps the physics world informed when
 * they change. Setters that alter the shape go through ShapeChanged, which rebuilds the fixtures
 * of a registered collider; enabling and disabling register and unregister it. Subclasses supply
 * pieces in the object's frame, and the offset and transform are applied afterwards. Polygons are
 * split once, when their points are set, and the stored pieces are reused for each build.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

Collider2D::Collider2D() {
    // Room for one piece, made with the collider: one first enabled mid-level (a hit box, an
    // object revealed later) then registers without allocating.
    local_.reserve(1);
    world_.reserve(1);
    pieces_ = std::make_unique<Piece[]>(1);
    pieceCapacity_ = 1;
}

Collider2D::~Collider2D() {
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
}

void Collider2D::SetTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 value) {
    if (offset_ == value) return;
    offset_ = value;
    ShapeChanged();
}

PlatformEffector2D* Collider2D::effector() const {
    // Null also when the effector exists but is disabled or its object is inactive, so callers
    // need no check of their own.
    if (!usedByEffector_) return nullptr;
    PlatformEffector2D* e = gameObject()->GetComponent<PlatformEffector2D>();
    return e && e->isActiveAndEnabled() ? e : nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_.Get(); }

Bounds2D Collider2D::bounds() const {
    // The scratch list keeps its capacity between calls on a thread. BuildLocalShapes appends, so
    // the list has to be cleared first.
    thread_local std::vector<ConvexShape2D> shapes;
    shapes.clear();
    BuildLocalShapes(shapes);
    const Transform::Affine m = transform()->WorldMatrix();
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const ConvexShape2D& s : shapes)
        for (int i = 0; i < s.count; ++i) {
            // The offset is added before the matrix, so the object's scale and rotation act on it
            // too.
            const Vec2 v = m.Apply(s.vertices[size_t(i)] + offset_);
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
    // Without pieces lo and hi are still infinite; a zero-sized box at the object's position is
    // returned instead.
    if (shapes.empty()) {
        const Vec2 p{m.tx, m.ty};
        return {p, {}};
    }
    return Bounds2D::FromMinMax(lo, hi);
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    for (const ConvexShape2D& s : world_) {
        bool inside = true;
        // A point is inside a convex piece when it lies behind all its edges. A point exactly on
        // an edge gives 0 and counts as inside. The pieces are those of the last sync, unlike in
        // bounds().
        for (int i = 0; i < s.count && inside; ++i)
            inside = Vec2::Dot(s.normals[size_t(i)], p - s.vertices[size_t(i)]) <= 0.f;
        if (inside) return true;
    }
    return false;
}

void Collider2D::SyncTransform() {
    // Forced: also rebuilds a solid part of a body from where its transform is now.
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->SyncCollider(this, true);
}

void Collider2D::ShapeChanged() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w || !registered_) return;
    // The old fixtures must go before new ones are built from the changed shape.
    w->DestroyFixtures(this);
    w->BuildFixtures(this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
}

void Collider2D::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
}

// ---- box ----

void BoxCollider2D::SetSize(Vec2 value) {
    if (size_ == value) return;
    size_ = value;
    ShapeChanged();
}

void BoxCollider2D::BuildLocalShapes(std::vector<ConvexShape2D>& out) const {
    out.push_back(ConvexShape2D::Box({0, 0}, size_, 0));
}

// ---- polygon ----

namespace {
float Cross3(Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - b); }

// Each segment must have the other's ends strictly on opposite sides. Touching ends and
// overlapping collinear segments give a zero and do not count as crossing.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
    const float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Expects a counter-clockwise triangle; points on its border count as inside.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
}

// Expects counter-clockwise order, where a right turn gives a negative cross product. The small
// tolerance lets nearly straight corners pass.
bool IsConvex(const std::vector<Vec2>& v, const std::vector<int>& idx) {
    const size_t n = idx.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross3(v[size_t(idx[i])], v[size_t(idx[(i + 1) % n])], v[size_t(idx[(i + 2) % n])]) < -1e-6f) return false;
    return true;
}
}  // namespace

bool PolygonCollider2D::Decompose(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    // Clean: drop repeated and collinear points.
    std::vector<Vec2> v;
    for (Vec2 p : outline)
        if (v.empty() || (p - v.back()).SqrLength() > 1e-10f) v.push_back(p);
    while (v.size() > 1 && (v.front() - v.back()).SqrLength() <= 1e-10f) v.pop_back();
    // The scan restarts after each removal, because the neighbours of the remaining points have
    // changed. For (0,0), (1,0), (2,0) the cross product is 0 and the middle point goes. The
    // tolerance grows with the squared distance between the neighbours.
    for (bool removed = true; removed && v.size() >= 3;) {
        removed = false;
        for (size_t i = 0; i < v.size(); ++i) {
            const Vec2 a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
            if (std::fabs(Vec2::Cross(b - a, c - b)) <= 1e-7f * std::max(1.f, (c - a).SqrLength())) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
    const size_t n = v.size();
    if (n < 3) return false;
    float area2 = 0;
    // Twice the signed area: negative means clockwise. The reversal below matters because the
    // convexity, ear and merge steps all rely on counter-clockwise order.
    for (size_t i = 0; i < n; ++i) area2 += Vec2::Cross(v[i], v[(i + 1) % n]);
    if (std::fabs(area2) < 1e-8f) return false;
    if (area2 < 0) std::reverse(v.begin(), v.end());
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a vertex, as do the first and last edge, so these pairs are
            // not tested.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsCross(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n])) return false;
        }

    // Ear clipping into triangles (indices), then greedy merging into convex pieces.
    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> polys;
    std::vector<int> all = ring;
    if (IsConvex(v, all)) {
        polys.push_back(all);
    } else {
        size_t guard = 0;
        // Each pass cuts one corner off or gives up, so the ring shrinks to a last triangle.
        while (ring.size() > 3 && guard++ < n * n) {
            bool clipped = false;
            for (size_t i = 0; i < ring.size(); ++i) {
                const int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
                const Vec2 a = v[size_t(ia)], b = v[size_t(ib)], c = v[size_t(ic)];
                // A reflex or straight corner cannot be an ear.
                if (Cross3(a, b, c) <= 0) continue;
                bool ear = true;
                // A ring vertex inside the triangle means that cutting here would cover area
                // outside the polygon.
                for (int k : ring)
                    if (k != ia && k != ib && k != ic && PointInTriangle(v[size_t(k)], a, b, c)) {
                        ear = false;
                        break;
                    }
                if (!ear) continue;
                polys.push_back({ia, ib, ic});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            // pieces was emptied at the start and is filled only at the end, so a failure leaves
            // it empty.
            if (!clipped) return false;
        }
        polys.push_back(ring);
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t p = 0; p < polys.size() && !merged; ++p)
                for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
                    const auto& P = polys[p];
                    const auto& Q = polys[q];
                    // The two ends of the shared edge are counted in both polygons, hence the
                    // minus 2: two triangles make a quad.
                    if (P.size() + Q.size() - 2 > size_t(ConvexShape2D::kMaxVertices)) continue;
                    for (size_t i = 0; i < P.size() && !merged; ++i) {
                        const int a = P[i], b = P[(i + 1) % P.size()];
                        for (size_t j = 0; j < Q.size(); ++j) {
                            // Both polygons run counter-clockwise, so a shared edge a to b in P
                            // appears as b to a in Q.
                            if (Q[j] != b || Q[(j + 1) % Q.size()] != a) continue;
                            std::vector<int> m;
                            for (size_t k = 0; k < P.size(); ++k) m.push_back(P[(i + 1 + k) % P.size()]);  // b .. a
                            // Skips b and a, which P already gave. P {0,1,2} and Q {0,2,3} share
                            // the edge 2 to 0 and give {0,1,2,3}.
                            for (size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(j + k) % Q.size()]);
                            if (IsConvex(v, m)) {
                                polys[p] = m;
                                polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(q));
                                merged = true;
                            }
                            break;
                        }
                    }
                }
        }
    }
    // Fans share vertex 0 and the edge where they meet. With a limit of 8, ten vertices give 0 to
    // 7, then 0, 7, 8, 9.
    for (const auto& poly : polys) {
        // Convex pieces above the vertex limit become fans.
        for (size_t start = 1; start + 1 < poly.size(); start += ConvexShape2D::kMaxVertices - 2) {
            std::vector<Vec2> piece{v[size_t(poly[0])]};
            for (size_t k = start; k < poly.size() && piece.size() < size_t(ConvexShape2D::kMaxVertices); ++k)
                piece.push_back(v[size_t(poly[k])]);
            pieces.push_back(std::move(piece));
        }
    }
    return true;
}

bool PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    std::vector<std::vector<Vec2>> pieces;
    // Split into a local list first, so a bad outline leaves points_ and convex_ untouched and
    // still matching each other.
    if (!Decompose(points, pieces)) return false;
    points_ = std::move(points);
    convex_ = std::move(pieces);
    ShapeChanged();
    return true;
}

void PolygonCollider2D::BuildLocalShapes(std::vector<ConvexShape2D>& out) const {
    for (const auto& piece : convex_) {
        ConvexShape2D s;
        s.count = static_cast<int>(piece.size());
        for (size_t i = 0; i < piece.size(); ++i) s.vertices[i] = piece[i];
        // Needs count and vertices in place, since it derives the normals and the bounds from
        // them.
        s.Finish();
        out.push_back(s);
    }
}
