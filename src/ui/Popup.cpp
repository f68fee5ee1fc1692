/*
 * Plays the opening and closing animations of modal popups and keeps the shared count that stacks
 * them. An opening raises the count and takes the new value as the popup's depth; a close lowers
 * it only after its animation has ended and its callback has run. The counted_ flag guards each
 * lowering, so a popup that is closed and later destroyed gives its place back once. The tweens
 * are set to run in real time, because popups also open and close while the game's time stands
 * still.
 */
#include "ui/Popup.hpp"

#include <algorithm>

#include "core/Constants.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "services/SoundManager.hpp"
#include "ui/LanguageController.hpp"
#include "ui/PopupManager.hpp"

namespace {
Image* BgImage(const Ref<GameObject>& bg) { return bg ? bg->GetComponent<Image>() : nullptr; }
}  // namespace

void Popup::OpenPopupAnim(std::function<void()> done) {
    ++currentStep;
    counted_ = true;
    // A reopened popup may still have its old entry here, since closing only clears counted_. The
    // list order is therefore not reliable as the stack order, and OpenPopups sorts by popupStep.
    if (std::find(countedList_.begin(), countedList_.end(), Ref<Popup>(this)) == countedList_.end())
        countedList_.push_back(Ref<Popup>(this));
    popupStep = currentStep;
    SoundManager::Instance()->PlaySound(SoundID::ThrowDart, SoundType::Replace, 0.f);

    Transform* bgT = transform()->Find("BG");
    bg = bgT ? bgT->gameObject() : nullptr;
    if (Image* img = BgImage(bg)) {
        // A fade left from an earlier close would otherwise go on changing the same alpha.
        Tween::Kill(img);
        Color c = img->color();
        c.a = 0;
        img->SetColor(c);
        img->DoFade(kBgAlpha, kAnimSeconds).SetEase(Ease::OutSine).SetUpdate(true);
    }

    Transform* contentT = transform()->Find("Content");
    content = contentT ? contentT->gameObject() : nullptr;
    // Without a "Content" child there is no zoom, so `done` is not called and isClicked is not
    // cleared.
    if (!contentT) return;
    isAnimating = true;
    Tween::Kill(contentT);
    // Its pictures are made once at their open size, and drawn scaled while it zooms.
    if (auto* rt = content->GetComponent<RectTransform>()) rt->scaleAnimates = true;
    contentT->SetLocalScale({kZoomFrom, kZoomFrom, 0});
    Ref<Popup> self = this;
    Tween::Scale(contentT, Vec3{1, 1, 0}, kAnimSeconds)
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([self, done = std::move(done)] {
            Popup* p = self.Get();
            if (!p) return;
            p->isClicked = false;
            // `done` may destroy the popup, so the reference is looked up again afterwards.
            // isAnimating is still true while `done` runs, which keeps the back key ignored until
            // it returns.
            if (done) done();
            if ((p = self.Get())) p->isAnimating = false;
        });
}

void Popup::ClosePopupAnim(std::function<void()> callback) {
    SoundManager::Instance()->PlaySound(SoundID::ThrowDart, SoundType::Replace, 0.f);
    Ref<Popup> self = this;
    // The close completes with the background fade; a popup without one completes with its
    // panel, and one with neither at once.
    auto finish = [self, callback = std::move(callback)] {
        if (callback) callback();
        if (Popup* p = self.Get()) p->Uncount();
    };
    Image* img = BgImage(bg);
    Transform* contentT = content ? content->transform() : nullptr;
    if (img) {
        Tween::Kill(img);
        img->DoFade(0.f, kAnimSeconds).SetEase(Ease::OutSine).SetUpdate(true).OnComplete(finish);
    }
    if (contentT) {
        Tween::Kill(contentT);
        TweenHandle zoom = Tween::Scale(contentT, Vec3{kZoomFrom, kZoomFrom, 0}, kAnimSeconds)
                               .SetEase(Ease::InBack)
                               .SetUpdate(true);
        // One tween alone carries `finish`; attached to both, it would run the callback twice.
        if (!img) zoom.OnComplete(finish);
    }
    if (!img && !contentT) finish();
}

void Popup::CheckOnBack(const std::function<void()>& action) {
    // With two popups open at steps 1 and 2, currentStep is 2 and only the second one passes. Once
    // its close has lowered the count to 1, the first one hears the key again.
    if (isAnimating || !Input::BackKey() || popupStep != currentStep) return;
    if (action) action();
}

void Popup::OpenFirstOffer() { PopupManager::Instance()->OpenFirstOfferPopup(); }

bool Popup::CloseWithAnim(std::function<void()> after, bool destroyObject) {
    if (isClicked) return false;
    isClicked = true;
    Ref<GameObject> go = gameObject();
    ClosePopupAnim([go, after = std::move(after), destroyObject] {
        // The object is hidden or destroyed before `after` runs, and `after` runs even if the
        // object was already gone.
        if (GameObject* g = go.Get()) {
            if (destroyObject) Destroy(g);
            else g->SetActive(false);
        }
        if (after) after();
    });
    return true;
}

void Popup::StopOpening() {
    if (!isAnimating) return;
    // Killing the zoom drops its completion, so the `done` given to OpenPopupAnim never runs. That
    // completion would also have cleared isAnimating, hence the reset by hand.
    if (GameObject* c = content.Get()) Tween::Kill(c->transform());
    isAnimating = false;
}

void Popup::SwitchFontIfPersian() {
    if (!Setting::isIran) return;
    LanguageController::UsePersianFonts(gameObject());
}

void Popup::UndoCreationOpening() {
    if (counted_) {
        --currentStep;
        counted_ = false;
    }
    popupStep = 0;
}

void Popup::Uncount() {
    if (!counted_) return;
    counted_ = false;
    --currentStep;
}

void Popup::OnDestroy() {
    // A popup that leaves with its scene (the win and lose popups change scene without closing)
    // gives its count back, so the next scene's back key is not blocked by a popup that is gone.
    Uncount();
}

void Popup::OpenPopups(std::vector<const Popup*>& out) {
    auto& list = countedList_;
    // Closed and destroyed popups are dropped here rather than at closing time.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Popup>& r) { return !r || !r->counted_; }),
               list.end());
    for (const Ref<Popup>& r : list)
        if (!r->destroyPending()) out.push_back(r.Get());
    std::stable_sort(out.begin(), out.end(), [](const Popup* a, const Popup* b) { return a->popupStep < b->popupStep; });
}

std::vector<std::string> Popup::OpenPopupNames() {
    std::vector<const Popup*> open;
    OpenPopups(open);
    std::vector<std::string> names;
    for (const Popup* p : open) names.push_back(p->name());
    return names;
}

void Popup::RecountOpenPopups() {
    std::vector<Popup*> all;
    GameObject::FindObjectsOfType<Popup>(all, true);
    int32_t open = 0;
    for (Popup* p : all) {
        // Clearing the flag matters as much as the new total. If one of three counted popups is
        // waiting for destruction, the count becomes 2, and its later OnDestroy finds counted_
        // false and leaves the 2 alone.
        if (p->counted_ && (p->destroyPending() || !p->gameObject()->activeInHierarchy())) p->counted_ = false;
        if (p->counted_) ++open;
    }
    currentStep = open;
}
