/*
 * Runs the skin shop: the buttons are built when an opening finds none, SelectButton moves the
 * selection, and ShowDetails redraws the page for the chosen skin. The selected button,
 * previousSelectedBtn, is the shared state: Unlock and Equip read the skin's index from it. Buying
 * goes through CheckBuy, then a confirmation whose callback tests again before taking coins. With
 * isUnlockSkin set before the popup is enabled, the page becomes a guided walk in which only the
 * free skin can be chosen.
 */
#include "ui/ChangeSkinPopup.hpp"

#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "player/ZorvanUpgrade.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LevelRewards.hpp"
#include "ui/PopupManager.hpp"
#include "world/CoinManager.hpp"

namespace {
void Set(const Ref<Text>& t, const std::string& value) {
    if (Text* text = t.Get()) text->SetText(value);
}
void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
void Show(const Ref<Text>& t, bool on) {
    if (Text* text = t.Get()) text->gameObject()->SetActive(on);
}
// Null for a null parent or too few children, so calls can be nested and a button lacking a part
// is left alone.
GameObject* Child(GameObject* go, int index) {
    if (!go || go->transform()->childCount() <= index) return nullptr;
    return go->transform()->GetChild(index)->gameObject();
}
void SetRow(const Ref<GameObject>& row, const std::string& text) {
    if (GameObject* r = row.Get())
        if (Transform* d = r->transform()->Find("Damage"))
            if (Text* t = d->gameObject()->GetComponent<Text>()) t->SetText(text);
}
int32_t Level(TypeUpgrade type) { return ZorvanUpgrade::GetCurrentLevel(ZorvanUpgrade::GetItemByType(type)); }
}  // namespace

void ButtonChooseSkin::SetSelected(bool enable) {
    GameObject* go = gameObject();
    if (GameObject* frame = Child(go, 2))
        if (Image* img = frame->GetComponent<Image>()) img->SetEnabled(enable);
    if (GameObject* picture = Child(go, 0))
        if (Image* img = picture->GetComponent<Image>()) img->SetAlpha(enable ? 1.f : kUnselectedAlpha);
}

void ButtonChooseSkin::ShowLock(bool locked) {
    if (GameObject* lock = Child(Child(gameObject(), 0), 0)) lock->SetActive(locked);
}

void ButtonChooseSkin::ShowHighlight(bool on) {
    if (GameObject* h = Child(gameObject(), 3)) h->SetActive(on);
}

// The order decides which reason is given: an owned skin is AlreadyOwned even at cost -1, and a
// player at HP level 2 facing a requirement of 3 gets NeedUpgrades even when the coins are short
// too. A level or balance equal to the requirement is enough.
ChangeSkinPopup::BuyCheck ChangeSkinPopup::CheckBuy(const SkinBuyReq& req, bool unlocked, int32_t hpLevel,
                                                     int32_t energyLevel, int32_t balance) {
    if (unlocked) return BuyCheck::AlreadyOwned;
    if (req.cost < 0) return BuyCheck::NotForSale;
    if (hpLevel < req.hpLv || energyLevel < req.enLv) return BuyCheck::NeedUpgrades;
    if (balance < req.cost) return BuyCheck::NeedCoins;
    return BuyCheck::Ok;
}

void ChangeSkinPopup::OnEnable() {
    Set(titleText, LanguageController::BuySkinText());
    Set(userText, LanguageController::UseText());
    Set(skinTitleText, LanguageController::SkinText());
    Set(zorvanTitleText, LanguageController::ZorvanText());
    Set(unlockText, LanguageController::UnlockText());
    Set(unlockAtLevel4, LanguageController::UnlockAtLevel4());
    OpenPopupAnim();
    // Must be cleared before the selection below, which may set it again when the worn skin is the
    // free one.
    isUnlockSkinPhase2 = false;
    // Reopening selects the worn skin again; if it is still the selected one, SelectButton returns
    // early. In unlock mode SelectButton refuses every skin but the free one.
    if (skinButtonList.empty()) BuildButtons();
    else if (ButtonChooseSkin* b = ButtonAt(UserData::Instance()->selectedCharacter)) SelectButton(b->gameObject());
    if (isUnlockSkin) {
        UnlockFreeSkin();
        if (ButtonChooseSkin* b = ButtonAt(kFreeSkin)) b->ShowHighlight(true);
        Show(unlockInfo, false);
    }
    // The free skin is granted without the guided walk too, from a lastedLevel of 5 on.
    if (UserData::Instance()->lastedLevel > kFreeSkinAfterLevel && !ZorvanSkins::IsUnlocked(kFreeSkin)) UnlockFreeSkin();
    if (GameObject* b = firstOfferBtn.Get()) {
        LevelRewards::ApplyFirstOfferRule(b);
        // The old pulse is stopped and the scale set back to 1 first, or the new tween would start
        // from wherever the last one left the button.
        loop.Kill();
        b->transform()->SetLocalScale(Vec3::One());
        loop = Tween::Scale(b->transform(), Vec3{kPulseScale, kPulseScale, 0}, kPulseSeconds)
                   .SetEase(Ease::OutQuad)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetUpdate(true);
    }
    SwitchFontIfPersian();
}

