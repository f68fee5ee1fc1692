/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parent chain, so moving a parent needs no update of its children. Points in
 * the plane go through 2D affine matrices, while depth, rotation and lossy scale are simply
 * accumulated along the chain. SetParent keeps the parent link and both child lists in step, and
 * brings the subtree into the new parent's scene.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

// The product applies o first, then this. With scale 2 and tx 10 here and tx 3 in o, the result
// has tx 2 * 3 + 10 = 16.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.tx = a * o.tx + b * o.ty + tx;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.ty = c * o.tx + d * o.ty + ty;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    const float det = a * d - b * c;
    Affine r;
    if (std::fabs(det) < 1e-12f) return r;  // degenerate (zero scale): identity keeps callers finite
    const float inv = 1.f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset is undone after the inverse rotation and scale, so it must go through them too:
    // scale 2 with tx 10 inverts to scale 0.5 with tx -5, which takes 16 back to 3.
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    return r;
}

// Scales first, then rotates, then translates; each scale factor therefore multiplies a whole
// column.
Transform::Affine Transform::LocalMatrix() const {
    const float rad = localRotation_ * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * localScale_.x;
    m.b = -sn * localScale_.y;
    m.c = sn * localScale_.x;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    return m;
}

Transform::Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    // Each ancestor is multiplied on the left, so the nearest parent acts first and the root last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    const Vec2 p = parent_->WorldMatrix().Apply(localPosition_.xy());
    float z = localPosition_.z;
    // Depth is a plain sum of local z values; parent scale and rotation do not touch it.
    for (const Transform* t = parent_; t; t = t->parent_) z += t->localPosition_.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // Under a parent whose matrix cannot be inverted, Inverse gives identity, so the world x and y
    // are stored as local ones.
    const Vec2 local = parent_->WorldMatrix().Inverse().Apply(world.xy());
    const float parentZ = parent_->position().z;
    localPosition_ = {local.x, local.y, world.z - parentZ};
}

float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
// sits under a parent with unequal x and y scale.
Vec2 Transform::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    for (const Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
    }
    return s;
}

Vec2 Transform::TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
Vec2 Transform::InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

// Uses rotation alone, so the vector keeps its length whatever the position or scale.
Vec2 Transform::TransformDirection(Vec2 local) const {
    const float rad = rotation() * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->gameObject()->name() == childName) return c;
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Relies on a parented transform being listed among its parent's children; erasing at end()
    // would be undefined.
    sib.erase(std::find(sib.begin(), sib.end(), this));
    sib.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    sib.insert(sib.begin(), this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    if (go->destroying_ || (newParent && newParent->gameObject()->destroying_)) return;

    // Read before parent_ changes, because these getters walk the current parent chain.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);

    // Without worldPositionStays the local values are left as they are, so the object's world pose
    // follows from the new parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent scale cannot be
        // divided out, so the world scale is stored instead.
        localScale_.x = ps.x != 0.f ? worldScale.x / ps.x : worldScale.x;
        localScale_.y = ps.y != 0.f ? worldScale.y / ps.y : worldScale.y;
    }

    // A subtree always lives in the scene of its root.
    if (parent_ && parent_->gameObject()->scene_ != go->scene_) {
        Scene::MoveSubtree(go, parent_->gameObject()->scene_);
    }
    // Runs last, once the parent and the scene are both settled.
    go->RefreshActive();
}
