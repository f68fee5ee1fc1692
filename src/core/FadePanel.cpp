/*
 * Runs a scene change as a small state machine. LoadLevel starts covering the screen and enters
 * Waiting; a delayed call or the end of the fade then calls RunLoadSequence, which starts the
 * background load and enters Loading. Update watches the progress, holds the finished load for a
 * moment, then lets the scene activate and has FinishLoad uncover the screen. Setting::isIran
 * chooses between the fade image and the curtain, though loading by index darkens the image in
 * either case.
 */
#include "core/FadePanel.hpp"

#include "core/Constants.hpp"
#include "core/LoadingCurtain.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "services/SoundManager.hpp"

void FadePanel::Awake() {
    Singleton<FadePanel>::Awake();
    // A duplicate panel stops here, so it does not build a second canvas.
    if (!IsTheInstance()) return;
    if (!panel) BuildVisuals();
}

void FadePanel::BuildVisuals() {
    // A canvas of our own, above everything, that survives scene changes with us.
    auto* canvas = gameObject()->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    gameObject()->AddComponent<CanvasScaler>();
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    Transform* root = transform();

    Image* bg = UiFactory::CreateImage("BG", root, {0.5f, 0.5f}, {0, 0}, {1280, 720}, Color(0.02f, 0.02f, 0.05f, 0.f));
    bg->rectTransform()->SetStretch();
    // The image spans the screen even at alpha 0, so as a raycast target it would take the clicks
    // meant for the UI beneath it.
    bg->raycastTarget = false;
    panel = bg->gameObject();
    if (Setting::isIran) return;  // the Persian build fades; it has no curtain

    // The halves need no size here, because LoadingCurtain::Apply places them through their
    // anchors.
    Image* left = UiFactory::CreateImage("CurtainLeft", root, {0, 0.5f}, {0, 0}, {0, 0}, Color::White(),
                                         "art/ui/curtain_left.svg");
    Image* right = UiFactory::CreateImage("CurtainRight", root, {1, 0.5f}, {0, 0}, {0, 0}, Color::White(),
                                          "art/ui/curtain_right.svg");
    for (Image* half : {left, right}) {
        half->rectTransform()->SetStretch();
        half->raycastTarget = false;
    }
    Image* star = UiFactory::CreateImage("Loading", root, {0.5f, 0.5f}, {0, 0}, {220, 220}, Color::White(),
                                         "art/ui/loading_star.svg");
    star->raycastTarget = false;
    // The curtain component sits on the emblem, so `loading` is both the object StartRotating
    // spins and the one Curtain() searches.
    auto* curtain = star->gameObject()->AddComponent<LoadingCurtain>();
    curtain->leftHalf = left->rectTransform();
    curtain->rightHalf = right->rectTransform();
    curtain->emblem = star->rectTransform();
    loading = star->gameObject();
}

void FadePanel::Start() {
    if (Setting::isIran) {
        if (!panel)
            if (Transform* bg = transform()->Find("BG")) panel = bg->gameObject();
        loading.Reset();
        return;
    }
    // "Nothing" matches no branch in LoadingCurtain::Apply, which leaves the halves outside the
    // screen and the emblem at scale 0.
    if (LoadingCurtain* c = Curtain()) c->SetAnimation("Nothing", false);
}

Image* FadePanel::PanelImage() const {
    GameObject* p = panel.Get();
    return p ? p->GetComponent<Image>() : nullptr;
}

LoadingCurtain* FadePanel::Curtain() const {
    GameObject* l = loading.Get();
    return l ? l->GetComponent<LoadingCurtain>() : nullptr;
}

void FadePanel::FadePanelTo(float alpha, std::function<void()> done) {
    Image* img = PanelImage();
    if (!img) {
        if (done) done();
        return;
    }
    TweenHandle fade = img->DoFade(alpha, kFadeSeconds).SetEase(Ease::OutSine).SetUpdate(true);
    if (done) fade.OnComplete(std::move(done));
}

void FadePanel::StartRotating() {
    GameObject* l = loading.Get();
    if (!l) return;
    // One full turn a second. Linear easing avoids a slowdown where turns join, and incremental
    // loops carry on from the last angle.
    rotating = Tween::Rotate(l->transform(), l->transform()->localRotation() - 360.f, 1.f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Incremental)
                   .SetUpdate(true);
}

