#pragma once
#include <string>
#include <vector>

#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"
#include "player/ZorvanSkins.hpp"
#include "ui/ClosablePopup.hpp"

class Text;

// One skin button: child 0 the skin picture (its first child the lock icon), child 2 the
// selection frame, child 3 the highlight of the unlock mode.
class ButtonChooseSkin : public Component {
public:
    int32_t index = 0;
    void SetSelected(bool enable);
    void ShowLock(bool locked);
    void ShowHighlight(bool on);
    static constexpr float kUnselectedAlpha = 180.f / 255.f;
};

// The skins: every skin with its picture, numbers and requirement, the hero previewed on the
// chosen skin's rig, buying locked skins whose requirements are met, equipping. In unlock mode
// (after level 4) it walks the player through taking the free skin.
class ChangeSkinPopup : public ClosablePopup {
public:
    // Why a skin can or cannot be bought now.
    enum class BuyCheck { Ok, AlreadyOwned, NotForSale, NeedUpgrades, NeedCoins };
    static BuyCheck CheckBuy(const SkinBuyReq& req, bool unlocked, int32_t hpLevel, int32_t energyLevel, int32_t balance);

    const ZorvanSkins* skins = &ZorvanSkins::Default();
    Ref<GameObject> skinContent;  // parent of the skin buttons
    const Prefab* buttonPref = nullptr;
    Ref<GameObject> zorvan;  // the hero preview (a skeleton graphic)
    Ref<GameObject> buttonUnlock, buttonEquip, firstOfferBtn;
    Ref<Text> hpReq, enReq, cost, unlockInfo;
    Ref<GameObject> normalAttack, specialAttack, throwAttack, critital;
    bool isUnlockSkin = false;
    bool isUnlockSkinPhase2 = false;
    TweenHandle loop;
    Ref<GameObject> previousSelectedBtn;
    Ref<Text> titleText, userText, skinTitleText, zorvanTitleText, unlockText, unlockAtLevel4;
    std::vector<Ref<GameObject>> skinButtonList;

    void OnEnable() override;
    void Update() override;
    void Unlock();
    void Equip();
    void ClosePopup() override;
    void SelectButton(GameObject* button);
    int32_t selectedIndex() const;

    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.2f;
    static constexpr int32_t kFreeSkin = 1;  // granted by the unlock mode
    static constexpr int32_t kFreeSkinAfterLevel = 4;
    static constexpr Vec2 kButtonStep{156, 170};  // canvas units between skin buttons

private:
    void BuildButtons();
    ButtonChooseSkin* ButtonAt(int32_t index) const;
    void ShowDetails(int32_t index);
    void CloseAndHide();
    void UnlockFreeSkin();
};
