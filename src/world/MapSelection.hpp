#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"
#include "world/LevelMapReport.hpp"

class GameObject;
class Image;
class Text;
class Transform;

// The level map: lays the level buttons out from the progression, plays the unlock animation
// after a win of the newest level, starts levels and the endless mode, and carries the coin
// display, the sound switches and the entries to the shop, upgrade and skin popups.
class MapSelection : public Component, public LevelMapReport {
public:
    void Start() override;
    void Update() override;

    // Bound to the buttons of the map.
    void PlayLevel();
    void PlayEndless();
    void AddCoin();
    void ToggleMusic();
    void ToggleFX();
    void OpenUpgrade();
    void OpenSkin();
    void MainMenu();
    void OpenComingSoon();
    void ShowLeaderboard();
    void TopLeft();
    void TopRight();
    void BotLeft();
    void BotRight();

    // Lays the buttons out from UserData (also run again by tests).
    void LayoutMap();
    // Plays the unlock animation when a newest-level win is waiting for it.
    void StartUnlockAnimation();

    // The button object of a level ("Level" + n) among `levels`, or null.
    GameObject* LevelButton(int level) const;
    GameObject* LevelButton(const std::string& name) const;
    // The ring's current button, or null while there is no ring.
    GameObject* RingButton() const;
    // A level whose scene is not built yet: its button never offers play.
    static bool IsComingSoon(int level);
    // The state a button shows (a level being built counts as playable through its notice).
    ButtonState StateOf(GameObject* button) const;
    Status ReportMap() const override;

    Ref<Image> music, fx;
    std::string soundOn = "art/ui/icon_music_on.svg", soundOff = "art/ui/icon_music_off.svg";
    std::string fxOn = "art/ui/icon_speaker_on.svg", fxOff = "art/ui/icon_speaker_off.svg";
    Ref<Text> coinText;
    Ref<GameObject> buttonUpgrade;
    std::string redFlag = "art/map/flag_red.svg", redFlagBig = "art/map/flag_red_big.svg";
    std::array<std::string, 4> imageBosses = {"art/map/boss_taurus.svg", "art/map/boss_necro.svg",
                                              "art/map/boss_orc.svg", "art/map/boss_buddha.svg"};
    Ref<Text> selectLevelText, upgradeButtonText;
    std::vector<Ref<GameObject>> levels;
    const Prefab* activeLevelFXPref = nullptr;
    Ref<GameObject> activeFx;
    const Prefab* flagBlurFX = nullptr;
    const Prefab* flagBlurBigFx = nullptr;
    const Prefab* flagEnableBoss = nullptr;
    const Prefab* flagDustFx = nullptr;
    TweenHandle loadNewLevel;
    bool isUnlockSkin = false;
    bool isClicked = false;
    int32_t topLeft = 0, topRight = 0, botLeft = 0, botRight = 0;
    // Where effects are created, on the scrolled map so that they move with it: glows behind
    // the buttons, dust and bursts in front.
    Ref<Transform> glowLayer, effectLayer;

    // Canvas units of one world unit on the map (the game camera's 12.5 units over 720).
    static constexpr float kUnit = 57.6f;
    // Unlock animation, seconds of real time.
    static constexpr float kRedFlagDelay = 1.5f;
    static constexpr float kNextStepDelay = 2.f;       // after the red flag
    static constexpr float kGlowPunch = 0.3f;
    static constexpr float kGlowSeconds = 1.f;
    static constexpr float kGlowFadeDelay = 0.5f;
    static constexpr float kGlowFadeSeconds = 0.5f;
    static constexpr float kButtonPunch = 0.5f;
    static constexpr float kButtonPunchSeconds = 0.5f;
    static constexpr float kFlagWait = 0.3f;           // after the punch, before the flag drops
    static constexpr float kFlagLift = 0.5f;           // world units above its place
    static constexpr float kFlagDropSeconds = 0.1f;
    static constexpr float kDustBelow = 0.8f;          // world units under the flag
    static constexpr float kDustSeconds = 1.f;
    static constexpr float kBurstBelow = 0.5f;         // world units under the boss flag
    static constexpr float kPortraitDelay = 0.5f;      // after the boss burst
    static constexpr float kBossRingDelay = 1.f;       // after the boss burst
    static constexpr float kBossFlagPause = 0.5f;      // before the next boss flag drops
    static constexpr float kFirstPause = 0.1f;         // between buttons after a boss win
    static constexpr float kPauseGrowth = 0.15f;
    static constexpr float kMenuDelay = 0.5f;          // after the advert closed
    static constexpr int kSkinUnlockLevel = 4;
    static constexpr int kEndlessLevel = 5;            // difficulty the endless mode plays at

private:
    void SetToggleFaces();
    void FillCaptions();
    // Child 0 (flag) and child 1 (play control); null when the button lacks them.
    static GameObject* Flag(GameObject* button);
    static GameObject* PlayControl(GameObject* button);
    // Shows or hides the play control; a coming-soon level shows its notice instead.
    static void ShowPlay(GameObject* button, bool on);
    static void ShowFlag(GameObject* button, bool on);
    void SetCompleted(GameObject* button, int level);
    void SetPortrait(GameObject* button, int level);
    void MoveRing(GameObject* button);
    // An effect at `at`'s place (lowered by world units) under `layer` (or `at`'s parent).
    GameObject* Effect(const Prefab* prefab, GameObject* at, float belowUnits, Transform* layer);
    // Shows the flag lifted and drops it to its place; `landed` runs on landing.
    TweenHandle DropFlag(GameObject* button, std::function<void()> landed);
    void DustUnder(GameObject* button);
    void UnlockStep2(int won);
    void UnlockStep3(int won);
    void UnlockAfterBoss(int won);
    void HiddenTap(int corner);
    void BeginLeaving();

    bool badgeShown_ = false;
    bool badgeKnown_ = false;
    int32_t shownCoin_ = -1;
    std::vector<float> flagHome_;  // flag rest heights by level - 1
};
