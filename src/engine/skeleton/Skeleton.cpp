/*
 * Holds the pose of one rig instance and turns it into geometry. Setup values or animations fill
 * the local bone fields, and UpdateWorldTransform combines them into the world matrices that Draw,
 * Prepare and Bounds read, so it has to run after a change to a bone or a flip. Slots pick what is
 * shown by an index into the shared rig data, where -1 shows nothing.
 */
#include "engine/skeleton/Skeleton.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Geometry.hpp"
#include "engine/render/Renderer.hpp"

// Scale acts first, then rotation, then translation. With rotation 90 and sx 2 the first column is
// (0, 2), so the local point (1, 0) lands at (x, y + 2).
Transform::Affine PlacementMatrix(float x, float y, float rotation, float sx, float sy) {
    const float r = rotation * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    Transform::Affine m;
    m.a = c * sx;
    m.b = -s * sy;
    m.tx = x;
    m.c = s * sx;
    m.d = c * sy;
    m.ty = y;
    return m;
}

// The column (a, c) is where the local x axis ends up, so its angle is the rotation, between -180
// and 180. Under flipX an unrotated bone therefore reads 180.
float Bone::worldRotation() const { return std::atan2(world.c, world.a) * Mathf::Rad2Deg; }
// Column lengths are not negative, so a mirrored bone reports the same scale as an unmirrored one.
Vec2 Bone::worldScale() const {
    return {std::sqrt(world.a * world.a + world.c * world.c), std::sqrt(world.b * world.b + world.d * world.d)};
}

