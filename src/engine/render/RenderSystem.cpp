/*
 * Draws the world for the Renderer, whose DrawFrame calls DrawWorld and then DrawEffects.
 * DrawWorld picks where the picture goes (the output itself, pixels the effects rewrite in place,
 * or frameTarget_) and leaves the choice in worldInPlace_ and worldInTarget_, which DrawEffects
 * reads and clears. Drawables and effects are listed as raw pointers guarded by their registered_
 * flag, while rigs and layers are Refs that may turn null. A scene load frees unused art and sets
 * prepareAll_, which the next DrawWorld with a camera acts on.
 */
#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TransformInterpolator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/ParallaxLayer.hpp"
#include "engine/render/Renderable.hpp"
#include "engine/render/ScreenEffect.hpp"
#include "engine/render/SoftwareFrame.hpp"
#include "engine/render/SvgDocument.hpp"

RenderSystem::RenderSystem(Renderer* renderer, std::string assetRoot)
    : renderer_(renderer), assetRoot_(std::move(assetRoot)) {
    instance_ = this;
    if (renderer_) {
        renderer_->SetAssetRoot(assetRoot_);
        renderer_->SetWorldPass([this](Renderer& r) { DrawWorld(r); });
        renderer_->SetEffectPass([this](Renderer& r) { DrawEffects(r); });
    }
    UpdateScreenSize();
}

// Clearing the flags turns a later Unregister or RemoveEffect into a no-op and lets the object
// register with another system. The renderer is not owned and its two callbacks capture this, so
// they must go too.
RenderSystem::~RenderSystem() {
    for (Renderable* d : drawables_) d->registered_ = false;
    for (ScreenEffect* e : effects_) e->registered_ = false;
    if (renderer_) {
        renderer_->SetWorldPass(nullptr);
        renderer_->SetEffectPass(nullptr);
    }
    if (instance_ == this) instance_ = nullptr;
}

// Follows the renderer's own rule, so paths resolve alike without one: with root "assets", "a.svg"
// becomes "assets/a.svg" and "/tmp/a.svg" stays as it is.
std::string RenderSystem::ResolvePath(const std::string& path) const {
    if (renderer_) return renderer_->ResolvePath(path);
    if (path.empty() || path[0] == '/' || assetRoot_.empty()) return path;
    return assetRoot_ + "/" + path;
}

// Without a renderer the result is null for good art too, so null alone does not mean failure.
// With one, the renderer has already called FailLoad and put the path into the error.
ImageHandle RenderSystem::LoadImage(const std::string& path) {
    std::string error;
    if (renderer_) {
        ImageHandle image = renderer_->LoadImage(path, error);
        if (!image) Log::Error("%s", error.c_str());
        return image;
    }
    // No picture (plain tests): still check the art, so broken files never go unnoticed.
    SvgDocument doc;
    if (!SvgDocument::Load(ResolvePath(path), doc, error)) {
        Log::Error("%s: %s", path.c_str(), error.c_str());
        if (Engine* engine = Engine::Current()) engine->FailLoad();
    }
    return nullptr;
}

// The sequence number is taken anew at each registration, so disabling and enabling a drawable
// moves it behind its equals in draw order, which puts it on top of them.
void RenderSystem::Register(Renderable* r) {
    if (r->registered_) return;
    r->registered_ = true;
    r->sequence_ = nextSequence_++;
    drawables_.push_back(r);
}

void RenderSystem::Unregister(Renderable* r) {
    if (!r->registered_) return;
    r->registered_ = false;
    auto it = std::find(drawables_.begin(), drawables_.end(), r);
    if (it != drawables_.end()) drawables_.erase(it);
}

void RenderSystem::AddEffect(ScreenEffect* e) {
    if (e->registered_) return;
    e->registered_ = true;
    effects_.push_back(e);
}

void RenderSystem::RemoveEffect(ScreenEffect* e) {
    if (!e->registered_) return;
    e->registered_ = false;
    effects_.erase(std::remove(effects_.begin(), effects_.end(), e), effects_.end());
}

void RenderSystem::UpdateScreenSize() {
    if (!renderer_) return;
    const SDL_Point p = renderer_->outputSize();
    Camera::SetScreenSize(Vec2{float(p.x), float(p.y)});
}

void RenderSystem::OnFrameBegin() { UpdateScreenSize(); }

namespace {
template <class T> void AddRef(std::vector<Ref<T>>& list, T* item) {
    for (const Ref<T>& r : list)
        if (r == item) return;
    list.push_back(item);
}
template <class T> void RemoveRef(std::vector<Ref<T>>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == item) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            return;
        }
}
// Steps the live entries and closes the gaps in the same pass: [A, dead, B] becomes [A, B], with w
// ending at 2. Disabled entries keep their place but are not stepped. Step must not add to or
// remove from this list, because w and i count on entries staying put.
template <class T> void StepAll(std::vector<Ref<T>>& list) {
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        T* item = list[i].Get();
        if (!item) continue;
        list[w++] = list[i];
        if (item->isActiveAndEnabled()) item->Step();
    }
    list.resize(w);
}
}  // namespace

