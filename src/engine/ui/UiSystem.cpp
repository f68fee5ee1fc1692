/*
 * Drives the UI in two halves of a frame: input goes to the event system and the keyboard focus at
 * the start, and after the late update the controls refresh their looks, the canvases are laid out
 * and the focus is refreshed. Layout walks down from each active root canvas, writing rectangles,
 * window matrices, inherited group values and draw lists, with parents finished before their
 * children. Input at the start of a frame therefore meets the layout made in the frame before.
 * After a scene load a second walk queues the hidden graphics, which are then prepared a few per
 * frame. The list of canvases lives in the event system and is shared with layout.
 */
#include "engine/ui/UiSystem.hpp"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/VirtualButtons.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

// What the layout walk hands down the tree. Each child gets its own copy, so a group's alpha or a
// nested canvas's draw list reaches that child's subtree and not its siblings.
struct CanvasLayoutState {
    Canvas* canvas;
    std::vector<Ref<Graphic>>* drawList;
    float alpha;
    bool blocks;
    float rasterFactor;  // see Graphic::rasterFactor
};

namespace {
Transform::Affine Translate(Vec2 p) { return Transform::Affine{1, 0, p.x, 0, 1, p.y}; }
// Scales first, then rotates: at 90 degrees with scale (2, 1) the point (1, 0) goes to (0, 2).
Transform::Affine RotateScale(float degrees, Vec2 s) {
    const float r = degrees * Mathf::Deg2Rad, c = std::cos(r), n = std::sin(r);
    return Transform::Affine{c * s.x, -n * s.y, 0, n * s.x, c * s.y, 0};
}

// Where a child's rectangle lands in its parent's (anchors, pivot, size delta, position) and its
// local-to-window matrix.
void Place(const RectTransform& rt, const Transform& child, const RectTransform::Rect& parentRect,
           const Transform::Affine& parentMatrix, RectTransform::Rect& rect, Transform::Affine& toScreen) {
    const Vec3 lp = child.localPosition();
    const Vec3 ls = child.localScale();
    const Vec2 parentSize{parentRect.width, parentRect.height};
    const Vec2 parentMin{parentRect.x, parentRect.y};
    // The anchors span a box inside the parent. In a parent 200 wide starting at -100, anchors 0
    // and 1 give -100 to 100, while two anchors of 0.5 give the single point 0.
    const Vec2 boxMin{parentMin.x + rt.anchorMin.x * parentSize.x, parentMin.y + rt.anchorMin.y * parentSize.y};
    const Vec2 boxMax{parentMin.x + rt.anchorMax.x * parentSize.x, parentMin.y + rt.anchorMax.y * parentSize.y};
    // sizeDelta is added to the anchor box: with equal anchors it is the whole size, with anchors
    // 0 and 1 a delta of -24 in a 200 wide parent leaves 176.
    const Vec2 size = boxMax - boxMin + rt.sizeDelta;
    const Vec2 ref{boxMin.x + (boxMax.x - boxMin.x) * rt.pivot.x, boxMin.y + (boxMax.y - boxMin.y) * rt.pivot.y};
    const Vec2 at = ref + lp.xy();
    // Rotation and scale act about the pivot because the translation to it is applied last.
    // visualScale enters the matrix only, so it enlarges or shrinks the subtree on screen without
    // changing any rectangle.
    toScreen = parentMatrix * Translate(at) * RotateScale(child.localRotation(), Vec2{ls.x, ls.y} * rt.visualScale);
    // The rectangle is relative to the pivot: 100 wide with pivot 0.5 runs from -50 to 50.
    // Children are placed against it in this same space.
    rect = RectTransform::Rect{-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

// Scaled away from rest only for a moment (a press, a zoom): pictures are rasterised at rest.
float RestFactor(const RectTransform& rt, Vec3 localScale, float factor) {
    float transient = rt.visualScale;
    // Without scaleAnimates a local scale counts as part of the rest size and is not cancelled.
    if (rt.scaleAnimates) transient *= std::max(std::fabs(localScale.x), std::fabs(localScale.y));
    // Dividing cancels the momentary scale: at 0.5 a factor of 1 becomes 2. A scale close to zero
    // leaves the factor alone, since the quotient would grow without bound.
    return transient > 1e-4f && transient != 1.f ? factor / transient : factor;
}
}  // namespace

UiSystem::UiSystem(Vec2 screenWithoutRenderer) : fallback_(screenWithoutRenderer) {
    instance_ = this;
    VirtualButtons::SetClickHandler(&UiSystem::ClickByName);
    // Canvases made before the system existed.
    std::vector<Canvas*> existing;
    GameObject::FindObjectsOfType<Canvas>(existing);
    for (Canvas* c : existing) Register(c);
}

UiSystem::~UiSystem() {
    VirtualButtons::SetClickHandler(nullptr);
    // A system created later may have taken the slot already, and its pointer must stay.
    if (instance_ == this) instance_ = nullptr;
}

Vec2 UiSystem::screenSize() const {
    if (Renderer* r = Renderer::Current()) {
        const SDL_Point p = r->outputSize();
        // An output with a zero side falls through to the fallback size.
        if (p.x > 0 && p.y > 0) return {float(p.x), float(p.y)};
    }
    return fallback_;
}

void UiSystem::Register(Canvas* canvas) {
    for (const Ref<Canvas>& c : events_.canvases)
        if (c.Get() == canvas) return;
    // The serial grows with every registration, so a canvas that unregisters and registers again
    // counts as the newest. A repeated call for a listed canvas returned above and keeps its
    // number.
    canvas->enableSerial_ = ++serial_;
    events_.canvases.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    auto& list = events_.canvases;
    // Expired references are swept out along with the canvas asked for.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<Canvas>& c) { return !c || c.Get() == canvas; }),
               list.end());
}

// The order matters: pointer use hides the focus before Return is looked at, so a Return in the
// same frame goes to Submit. A frame that submits this way skips its navigation input.
void UiSystem::OnFrameBegin() {
    // A pointer in use hides the keyboard focus.
    if (!Input::pointerEvents().empty()) focus_.PointerUsed();
    for (const Input::PointerEvent& e : Input::pointerEvents()) events_.Process(e);
    // Without a visible focus, Return presses the control pressed last, as it always has.
    if (!focus_.visible() && (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER))) events_.Submit();
    else
        for (Input::Nav n : Input::navigation()) focus_.Navigate(n);
}