void ChangeSkinPopup::UnlockFreeSkin() {
    ZorvanSkins::UnlockSkin(kFreeSkin);
    if (ButtonChooseSkin* b = ButtonAt(kFreeSkin)) b->ShowLock(!ZorvanSkins::IsUnlocked(kFreeSkin));
    // The free skin's page may be showing: its buttons follow.
    if (selectedIndex() == kFreeSkin) ShowDetails(kFreeSkin);
}

void ChangeSkinPopup::Update() {
    CheckOnBack([this] { CloseAndHide(); });
}

void ChangeSkinPopup::BuildButtons() {
    GameObject* parent = skinContent.Get();
    if (!buttonPref || !parent || !skins) return;
    // Places run left to right, then down: button 0 lands at (-78, 85) and button 3, in the second
    // column and row, at (78, -85).
    for (int32_t i = 0; i < skins->count(); ++i) {
        GameObject* go = Instantiate(*buttonPref, parent->transform());
        go->SetName("SkinButton" + std::to_string(i));
        // Two columns, as many rows as needed.
        if (auto* rt = go->GetComponent<RectTransform>())
            rt->SetAnchoredPosition({(float(i % 2) - 0.5f) * kButtonStep.x, kButtonStep.y * 0.5f - float(i / 2) * kButtonStep.y});
        auto* choose = go->GetComponent<ButtonChooseSkin>();
        if (!choose) choose = go->AddComponent<ButtonChooseSkin>();
        choose->index = i;
        if (GameObject* picture = Child(go, 0))
            if (Image* img = picture->GetComponent<Image>(); img && i < int32_t(skins->skinImages.size()))
                img->SetSprite(skins->skinImages[size_t(i)]);
        choose->ShowLock(!ZorvanSkins::IsUnlocked(i));
        choose->ShowHighlight(false);
        choose->SetSelected(false);
        if (Button* b = go->GetComponent<Button>()) {
            // The listener holds Refs by value, as a click may come after the popup or the button
            // is gone.
            Ref<ChangeSkinPopup> self = this;
            Ref<GameObject> button = go;
            b->onClick.AddListener([self, button] {
                if (ChangeSkinPopup* p = self.Get()) p->SelectButton(button.Get());
            });
        }
        skinButtonList.push_back(go);
    }
    if (ButtonChooseSkin* b = ButtonAt(UserData::Instance()->selectedCharacter)) SelectButton(b->gameObject());
}

ButtonChooseSkin* ChangeSkinPopup::ButtonAt(int32_t index) const {
    for (const Ref<GameObject>& ref : skinButtonList)
        if (GameObject* go = ref.Get())
            if (auto* b = go->GetComponent<ButtonChooseSkin>(); b && b->index == index) return b;
    return nullptr;
}

// -1 when nothing is selected or the button is gone; Unlock and Equip stop on it.
int32_t ChangeSkinPopup::selectedIndex() const {
    GameObject* go = previousSelectedBtn.Get();
    auto* b = go ? go->GetComponent<ButtonChooseSkin>() : nullptr;
    return b ? b->index : -1;
}

void ChangeSkinPopup::SelectButton(GameObject* button) {
    // A second press on the selected button does nothing, so a caller wanting a redraw must clear
    // previousSelectedBtn first, as Unlock does.
    if (!button || button == previousSelectedBtn.Get()) return;
    auto* choose = button->GetComponent<ButtonChooseSkin>();
    if (!choose) return;
    // Other skins are refused before anything changes; picking the free one swaps its highlight
    // for a hint on the equip button and lets Equip through.
    if (isUnlockSkin) {
        if (choose->index != kFreeSkin) return;
        isUnlockSkinPhase2 = true;
        choose->ShowHighlight(false);
        if (GameObject* hint = Child(buttonEquip.Get(), 1)) hint->SetActive(true);
    }
    choose->SetSelected(true);
    if (GameObject* prev = previousSelectedBtn.Get())
        if (auto* p = prev->GetComponent<ButtonChooseSkin>()) p->SetSelected(false);
    previousSelectedBtn = button;
    ShowDetails(choose->index);
}