void FadePanel::LoadLevel(const std::string& levelName) {
    sceneName = levelName;
    // Marks a load by name, since RunLoadSequence uses the index only when it is above 0.
    scene = -1;
    Ref<FadePanel> self = this;
    if (Setting::isIran) {
        FadePanelTo(1.f);
        // The wait is as long as the fade, so the load starts once the screen is covered. The
        // callback tests `self` again because the panel may be gone by then.
        Tween::DelayedCall(kFadeSeconds, [self] {
            if (self) self->RunLoadSequence();
        }, true);
    } else {
        LoadingCurtain* curtain = Curtain();
        if (!curtain) {
            Log::Warning("FadePanel: no loading curtain; '%s' is not loaded", levelName.c_str());
            // Leaves step_ untouched, so busy() does not report a load that never began.
            return;
        }
        loading->SetActive(true);
        SoundManager::Instance()->PlaySound(SoundID::Whoosh2, SoundType::Replace);
        curtain->SetAnimation("Close", false);
        // Must follow SetAnimation, which empties the queue. "Idle" takes over when "Close" ends
        // and keeps the screen covered while the scene loads.
        curtain->AddAnimation("Idle", true, LoadingCurtain::kCloseSeconds);
        Tween::DelayedCall(LoadingCurtain::kCloseSeconds, [self] {
            if (self) self->RunLoadSequence();
        }, true);
    }
    step_ = Step::Waiting;
    StartRotating();
}

void FadePanel::LoadLevel(int level) {
    scene = level;
    // A name left from an earlier load would otherwise be used for level 0, which falls back to
    // the first scene only when the name is empty.
    sceneName.clear();
    Ref<FadePanel> self = this;
    FadePanelTo(1.f, [self] {
        if (!self) return;
        if (GameObject* l = self->loading.Get()) l->SetActive(true);
        self->RunLoadSequence();
    });
    step_ = Step::Waiting;
    StartRotating();
}

void FadePanel::RunLoadSequence() {
    // Stops running tweens, the emblem's spin included, before their scene is replaced. Fades
    // started later, such as the one in FinishLoad, are unaffected.
    Tween::KillAll();
    SceneManager& scenes = Engine::Current()->scenes();
    std::string name = sceneName;
    // Index 0 or below loads by name; with no name, index 0 means the first scene's name
    // (an empty name would leave the player behind a closed curtain).
    if (scene <= 0 && name.empty() && scene == 0) name = scenes.NameOf(0);
    async = scene > 0 ? scenes.LoadSceneAsync(scene) : scenes.LoadSceneAsync(name);
    if (!async) {
        // Unknown scene: show the current one again rather than a covered screen.
        Log::Error("FadePanel: cannot load '%s'", scene > 0 ? std::to_string(scene).c_str() : name.c_str());
        FinishLoad();
        return;
    }
    // The loaded scene must not appear before the hold is over; Update sets this back to true.
    async->allowSceneActivation = false;
    step_ = Step::Loading;
}

void FadePanel::Update() {
    switch (step_) {
    case Step::Idle:
    case Step::Waiting: return;
    case Step::Loading:
        if (async && async->progress >= kReadyProgress) {
            step_ = Step::Holding;
            holdLeft_ = kHoldSeconds;
        }
        return;
    case Step::Holding:
        // Unscaled time lets the hold run out even when the game's time scale is 0. The count
        // starts the frame after the load became ready, about 30 frames at 60 a second.
        holdLeft_ -= Time::unscaledDeltaTime();
        if (holdLeft_ <= 0.f) {
            if (async) async->allowSceneActivation = true;
            FinishLoad();
        }
        return;
    }
}

void FadePanel::FinishLoad() {
    step_ = Step::Idle;
    if (Setting::isIran || !Curtain()) {
        FadePanelTo(0.f);
        return;
    }
    Curtain()->SetAnimation("Open", false);
    // Loading by index darkens this image even with a curtain, so it is cleared at once to let the
    // parting halves show the new scene.
    if (Image* img = PanelImage()) img->SetAlpha(0.f);
}
