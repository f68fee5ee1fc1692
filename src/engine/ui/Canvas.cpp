/*
 * Hooks a canvas into the renderer and draws its graphics. Enabling registers the canvas with the
 * UI system and, for a root canvas, adds an overlay whose callback runs Draw; disabling undoes
 * both. Draw walks the laid-out list and tries the special routes for each graphic first, with
 * general triangles last. CanvasScaler only computes the factor between window pixels and canvas
 * units.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    if (overrideSorting) return true;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponentCached<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Instance()) ui->Register(this);
    if (Renderer* r = Renderer::Current(); r && isRootCanvas()) {
        // The callback holds a Ref instead of a raw pointer, so it draws nothing if the canvas is
        // gone when it runs.
        Ref<Canvas> self(this);
        overlayOrder_ = sortingOrder;
        overlayId_ = r->AddOverlay(sortingOrder, [self](Renderer& renderer) {
            if (Canvas* c = self.Get()) c->Draw(renderer);
        });
    }
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Instance()) ui->Unregister(this);
    if (overlayId_ && Renderer::Current()) Renderer::Current()->RemoveOverlay(overlayId_);
    // Zeroed so that a second call, from OnDestroy, doesn't remove the overlay again.
    overlayId_ = 0;
}

void Canvas::OnDestroy() { OnDisable(); }

void Canvas::Draw(Renderer& r) {
    // Only what the UI system laid out is drawn (without one, a canvas shows nothing).
    static UiMesh mesh;  // reused: drawing happens on the main thread only
    if (mesh.vertices.capacity() == 0) mesh.Reserve(UiMesh::kReservedQuads);
    for (const Ref<Graphic>& ref : drawList_) {
        Graphic* g = ref.Get();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (g->DrawDirect(r, g->groupAlpha())) continue;
        mesh.Clear();
        g->Populate(mesh, g->groupAlpha());
        if (mesh.indices.empty()) continue;
        // One plain picture: blitted, which the software renderer does many times faster.
        if (mesh.rect && mesh.quads == 1) {
            if (mesh.texture) r.DrawImageRect(mesh.texture, mesh.rectDst, mesh.rectColor, BlendMode::Alpha, &mesh.rectUv);
            else r.FillRect(mesh.rectDst, mesh.rectColor);
            continue;
        }
        // A rounded panel: the software renderer fills its rows far faster than its triangles.
        if (mesh.convexFan && r.FillConvexPolygon(mesh.vertices.data() + 1, int(mesh.vertices.size()) - 1)) continue;
        r.DrawGeometry(mesh.texture, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
    }
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    const float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    // With the default 1280x720 reference, a 1024x768 window gives sx 0.8 and sy about 1.07.
    // Expand takes 0.8, which fits the full width and leaves 960 units of height.
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: {
        const float m = Mathf::Clamp01(matchWidthOrHeight);
        // Blends in log space so that doubling and halving cancel out: sx 2 and sy 0.5 with m 0.5
        // give a scale of 1, where a plain average would give 1.25.
        return std::pow(2.f, Mathf::Lerp(std::log2(sx), std::log2(sy), m));
    }
    }
    return 1.f;
}