void ChangeSkinPopup::ShowDetails(int32_t index) {
    if (GameObject* z = zorvan.Get(); z && skins && index < int32_t(skins->skins.size())) {
        if (auto* g = z->GetComponent<SkeletonGraphic>()) g->Initialize(skins->skins[size_t(index)]);
        // Off and on again, so that the preview is enabled afresh with the new rig.
        z->SetActive(false);
        z->SetActive(true);
    }
    Show(throwAttack, index != 0);
    const SkinAttribute a = skins->GetSkinAttribute(index);
    SetRow(normalAttack, LanguageController::DamageText(a.normal));
    SetRow(specialAttack, LanguageController::DamageText(a.special));
    SetRow(throwAttack, LanguageController::DamageText(a.throwing));
    SetRow(critital, LanguageController::CriticalText(a.crit));
    const bool unlocked = ZorvanSkins::IsUnlocked(index);
    Show(buttonUnlock, !unlocked);
    Show(buttonEquip, unlocked);
    if (ButtonChooseSkin* b = ButtonAt(index)) b->ShowLock(!unlocked);
    Show(unlockInfo, index == kFreeSkin && !isUnlockSkin);
    if (!unlocked) {
        const SkinBuyReq req = skins->GetSkinReq(index);
        Set(hpReq, LanguageController::NeedUpgradeHp(req.hpLv));
        // Only a requirement still unmet is shown: with hpLv 3 the line disappears at level 3.
        Show(hpReq, Level(TypeUpgrade::HP) < req.hpLv);
        Set(enReq, LanguageController::NeedUpradeEnergy(req.enLv));
        Show(enReq, Level(TypeUpgrade::Energy) < req.enLv);
        Set(cost, LanguageController::GetRightText(std::to_string(req.cost)));
        // A cost of -1 means the skin cannot be bought, so the button shown above goes away again.
        if (req.cost == -1) Show(buttonUnlock, false);
    } else {
        // An owned skin has no requirements to show; this branch also undoes the unlockInfo shown
        // above for the free skin.
        Show(hpReq, false);
        Show(enReq, false);
        Show(unlockInfo, false);
    }
}

void ChangeSkinPopup::Unlock() {
    const int32_t index = selectedIndex();
    if (index < 0 || isClicked) return;
    const SkinBuyReq req = skins->GetSkinReq(index);
    const BuyCheck check = CheckBuy(req, ZorvanSkins::IsUnlocked(index), Level(TypeUpgrade::HP),
                                    Level(TypeUpgrade::Energy), CoinManager::Instance()->currentCoin);
    PopupManager* pm = PopupManager::Instance();
    switch (check) {
    case BuyCheck::AlreadyOwned:
    case BuyCheck::NotForSale: return;  // no buy button is shown for these
    case BuyCheck::NeedUpgrades: pm->ShowTextInfo(LanguageController::NeedUnlockAll()); return;
    case BuyCheck::NeedCoins: pm->ShowTextInfo(LanguageController::NeedCoinToUnlock()); return;
    case BuyCheck::Ok: break;
    }
    // The index and price are those of the moment of asking, so choosing another skin meanwhile
    // does not change what is bought.
    Ref<ChangeSkinPopup> self = this;
    pm->OpenPopupConfirm(LanguageController::SureBuySkin(), [self, index, req] {
        ChangeSkinPopup* p = self.Get();
        if (!p) return;
        // Paid and unlocked together, or neither: the balance may have changed meanwhile.
        CoinManager* coins = CoinManager::Instance();
        if (ZorvanSkins::IsUnlocked(index) || coins->currentCoin < req.cost) return;
        // Coins are taken only after the unlock succeeds, and Save comes last so that it follows
        // both changes.
        if (!ZorvanSkins::UnlockSkin(index)) return;
        coins->DecreaseCoin(req.cost);
        PlayerPrefs::Save();
        GameObject* button = p->previousSelectedBtn.Get();
        // Clearing the selection gets past SelectButton's early return, so the page is redrawn
        // with the equip button.
        p->previousSelectedBtn = nullptr;
        p->SelectButton(button);
    });
}

void ChangeSkinPopup::Equip() {
    const int32_t index = selectedIndex();
    // In unlock mode nothing is equipped until SelectButton has set the second phase.
    if (index < 0 || (isUnlockSkin && !isUnlockSkinPhase2)) return;
    // Only an owned skin can be worn.
    if (!ZorvanSkins::IsUnlocked(index)) return;
    UserData::Instance()->SetPlayer(index);
    if (isUnlockSkin)
        if (GameObject* hint = Child(buttonEquip.Get(), 1)) hint->SetActive(false);
    CloseAndHide();
}

// This way of closing is refused in unlock mode and once a click has been taken; Equip and the
// back key call CloseAndHide directly.
void ChangeSkinPopup::ClosePopup() {
    if (isUnlockSkin || isClicked) return;
    CloseAndHide();
}

void ChangeSkinPopup::CloseAndHide() {
    Ref<ChangeSkinPopup> self = this;
    // The pulse and the unlock mode end in the callback, so isUnlockSkin still holds while the
    // popup closes and has to be set anew for another guided walk.
    CloseWithAnim([self] {
        if (ChangeSkinPopup* p = self.Get()) {
            p->loop.Kill();
            p->isUnlockSkin = false;
        }
    });
}