void UiSystem::OnSceneLoaded(Scene& scene) {
    // Room for a few children more on each, for the icons and numbers reparented into the HUD.
    constexpr size_t kSpareChildren = 16;
    // Room in each canvas's draw list and in the list of controls for everything the scene holds
    // (hidden panels and spare pooled labels included), and some.
    constexpr size_t kSpare = 64;
    size_t graphics = 0, controls = 0;
    std::vector<Canvas*> canvases;
    scene.ForEachObject([&](GameObject* go) {
        if (RectTransform* rt = go->GetComponent<RectTransform>()) {
            graphics += rt->Graphics().size();
            go->transform()->ReserveChildren(kSpareChildren);
        }
        if (go->GetComponent<Selectable>()) ++controls;
        if (Canvas* c = go->GetComponent<Canvas>()) canvases.push_back(c);
        return false;
    });
    // Each canvas gets room for the whole scene's graphics, not just its own: 300 graphics reserve
    // 364 entries in each list.
    for (Canvas* c : canvases) c->drawList_.reserve(graphics + kSpare);
    // A control may be counted both in the scene and in the registered list, which makes the
    // reserve too large rather than too small.
    controlsScratch_.reserve(controls + Selectable::all().size() + kSpare);
    // Only a flag, because placing hidden UI needs the canvas rectangles that the next layout
    // writes.
    prepareHidden_ = true;
}

void UiSystem::OnSceneUnloading(Scene&) {
    // A queue not yet worked off belongs to the scene going away. The index is reset with it, so
    // the next load starts from its first entry.
    hidden_.clear();
    hiddenNext_ = 0;
    events_.ReleaseAll();
    FontLibrary::ReleaseTextures();
}

