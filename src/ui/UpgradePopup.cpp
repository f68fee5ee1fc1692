/*
 * Shows the HP and energy tracks side by side and hands each purchase to the confirmation popup.
 * OnEnable builds the bar segments on first use, then ShowTrack writes a track's texts and lights
 * its segments, and CheckAffordable sets the markers on the buttons. AskUpgrade opens the
 * confirmation with a callback that repeats ShowTrack and CheckAffordable, so a purchase shows up
 * without reopening this window. The pulse on the offer button loops without end and has to be
 * killed through `loop`.
 */
#include "ui/UpgradePopup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "player/ZorvanUpgrade.hpp"
#include "ui/LanguageController.hpp"
#include "ui/LevelRewards.hpp"
#include "ui/MirrorInPersian.hpp"
#include "ui/PopupManager.hpp"
#include "world/CoinManager.hpp"

namespace {
void Set(const Ref<Text>& t, const std::string& value) {
    if (Text* text = t.Get()) text->SetText(value);
}
// Does nothing when the parent is gone or has too few children, so a button without a marker is
// accepted.
void ShowChild(const Ref<GameObject>& parent, int index, bool on) {
    GameObject* go = parent.Get();
    if (go && go->transform()->childCount() > index) go->transform()->GetChild(index)->gameObject()->SetActive(on);
}
}  // namespace

void UpgradePopup::OnEnable() {
    OpenPopupAnim();
    // The segments are kept between openings; building them again would lay a second row over the
    // first.
    if (childHPBars.empty() && childEnergyBars.empty()) {
        for (int i = 0; i < Constants::MaxUpgradeLevel; ++i) {
            auto add = [](const Prefab* pref, const Ref<GameObject>& bar, std::vector<Ref<GameObject>>& list) {
                if (!pref || !bar) return;
                GameObject* seg = Instantiate(*pref, bar->transform());
                // In a row from the bar's left end (its right end in Persian).
                if (auto* rt = seg->GetComponent<RectTransform>()) {
                    // The list's size is the index of the new segment, so it must be read before
                    // the push_back below. The half step centres each segment in its slot: 13.5,
                    // 40.5, 67.5 and so on.
                    rt->SetAnchoredPosition({kSegmentStep * (float(list.size()) + 0.5f), 0});
                    MirrorInPersian::FromLeftToRight(rt);
                }
                // Segments start dark; ShowTrack lights those the level has reached. The argument
                // true makes the search include inactive children.
                if (Image* img = seg->GetComponentInChildren<Image>(true)) img->SetEnabled(false);
                list.push_back(seg);
            };
            add(childHPBarPref, HPBar, childHPBars);
            add(childEnergyBarPref, EnergyBar, childEnergyBars);
        }
    }
    ShowTrack(TypeUpgrade::HP);
    ShowTrack(TypeUpgrade::Energy);
    Set(mainTitle, LanguageController::UpgradeText());
    Set(upgradeText1, LanguageController::UpgradeText());
    Set(upgradeText2, LanguageController::UpgradeText());
    SwitchFontIfPersian();
    CheckAffordable();
    if (GameObject* b = firstOfferBtn.Get()) {
        LevelRewards::ApplyFirstOfferRule(b);
        // A pulse left from an earlier opening is stopped and the scale put back to one first.
        // Otherwise the new tween would start from whatever size the old one had reached.
        loop.Kill();
        b->transform()->SetLocalScale(Vec3::One());
        loop = Tween::Scale(b->transform(), Vec3{kPulseScale, kPulseScale, 0}, kPulseSeconds)
                   .SetEase(Ease::OutQuad)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetUpdate(true);
    }
}

void UpgradePopup::ShowTrack(TypeUpgrade type) {
    const bool hp = type == TypeUpgrade::HP;
    const int32_t level = ZorvanUpgrade::GetCurrentLevel(ZorvanUpgrade::GetItemByType(type));
    Set(hp ? HPLevel : EnergyLevel, LanguageController::LevelText(level));
    const int32_t amount = ZorvanUpgrade::GetCurrentLevelAmount(type);
    Set(hp ? HPInfo : EnergyInfo, hp ? LanguageController::HPTitle(amount) : LanguageController::EnergyTitle(amount));
    // At the top level the button disappears and the cost field shows the maximum text instead of
    // a price.
    const bool atMax = level >= Constants::MaxUpgradeLevel;
    if (GameObject* b = (hp ? HPUpgradeBtn : EnergyUpgradeBtn).Get()) b->SetActive(!atMax);
    Set(hp ? HPCost : EnergyCost, atMax ? LanguageController::MaxLevelText()
                                        : LanguageController::GetRightText(std::to_string(ZorvanUpgrade::GetCurrentLevelCost(type))));
    std::vector<Ref<GameObject>>& segments = hp ? childHPBars : childEnergyBars;
    // Lights indices 0 to level - 1, so level 3 lights the first three. Segments are only switched
    // on here, never off, which suits a level that rises. The size test covers a bar that was not
    // built.
    for (int i = 0; i < level && i < int(segments.size()); ++i)
        if (GameObject* seg = segments[size_t(i)].Get())
            if (Image* img = seg->GetComponentInChildren<Image>(true)) img->SetEnabled(true);
}

// Compares the same balance with both prices; a balance equal to the price counts as affordable.
// It has to run again after each purchase, as spending on one track can put the other out of
// reach.
void UpgradePopup::CheckAffordable() {
    const int32_t balance = CoinManager::Instance()->currentCoin;
    isHPUpgradeable = balance >= ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::HP);
    isEnergyUpgradable = balance >= ZorvanUpgrade::GetCurrentLevelCost(TypeUpgrade::Energy);
    ShowChild(HPUpgradeBtn, 1, isHPUpgradeable);
    ShowChild(EnergyUpgradeBtn, 1, isEnergyUpgradable);
}

void UpgradePopup::AskUpgrade(TypeUpgrade type) {
    if (isClicked) return;
    // The button is hidden at the top level, but UpgradeHP and UpgradeEnergy are public and can be
    // called without it.
    if (ZorvanUpgrade::GetCurrentLevel(ZorvanUpgrade::GetItemByType(type)) >= Constants::MaxUpgradeLevel) return;
    Ref<UpgradePopup> self = this;
    // Runs after the confirmation window has closed. Only the bought track is redrawn, while
    // affordability is worked out for both.
    PopupManager::Instance()->OpenPopupUpgradeConfirm(type, [self, type] {
        if (UpgradePopup* p = self.Get()) {
            p->ShowTrack(type);
            p->CheckAffordable();
        }
    });
}

void UpgradePopup::ClosePopup() {
    Ref<UpgradePopup> self = this;
    // The endless pulse is killed in the closing callback, so it keeps going during the closing
    // animation.
    CloseWithAnim([self] {
        if (UpgradePopup* p = self.Get()) p->loop.Kill();
    });
}
