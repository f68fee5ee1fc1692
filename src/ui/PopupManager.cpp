/*
 * Builds the persistent popup layer and opens popups on it. The first successful Init loads the
 * templates and sets up the canvas; each later one corrects the open count, removes leftover
 * notices and fills empty slots. Reusable popups wait inactive in their slots and open by being
 * activated, while one-shot popups and notices are instantiated for each request. Requests that
 * need a template or a slot do nothing until Init has provided it.
 */
#include "ui/PopupManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "services/AdsManager.hpp"
#include "services/Analytics.hpp"
#include "ui/UiTemplates.hpp"
#include "services/Purchaser.hpp"
#include "ui/ChangeSkinPopup.hpp"
#include "ui/ConfirmPopup.hpp"
#include "ui/FirstOfferPopup.hpp"
#include "ui/LanguageController.hpp"
#include "ui/MessagePopup.hpp"
#include "ui/UpgradeConfirmPopup.hpp"

namespace {

// Gives null both for an empty slot and for an object without the component, so callers need a
// single check.
template <class T>
T* PopupOn(const Ref<GameObject>& go) {
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void PopupManager::Init() {
    // popupPref doubles as the "already set up" mark. A failed load leaves it empty, so the next
    // Init tries again, and the canvas components are added only once.
    if (!popupPref) {
        popupPref = PopupPref::Load("PopupPref");
        if (!popupPref) {
            Log::Error("PopupManager: the resource PopupPref is missing");
            return;
        }
        GameObject* go = gameObject();
        if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = kSortingOrder;
        CanvasScaler* scaler = go->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        go->AddComponent<GraphicRaycaster>();
        if (EventSystem* events = EventSystem::current()) events->pixelDragThreshold = kDragThresholdPixels;
    }
    // The shop's services live as long as the popup layer that reaches them.
    Purchaser::Instance();
    AdsManager::Instance();
    // The hook looks the manager up when it is called instead of capturing this one, because the
    // layer can be destroyed and built anew, as a language change on the title screen does.
    MyLeaderBoard::viewer = [] { PopupManager::Instance()->OpenLeaderboardPopup(); };
    // A new scene starts: only popups that are really open still count, and a notice caught by
    // the scene change (its tweens stopped with all others) does not hang on screen.
    Popup::RecountOpenPopups();
    for (Transform* child : transform()->children())
        if (child->gameObject()->name() == kNoticeName) Destroy(child->gameObject());

    struct Slot {
        Ref<GameObject>* instance;
        const Prefab* prefab;
    };
    // A new reusable popup needs an entry here and in the list of RebuildClosedPopups.
    const Slot slots[] = {
        {&upgradePopup, &popupPref->upgradePopup},         {&changeSkinPopup, &popupPref->changeSkinPopup},
        {&confirmUpgradePopup, &popupPref->confirmUpgradePopup}, {&freeCoinPopup, &popupPref->freeCoinPopup},
        {&addCoinPopup, &popupPref->addCoinPopup},         {&confirmPopup, &popupPref->confirmPopup},
        {&messagePopup, &popupPref->messagePopup},
    };
    for (const Slot& s : slots) {
        // A filled slot is kept, so repeated calls create only what is missing.
        if (*s.instance || !s.prefab->valid()) continue;
        GameObject* created = Instantiate(*s.prefab, transform());
        *s.instance = created;
        // The template is stored active, so creating it has already run its opening and raised the
        // count, say from 0 to 1. Deactivating hides the popup but leaves the count at 1;
        // UndoCreationOpening brings it back to 0. Otherwise the back key would stay blocked by
        // popups nobody sees.
        created->SetActive(false);
        if (Popup* p = created->GetComponent<Popup>()) p->UndoCreationOpening();
    }
}

void PopupManager::RebuildClosedPopups() {
    for (Ref<GameObject>* slot : {&upgradePopup, &changeSkinPopup, &confirmUpgradePopup, &freeCoinPopup, &addCoinPopup,
                                  &confirmPopup, &messagePopup}) {
        GameObject* go = slot->Get();
        if (!go || go->activeSelf()) continue;
        Destroy(go);
        // The slot must be emptied at once, or Init could take the old object for a usable one and
        // skip it.
        slot->Reset();
    }
    Init();
}

void PopupManager::Update() {
    // Runs on game time, although the notices move in real time: while time is stopped the gap
    // does not shrink, and further notices stay refused.
    if (textTimer >= 0) textTimer -= Time::deltaTime();
}

bool PopupManager::Activate(const Ref<GameObject>& popup) {
    GameObject* go = popup.Get();
    if (!go || go->activeSelf()) return false;
    go->SetActive(true);
    return true;
}

void PopupManager::OpenPopupUpgrade() { Activate(upgradePopup); }
void PopupManager::OpenFreeCoinPopup() { Activate(freeCoinPopup); }
void PopupManager::OpenAddCoinPopup() { Activate(addCoinPopup); }

void PopupManager::OpenPopupUpgradeConfirm(TypeUpgrade type, std::function<void()> confirmed) {
    auto* p = PopupOn<UpgradeConfirmPopup>(confirmUpgradePopup);
    // An open popup keeps its type and callback, so a second request cannot change what the player
    // is about to confirm. The fields are set before Activate so that code run on activation
    // already sees them.
    if (!p || confirmUpgradePopup->activeSelf()) return;
    p->type = type;
    p->confirmed = std::move(confirmed);
    Activate(confirmUpgradePopup);
}

void PopupManager::OpenPopupConfirm(const std::string& text, std::function<void()> confirmed) {
    auto* p = PopupOn<ConfirmPopup>(confirmPopup);
    if (!p || confirmPopup->activeSelf()) return;
    p->SetText(text);
    if (confirmed) p->confirmed = std::move(confirmed);
    Activate(confirmPopup);
}

void PopupManager::OpenChangeSkinPopup(bool isUnlockSkin) {
    auto* p = PopupOn<ChangeSkinPopup>(changeSkinPopup);
    if (!p || changeSkinPopup->activeSelf()) return;
    p->isUnlockSkin = isUnlockSkin;
    Activate(changeSkinPopup);
}

void PopupManager::OpenMessagePopup(const std::string& text, std::function<void()> /*onClose*/) { ShowTextInfo(text); }

void PopupManager::ShowTextInfo(const std::string& text) {
    // A notice that comes too early is dropped, not queued. With the timer set to 1, a request 0.4
    // s of game time later finds 0.6 left and shows nothing.
    if (textTimer > 0 || !popupPref || !popupPref->textInfo.valid()) return;
    GameObject* notice = Instantiate(popupPref->textInfo, transform());
    Text* label = notice->GetComponentInChildren<Text>(true);
    if (!label) {
        Destroy(notice);
        return;
    }
    if (Setting::isIran) label->SetFont(LanguageController::PersianFontFor(label->font()));
    label->SetText(text);
    // The notice animates in real time: the revive warning is shown while the game stands still.
    label->DoFade(1.f, kNoticeFadeSeconds).SetUpdate(true);
    Transform* t = notice->transform();
    Tween::Scale(t, Vec3{1, 1, 1}, kNoticeFadeSeconds).SetUpdate(true);
    Ref<Text> labelRef = label;
    // The notice fades in until 0.3 s, starts to fade out at 1.0 s and is invisible at 1.3 s; the
    // rise ends at 1.5 s and destroys it. kNoticeRiseSeconds must therefore stay at least the hold
    // plus one fade, or the text vanishes while still visible.
    Tween::DelayedCall(kNoticeHoldSeconds, [labelRef] {
        if (Text* l = labelRef.Get()) l->DoFade(0.f, kNoticeFadeSeconds).SetUpdate(true);
    }, true).SetTarget(label);
    Ref<GameObject> noticeRef = notice;
    Tween::LocalMove(t, t->localPosition() + Vec3{0, kNoticeRise, 0}, kNoticeRiseSeconds)
        .SetUpdate(true)
        .OnComplete([noticeRef] {
            // Faded out by now: the notice is done.
            if (GameObject* g = noticeRef.Get()) Destroy(g);
        });
    textTimer = kNoticeGapSeconds;
}

void PopupManager::OpenUnlockSkinPopup(std::function<void()> onClose) {
    if (!popupPref || !popupPref->unlockSkinPopup.valid()) return;
    GameObject* go = Instantiate(popupPref->unlockSkinPopup, transform());
    if (auto* p = go->GetComponent<MessagePopup>()) {
        p->SetText(LanguageController::UnlockSkinMessage());
        p->onClose = std::move(onClose);
    }
}

void PopupManager::OpenFirstOfferPopup() {
    if (!popupPref || !popupPref->firstOfferPopup.valid()) return;
    GameObject* go = Instantiate(popupPref->firstOfferPopup, transform());
    // One below the last child, so that the manager's topmost child stays above it.
    const int count = transform()->childCount();
    // With children A, B, C and the new offer last, the count is 4 and child 2 is C; moving C to
    // the end gives A, B, offer, C. An offer that is the only child stays where it is.
    if (count >= 2 && transform()->GetChild(count - 1) == go->transform())
        transform()->GetChild(count - 2)->SetAsLastSibling();
}

void PopupManager::OpenLeaderboardPopup() {
    // The reference is empty again once the popup has been destroyed, which allows the next
    // opening.
    if (leaderboardPopup_) return;
    leaderboardPopup_ = Instantiate(UiTemplates::LeaderboardPopupTemplate(), transform());
}
