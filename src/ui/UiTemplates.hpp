#pragma once
#include "engine/core/Prefab.hpp"

class GameObject;
class Transform;

// The game's UI templates: the popup layer's popups, the floating notice, the toast, and the
// level's result popups (built into a level's canvas, inactive until opened).
namespace UiTemplates {
const Prefab& ConfirmPopupTemplate();
const Prefab& UpgradePopupTemplate();
const Prefab& UpgradeConfirmPopupTemplate();
const Prefab& ChangeSkinPopupTemplate();
const Prefab& MessagePopupTemplate();
const Prefab& FreeCoinPopupTemplate();
const Prefab& AddCoinPopupTemplate();
const Prefab& UnlockSkinPopupTemplate();
const Prefab& FirstOfferPopupTemplate();
const Prefab& TextInfoTemplate();
const Prefab& Toast();
const Prefab& LeaderboardPopupTemplate();

GameObject* BuildWinPopup(Transform* canvas);
GameObject* BuildLosePopup(Transform* canvas);
GameObject* BuildPausePopup(Transform* canvas);
GameObject* BuildSaveMePopup(Transform* canvas);
}  // namespace UiTemplates