namespace {
// The control a click by name goes to: the first active object of that name, its button before
// its toggle.
Selectable* ClickTarget(const std::string& objectName) {
    // Only the one object found counts: if it has no enabled button or toggle, another object of
    // the same name is not tried.
    GameObject* go = GameObject::Find(objectName);
    if (!go) return nullptr;
    if (Button* b = go->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    if (Toggle* t = go->GetComponent<Toggle>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}
}  // namespace

bool UiSystem::ClickByName(const std::string& objectName) {
    // With no target both casts give null, and the click reports false.
    Selectable* target = ClickTarget(objectName);
    if (auto* b = dynamic_cast<Button*>(target)) return b->Click();
    if (auto* t = dynamic_cast<Toggle*>(target)) return t->Click();
    return false;
}

bool UiSystem::CanClickByName(const std::string& objectName) {
    const Selectable* target = ClickTarget(objectName);
    // An enabled control can still be barred from interaction, so finding a target is not enough.
    return target && target->IsInteractable() && target->gameObject()->activeInHierarchy();
}

std::vector<std::string> UiSystem::ClickableNames() {
    std::vector<std::string> names;
    for (const Ref<Selectable>& s : Selectable::all()) {
        const Selectable* control = s.Get();
        if (!control || (!dynamic_cast<const Button*>(control) && !dynamic_cast<const Toggle*>(control))) continue;
        const std::string& name = control->gameObject()->name();
        // Asks by name instead of testing this control, because a shared name leads to whichever
        // object ClickTarget finds.
        if (CanClickByName(name)) names.push_back(name);
    }
    // Sorting also brings equal names together, which unique needs, as it drops only neighbouring
    // repeats.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void UiSystem::OnLateUpdate() {
    // A copy into kept storage: looks may add or remove controls, and a frame must not allocate.
    controlsScratch_ = Selectable::all();
    // A look updated earlier in the loop may have destroyed a later control, hence the check on
    // each reference. Looks come before LayoutAll so that what they change shows in this frame.
    for (const Ref<Selectable>& s : controlsScratch_)
        if (s) s->UpdateLook(Time::unscaledDeltaTime());
    LayoutAll();
    if (prepareHidden_) {
        prepareHidden_ = false;
        // LayoutAll has just filled canvasScratch_, and the same conditions pick out the canvases
        // it laid out.
        for (const Ref<Canvas>& c : canvasScratch_) {
            Canvas* canvas = c.Get();
            if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas() || canvas->overrideSorting) continue;
            const RectTransform* rt = canvas->gameObject()->GetComponentCached<RectTransform>();
            if (!rt) continue;
            Graphic::Placement at;
            at.toScreen = rt->localToScreen();
            at.canvasScale = canvas->scaleFactor();
            PrepareHidden(canvas->transform(), rt->rect(), at, false);
        }
    }
    // Skipped entries use up the quota too: a queue of 20 takes three frames, with 8, 8 and 4.
    for (size_t n = 0; n < kHiddenPerFrame && hiddenNext_ < hidden_.size(); ++n, ++hiddenNext_) {
        const HiddenGraphic& h = hidden_[hiddenNext_];
        // A graphic destroyed or shown since it was queued needs no preparing.
        if (Graphic* g = h.graphic.Get(); g && !g->isActiveAndEnabled()) g->PrepareHidden(h.where);
    }
    if (hiddenNext_ >= hidden_.size()) hidden_.clear(), hiddenNext_ = 0;
    focus_.Refresh();
}

// Follows the same placement as LayoutChildren but also enters inactive branches, and keeps its
// results in the Placement passed down instead of writing them to the transforms. A child without
// a RectTransform ends the walk for its subtree.
void UiSystem::PrepareHidden(Transform* parent, const RectTransform::Rect& parentRect, const Graphic::Placement& at,
                             bool hidden) {
    for (Transform* child : parent->children()) {
        GameObject* go = child->gameObject();
        if (go->destroyPending()) continue;
        RectTransform* rt = go->GetComponentCached<RectTransform>();
        if (!rt) continue;
        // Hidden is inherited: an active label inside a closed panel is queued as well.
        const bool childHidden = hidden || !go->activeSelf();
        Graphic::Placement inner = at;
        RectTransform::Rect rect;
        Place(*rt, *child, parentRect, at.toScreen, rect, inner.toScreen);
        inner.rasterFactor = RestFactor(*rt, child->localScale(), at.rasterFactor);
        inner.rect = rect;
        if (childHidden)
            for (Graphic* g : rt->Graphics())
                if (g->enabled()) hidden_.push_back(HiddenGraphic{g, inner});
        PrepareHidden(child, rect, inner, childHidden);
    }
}

void UiSystem::LayoutAll() {
    auto& list = events_.canvases;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Canvas>& c) { return !c; }), list.end());
    // LayoutCanvas can disable and re-enable a canvas, so the walk uses a copy and not the list
    // that Register and Unregister edit. Canvases that override sorting are left out here, as
    // LayoutChildren handles them on reaching them in the tree.
    canvasScratch_ = list;
    for (const Ref<Canvas>& c : canvasScratch_)
        if (Canvas* canvas = c.Get(); canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas() &&
                                      !canvas->overrideSorting)
            LayoutCanvas(*canvas);
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    const Vec2 screen = screenSize();
    GameObject* cgo = canvas.gameObject();
    const CanvasScaler* scaler = cgo->GetComponentCached<CanvasScaler>();
    const float s = scaler ? scaler->ScaleFor(screen) : 1.f;
    canvas.scaleFactor_ = s;
    // The size in canvas units: a 2560x1440 window at scale 2 is 1280x720.
    canvas.size_ = screen / s;
    RectTransform* rt = cgo->GetComponentCached<RectTransform>();
    if (!rt) return;
    // Canvas units (y up) -> window pixels (y down); the canvas's own pivot at its centre.
    const Transform::Affine toPixels{s, 0, 0, 0, -s, screen.y};
    // At scale 2 in a 2560x1440 window, the local origin moves to (640, 360) and lands on pixel
    // (1280, 720), while the top edge, 360 above it, lands on pixel row 0.
    rt->localToScreen_ = toPixels * Translate(canvas.size_ * 0.5f);
    rt->rect_ = RectTransform::Rect{-canvas.size_.x * 0.5f, -canvas.size_.y * 0.5f, canvas.size_.x, canvas.size_.y};
    rt->canvas_ = &canvas;
    rt->laidOut_ = true;
    // An overlay made under another order is taken down and set up again so that the new
    // sortingOrder applies.
    if (canvas.overlayId_ && canvas.overlayOrder_ != canvas.sortingOrder && Renderer::Current()) {
        canvas.OnDisable();
        canvas.OnEnable();
    }
    // Clearing keeps the capacity, so the room reserved at scene load still serves.
    canvas.drawList_.clear();
    CanvasLayoutState state{&canvas, &canvas.drawList_, 1.f, true, 1.f};
    if (const CanvasGroup* g = cgo->GetComponentCached<CanvasGroup>()) state.alpha = g->alpha, state.blocks = g->blocksRaycasts;
    // The canvas's own graphic enters the list ahead of everything below it.
    for (Graphic* g : {cgo->GetComponentCached<Graphic>()})
        if (g && g->isActiveAndEnabled()) {
            g->groupAlpha_ = state.alpha, g->groupBlocks_ = state.blocks, g->rasterFactor_ = state.rasterFactor;
            state.drawList->push_back(g);
        }
    LayoutChildren(canvas.transform(), state);
}