void RenderSystem::AddLateStep(CameraRig* rig) { AddRef(rigs_, rig); }
void RenderSystem::RemoveLateStep(CameraRig* rig) { RemoveRef(rigs_, rig); }
void RenderSystem::AddLateStep(ParallaxLayer* layer) { AddRef(layers_, layer); }
void RenderSystem::RemoveLateStep(ParallaxLayer* layer) { RemoveRef(layers_, layer); }

void RenderSystem::OnLateUpdate() {
    StepAll(rigs_);
    StepAll(layers_);
}

void RenderSystem::OnSceneLoaded(Scene& /*scene*/) {
    // Art of the scene that went is freed now; art both scenes use stays rasterised.
    if (renderer_) renderer_->CollectUnused();
    // Only a flag here, because Prepare needs the view that DrawWorld works out.
    prepareAll_ = true;
    // Effects make their big rasters now, with the load, rather than on the frame they first show.
    if (renderer_) {
        const SDL_Point out = renderer_->outputSize();
        const bool inPlace = SoftwareFrame::Usable(renderer_->directSurface());
        for (ScreenEffect* e : effects_) e->Prepare(Vec2{float(out.x), float(out.y)}, inPlace);
    }
}

void RenderSystem::DrawWorld(Renderer& r) {
    drawn_ = 0;
    Camera* cam = Camera::main();
    const SDL_Point out = r.outputSize();
    bool useTarget = false;
    for (ScreenEffect* e : effects_)
        if (e->isActiveAndEnabled() && e->active()) useTarget = true;
    // Software pixels we can reach are worked on in place: no render target, no copies.
    worldInPlace_ = useTarget && SoftwareFrame::Usable(r.directSurface());
    if (useTarget && !worldInPlace_) {
        // The target follows the output size. If it cannot be created, worldInTarget_ stays false:
        // the world is drawn straight to the output and DrawEffects leaves it without effects.
        if (!frameTarget_ || frameTarget_->width() != out.x || frameTarget_->height() != out.y)
            frameTarget_ = r.CreateTargetTexture(out.x, out.y);
        if (frameTarget_) r.SetTarget(frameTarget_.get());
    }
    worldInTarget_ = useTarget && !worldInPlace_ && frameTarget_;
    r.Clear(cam ? cam->backgroundColor : Color::Black());
    // With no camera the frame is just the clear, and prepareAll_ stays set until a frame has one.
    if (!cam) return;
    PresentPoses(cam);
    WorldView view;
    view.renderer = &r;
    view.center = cam->center();
    view.size = Vec2{float(out.x), float(out.y)};
    // orthographicSize is half the visible height: at 1920x1080 and size 5, ppu is 1080 / 10 =
    // 108, and half below is about 8.9 by 5 world units.
    view.ppu = view.size.y / (2.f * cam->orthographicSize);
    const Vec2 half = view.size * (0.5f / view.ppu);
    view.minWorld = view.center - half;
    view.maxWorld = view.center + half;

    sorted_.clear();
    for (Renderable* d : drawables_) {
        if (!d->isActiveAndEnabled()) continue;
        // In view or not: what only shows later (a skeleton's other pictures) is made now.
        if (prepareAll_) d->Prepare(view);
        Vec2 lo, hi;
        if (d->Bounds(lo, hi) && !view.Visible(lo, hi)) continue;
        sorted_.push_back(d);
    }
    if (prepareAll_) ListHidden();
    prepareAll_ = false;
    PrepareHidden(view);
    // Sequence numbers are unique, so no two drawables compare equal. std::sort is not stable, and
    // without that last key ties could swap between frames and flicker.
    std::sort(sorted_.begin(), sorted_.end(), [](Renderable* a, Renderable* b) {
        const int la = a->sortingLayerID(), lb = b->sortingLayerID();
        if (la != lb) return la < lb;
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        const float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za > zb;
        return a->sequence_ < b->sequence_;
    });
    for (Renderable* d : sorted_) d->Draw(view);
    drawn_ = int(sorted_.size());
    r.Flush();
    RestorePoses();
}

void RenderSystem::ListHidden() {
    // What is hidden at the load and shows later (pooled effects, things that appear) is made
    // soon after, at the size it has now.
    hidden_.clear();
    GameObject::FindObjectsOfType<Renderable>(hidden_, true);
    // Whatever an earlier load left unprepared is dropped, and the cursor starts over.
    toPrepare_.clear();
    prepareNext_ = 0;
    for (Renderable* d : hidden_)
        if (!d->isActiveAndEnabled()) toPrepare_.push_back(d);
    hidden_.clear();
}

