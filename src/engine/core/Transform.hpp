#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Position, rotation about z (degrees) and scale, relative to the parent; the hierarchy.
// 2D affine maths; z is carried through for draw depth but never rotated.
class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    float rotation() const;  // world rotation about z, degrees
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;  // rotation only

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Transform* parent() const { return parent_; }
    // Moves this transform under `newParent` (null: a root of the parent's scene or its own).
    // With worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `n` more children than it has (a panel that pickups and numbers fly into).
    void ReserveChildren(size_t n) { children_.reserve(children_.size() + n); }
    Transform* Find(const std::string& childName) const;  // direct child by name
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Row-major 2x3 affine matrices.
    struct Affine {
        float a = 1, b = 0, tx = 0;
        float c = 0, d = 1, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
        Affine operator*(const Affine& o) const;
        Affine Inverse() const;
    };
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;

private:
    friend class GameObject;
    friend class Engine;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;           // the parent owns nothing; the scene owns objects
    std::vector<Transform*> children_;      // kept in step with child destruction
};