// Reads the rectangle and matrix already written to the parent, so a parent must be placed before
// this is called for it. Graphics are appended depth first: a parent's come before its children's,
// and siblings follow child order.
void UiSystem::LayoutChildren(Transform* parent, CanvasLayoutState& state) {
    const RectTransform* prt = parent->gameObject()->GetComponentCached<RectTransform>();
    const RectTransform::Rect parentRect = prt ? prt->rect_ : RectTransform::Rect{};
    const Transform::Affine parentMatrix = prt ? prt->localToScreen_ : Transform::Affine{};
    for (Transform* child : parent->children()) {
        GameObject* go = child->gameObject();
        // Skipped objects keep the values from the last time they were laid out.
        if (!go->activeInHierarchy() || go->destroyPending()) continue;
        RectTransform* rt = go->GetComponentCached<RectTransform>();
        const Vec3 ls = child->localScale();
        if (rt) {
            Place(*rt, *child, parentRect, parentMatrix, rt->rect_, rt->localToScreen_);
            rt->canvas_ = state.canvas;
            rt->laidOut_ = true;
        }
        CanvasLayoutState inner = state;
        if (rt) inner.rasterFactor = RestFactor(*rt, ls, inner.rasterFactor);
        if (const CanvasGroup* g = go->GetComponentCached<CanvasGroup>()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner one ignores
            // its parents. Blocking needs every group on the way to agree, unless one ignores
            // those above it.
            inner.alpha = g->ignoreParentGroups ? g->alpha : inner.alpha * g->alpha;
            inner.blocks = g->ignoreParentGroups ? g->blocksRaycasts : inner.blocks && g->blocksRaycasts;
        }
        Canvas* nested = go->GetComponentCached<Canvas>();
        // A canvas with its own sorting collects its subtree in its own draw list, which leaves
        // the enclosing list without those graphics. Scale and group values still come from the
        // enclosing canvas.
        if (nested && nested->overrideSorting) {
            nested->scaleFactor_ = state.canvas->scaleFactor_;
            nested->size_ = rt ? Vec2{rt->rect_.width, rt->rect_.height} : state.canvas->size_;
            nested->drawList_.clear();
            inner.canvas = nested;
            inner.drawList = &nested->drawList_;
            if (rt) rt->canvas_ = nested;
        }
        if (rt) {
            // The check on enabled is sufficient here, since inactive objects were passed over
            // above.
            for (Graphic* g : rt->Graphics())
                if (g->enabled()) {
                    g->groupAlpha_ = inner.alpha;
                    g->groupBlocks_ = inner.blocks;
                    g->rasterFactor_ = inner.rasterFactor;
                    inner.drawList->push_back(g);
                }
            // Inside the RectTransform check, so a plain object cuts its whole subtree out of the
            // layout.
            LayoutChildren(child, inner);
        }
    }
}