// Bones and slots are created in the rig's order, so an index found in the rig data is valid here
// too. A null handle leaves both lists empty. The pose is complete on return, world matrices
// included.
Skeleton::Skeleton(SkeletonDataHandle data) : data_(std::move(data)) {
    if (!data_) return;
    bones_.resize(data_->bones().size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones()[i];
    slots_.resize(data_->slots().size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots()[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.color = s.data->color;
        s.attachment = s.data->setupAttachment;
        // Hands the slot back to the animations after SetAttachment had claimed it.
        s.attachmentOverridden = false;
    }
}

// A single pass is enough because the rig lists parents before children, so a parent's matrix is
// already current when its child reads it. The flip enters at the root and reaches the other bones
// through their parents.
void Skeleton::UpdateWorldTransform() {
    Transform::Affine flip;
    flip.a = scaleX();
    flip.d = scaleY();
    for (Bone& b : bones_) {
        const Transform::Affine local = PlacementMatrix(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        b.world = (b.data->parent < 0 ? flip : bones_[size_t(b.data->parent)].world) * local;
        const float now = std::max(std::fabs(b.scaleX), std::fabs(b.scaleY));
        // A bone now at 0.5 that can reach 1.5 gives 3, and children multiply that into their own
        // factor. A scale near zero counts as 1, which avoids dividing by it.
        const float grows = now > 1e-4f ? std::max(1.f, b.data->maxScale / now) : 1.f;
        b.rasterFactor = (b.data->parent < 0 ? 1.f : bones_[size_t(b.data->parent)].rasterFactor) * grows;
    }
}

Bone* Skeleton::FindBone(const std::string& name) {
    const int i = data_ ? data_->FindBone(name) : -1;
    return i < 0 ? nullptr : &bones_[size_t(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    const int i = data_ ? data_->FindSlot(name) : -1;
    return i < 0 ? nullptr : &slots_[size_t(i)];
}

// An empty name hides the slot. An unknown slot or attachment returns false and leaves the slot as
// it was.
bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachment) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    const int index = attachment.empty() ? -1 : slot->data->FindAttachment(attachment);
    if (!attachment.empty() && index < 0) return false;
    slot->attachment = index;
    slot->attachmentOverridden = true;
    return true;
}

// Walks all attachments of each slot, not just the one showing. The scale has to be computed the
// same way as in Draw, or the textures requested here would be for other sizes than the ones
// drawn.
void Skeleton::Prepare(const Transform::Affine& toPixels, float rasterFactor, bool flashes) const {
    for (const Slot& slot : slots_) {
        const Bone& bone = bones_[size_t(slot.data->bone)];
        for (const AttachmentData& a : slot.data->attachments) {
            SvgImage* image = a.image.get();
            // The image size is a divisor below, so empty images are skipped along with shapes.
            if (a.kind != AttachmentData::Kind::Image || !image || image->size().x <= 0 || image->size().y <= 0) continue;
            const Transform::Affine m = toPixels * bone.world * PlacementMatrix(a.x, a.y, a.rotation, a.scaleX, a.scaleY);
            const float scale = Geometry::MaxScale(m) * std::max(a.width / image->size().x, a.height / image->size().y) *
                                bone.rasterFactor * rasterFactor;
            image->TextureForScale(scale);
            if (flashes) image->SilhouetteForScale(scale);
        }
    }
}

void Skeleton::Draw(Renderer& renderer, const Transform::Affine& toPixels, Color tint, float rasterFactor) const {
    const Color base = color * tint;
    const bool lit = addColor.a > 0.002f;
    // The light is weighted by its alpha up front: (1, 0.5, 0) at alpha 0.5 adds (0.5, 0.25, 0).
    const Color add{addColor.r * addColor.a, addColor.g * addColor.a, addColor.b * addColor.a, 1};
    for (const Slot& slot : slots_) {
        if (slot.attachment < 0) continue;
        const AttachmentData& a = slot.data->attachments[size_t(slot.attachment)];
        const Color c = base * slot.color;
        if (c.a <= 0.002f) continue;
        const Bone& bone = bones_[size_t(slot.data->bone)];
        const Transform::Affine m = toPixels * bone.world * PlacementMatrix(a.x, a.y, a.rotation, a.scaleX, a.scaleY);
        if (a.kind == AttachmentData::Kind::Image) {
            SvgImage* image = a.image.get();
            if (!image) continue;
            // The pivot is a fraction of the size and sits at the local origin. A 2 by 1 image
            // with pivot (0.5, 0.5) spans (-1, -0.5) to (1, 0.5).
            const Vec2 lo{-a.pivot.x * a.width, -a.pivot.y * a.height};
            const Vec2 hi = lo + Vec2{a.width, a.height};
            // Pixels per SVG unit = the scale on screen of one world unit × world units per SVG unit.
            const float scale = Geometry::MaxScale(m) * std::max(a.width / image->size().x, a.height / image->size().y) *
                                bone.rasterFactor * rasterFactor;
            Texture* tex = image->TextureForScale(scale);
            if (!tex) continue;
            // Starts at the corner with the highest y, which takes texture row 0, because y points
            // up in skeleton space and down in the texture.
            const Vec2 p[4] = {m.Apply({lo.x, hi.y}), m.Apply({hi.x, hi.y}), m.Apply({hi.x, lo.y}), m.Apply({lo.x, lo.y})};
            const SDL_Color sc = ToSdlColor(c);
            const SDL_Vertex v[4] = {{{p[0].x, p[0].y}, sc, {0, 0}},
                                     {{p[1].x, p[1].y}, sc, {1, 0}},
                                     {{p[2].x, p[2].y}, sc, {1, 1}},
                                     {{p[3].x, p[3].y}, sc, {0, 1}}};
            static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
            renderer.DrawGeometry(tex, v, 4, kQuad, 6);
            Texture* shape = lit ? image->SilhouetteForScale(scale) : nullptr;
            if (shape) {
                // The glow carries the slot's alpha, so a fading slot flashes more faintly.
                const SDL_Color ac = ToSdlColor(Color{add.r, add.g, add.b, c.a});
                SDL_Vertex glow[4] = {v[0], v[1], v[2], v[3]};
                for (SDL_Vertex& g : glow) g.color = ac;
                renderer.DrawGeometry(shape, glow, 4, kQuad, 6, BlendMode::Additive);
            }
        } else {
            vertices_.clear();
            indices_.clear();
            scratch_.clear();
            float minY = a.points[0].y, maxY = minY;
            for (const Vec2& pt : a.points) minY = std::min(minY, pt.y), maxY = std::max(maxY, pt.y);
            for (const Vec2& pt : a.points) {
                const Vec2 px = m.Apply(pt);
                scratch_.push_back(px);
                // The gradient runs over the outline's own height: the lowest point gets
                // fillBottom, the highest gets fill. A flat outline would divide by zero and takes
                // fill instead.
                const float t = maxY > minY ? (pt.y - minY) / (maxY - minY) : 1.f;
                vertices_.push_back(SDL_Vertex{{px.x, px.y}, ToSdlColor(Color::Lerp(a.fillBottom, a.fill, t) * c), {0, 0}});
            }
            // The triangles index the outline points, so they fit only while those points are the
            // first vertices. That is why the fill goes in before the stroke is given the buffers.
            indices_ = a.triangles;
            if (a.outlineWidth > 0)
                Geometry::Stroke(scratch_, true, a.outlineWidth * Geometry::MaxScale(m), ToSdlColor(a.outline * c), vertices_, indices_);
            renderer.DrawGeometry(nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
            if (lit) {
                const SDL_Color ac = ToSdlColor(Color{add.r, add.g, add.b, c.a});
                for (SDL_Vertex& v : vertices_) v.color = SDL_Color{ac.r, ac.g, ac.b, Uint8(v.color.a * ac.a / 255)};
                renderer.DrawGeometry(nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()),
                                      BlendMode::Additive);
            }
        }
    }
}

// Works from the world matrices and the current attachments. When nothing is shown, min and max
// are left untouched.
bool Skeleton::Bounds(Vec2& min, Vec2& max) const {
    bool any = false;
    for (const Slot& slot : slots_) {
        if (slot.attachment < 0) continue;
        const AttachmentData& a = slot.data->attachments[size_t(slot.attachment)];
        const Transform::Affine m = bones_[size_t(slot.data->bone)].world * PlacementMatrix(a.x, a.y, a.rotation, a.scaleX, a.scaleY);
        auto add = [&](Vec2 p) {
            p = m.Apply(p);
            if (!any) min = max = p, any = true;
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        };
        if (a.kind == AttachmentData::Kind::Image) {
            const Vec2 lo{-a.pivot.x * a.width, -a.pivot.y * a.height};
            // All four corners are needed, since under rotation any of them can be the outermost.
            add(lo);
            add(lo + Vec2{a.width, a.height});
            add({lo.x, lo.y + a.height});
            add({lo.x + a.width, lo.y});
        } else {
            for (const Vec2& p : a.points) add(p);
        }
    }
    return any;
}