void RenderSystem::PrepareHidden(const WorldView& view) {
    // Entries since destroyed or enabled are skipped but still use up a turn, so 20 entries take
    // three frames: 8, 8 and 4. The first batch runs in the same frame as ListHidden.
    for (size_t n = 0; n < kPreparedPerFrame && prepareNext_ < toPrepare_.size(); ++n, ++prepareNext_)
        if (Renderable* d = toPrepare_[prepareNext_].Get(); d && !d->isActiveAndEnabled()) d->Prepare(view);
    if (prepareNext_ >= toPrepare_.size()) toPrepare_.clear(), prepareNext_ = 0;
}

void RenderSystem::PresentPoses(Camera* cam) {
    // Moving things at their interpolated poses, the view where the follow of those poses
    // puts it, and the backdrop layers placed for that view; all put back after drawing.
    TransformInterpolator::ApplyForDrawing();
    cameraPresented_ = nullptr;
    if (CameraRig* rig = cam->GetComponent<CameraRig>(); rig && rig->isActiveAndEnabled()) {
        Transform* t = cam->transform();
        cameraSaved_ = t->position();
        const Vec2 shown = rig->presentedPosition();
        // When the shown position equals the current one, cameraPresented_ stays null. The layers
        // then keep the places OnLateUpdate gave them, and RestorePoses has no camera to move
        // back.
        if (shown != cameraSaved_.xy()) {
            t->SetPosition(Vec3{shown.x, shown.y, cameraSaved_.z});
            cameraPresented_ = t;
        }
    }
    layerSaved_.clear();
    if (!cameraPresented_) return;
    for (const Ref<ParallaxLayer>& ref : layers_) {
        ParallaxLayer* layer = ref.Get();
        if (!layer || !layer->isActiveAndEnabled()) continue;
        // Saved before Step moves it, but after the earlier layers have moved.
        layerSaved_.push_back({layer->transform(), layer->transform()->position()});
        layer->Step();
    }
}

void RenderSystem::RestorePoses() {
    // Undone in the reverse order of PresentPoses: layers from last to first, then the camera,
    // then the interpolated poses. Each saved position was read after the steps before it, so
    // another order could put back a position that still contains one of them.
    for (auto it = layerSaved_.rbegin(); it != layerSaved_.rend(); ++it)
        if (Transform* t = it->first.Get()) t->SetPosition(it->second);
    layerSaved_.clear();
    if (Transform* t = cameraPresented_.Get()) t->SetPosition(cameraSaved_);
    cameraPresented_ = nullptr;
    TransformInterpolator::RestoreAfterDrawing();
}

void RenderSystem::DrawEffects(Renderer& r) {
    if (worldInPlace_) {
        worldInPlace_ = false;
        frameTarget_.reset();
        effectTarget_.reset();
        // Fetched again rather than kept from DrawWorld; if it is no longer usable, the world
        // stays as drawn.
        SDL_Surface* pixels = r.directSurface();
        if (!SoftwareFrame::Usable(pixels)) return;
        for (ScreenEffect* e : effects_) {
            if (!e->isActiveAndEnabled() || !e->active()) continue;
            ScreenEffectPass pass(r, pixels, effectScratch_);
            e->Render(pass);
            r.Flush();
        }
        return;
    }
    // The world is already on the output. Both targets are let go, so these screen-sized textures
    // are held only while effects need them.
    if (!worldInTarget_) {
        frameTarget_.reset();
        effectTarget_.reset();
        return;
    }
    worldInTarget_ = false;
    std::vector<ScreenEffect*>& live = liveEffects_;
    live.clear();
    for (ScreenEffect* e : effects_)
        if (e->isActiveAndEnabled() && e->active()) live.push_back(e);
    if (live.empty()) {  // cannot happen: DrawWorld checked; keep the picture anyway
        r.SetTarget(nullptr);
        r.DrawTexture(frameTarget_.get(), SDL_FRect{0, 0, float(frameTarget_->width()), float(frameTarget_->height())});
        return;
    }
    const SDL_Point out{frameTarget_->width(), frameTarget_->height()};
    Texture* source = frameTarget_.get();
    // Each effect reads the previous result and writes to the other texture, the last one to the
    // screen. With three: frameTarget_ to effectTarget_, back to frameTarget_, then to the screen.
    // A single effect never needs effectTarget_.
    for (size_t i = 0; i < live.size(); ++i) {
        const bool last = i + 1 == live.size();
        Texture* dest = nullptr;
        if (!last) {
            if (!effectTarget_ || effectTarget_->width() != out.x || effectTarget_->height() != out.y)
                effectTarget_ = r.CreateTargetTexture(out.x, out.y);
            dest = source == effectTarget_.get() ? frameTarget_.get() : effectTarget_.get();
        }
        r.SetTarget(dest);
        ScreenEffectPass pass(r, source, Vec2{float(out.x), float(out.y)}, effectScratch_);
        live[i]->Render(pass);
        r.Flush();
        source = dest;
    }
    r.SetTarget(nullptr);
}
