#pragma once
#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/skeleton/SkeletonData.hpp"

class Renderer;

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    Transform::Affine world;  // skeleton space (flips included)
    // How much larger than now its pictures can get through scale animations (of it and its
    // parents): they are rasterised that much larger once, instead of at every size they pass.
    float rasterFactor = 1;

    Vec2 worldPosition() const { return {world.tx, world.ty}; }
    float worldRotation() const;  // degrees
    Vec2 worldScale() const;
};

struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::White();
    int attachment = -1;
    bool attachmentOverridden = false;  // set by code: animations leave it alone
};

// One posed instance of a rig: bone poses, slot colours and attachments, tint and flips.
class Skeleton {
public:
    explicit Skeleton(SkeletonDataHandle data);

    const SkeletonDataHandle& data() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // Skeleton tint, multiplied into every slot's colour.
    Color color = Color::White();
    // Light added on top of every slot (a flash): rgb times alpha, over the slot's own coverage.
    // An alpha of 0 adds nothing and costs nothing.
    Color addColor{0, 0, 0, 0};
    // Mirrors about the skeleton's origin.
    bool flipX = false;
    bool flipY = false;
    float scaleX() const { return flipX ? -1.f : 1.f; }
    float scaleY() const { return flipY ? -1.f : 1.f; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);
    // Shows `attachment` (empty: nothing) in `slot` until the slots are set to the setup pose.
    bool SetAttachment(const std::string& slot, const std::string& attachment);

    // Draws every slot in order. `toPixels` maps skeleton space to pixels (images are rasterised
    // at the size they cover). Usable from the UI as well as from the world.
    // `rasterFactor`: what the drawn size is multiplied by to give the rasters' (a zoom that
    // passes draws the pictures of its rest size scaled).
    void Draw(Renderer& renderer, const Transform::Affine& toPixels, Color tint = Color::White(),
              float rasterFactor = 1) const;
    // Rasterises every picture any slot can show (and its flash silhouette) at the size the
    // current pose gives it, without drawing: a level makes them while it loads, not when an
    // animation first shows them.
    // `flashes`: also the silhouettes hits flash in.
    void Prepare(const Transform::Affine& toPixels, float rasterFactor = 1, bool flashes = true) const;
    // Skeleton-space bounds of the visible attachments; false when nothing is shown.
    bool Bounds(Vec2& min, Vec2& max) const;

private:
    SkeletonDataHandle data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    mutable std::vector<SDL_Vertex> vertices_;
    mutable std::vector<int> indices_;
    mutable std::vector<Vec2> scratch_;
};

// Local affine of a placement (translate, rotate degrees, scale).
Transform::Affine PlacementMatrix(float x, float y, float rotation, float sx, float sy);
