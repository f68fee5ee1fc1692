#pragma once
#include "core/Singleton.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class PlayerController2D;

// The level's touch controls end here: presses are dropped while the game is paused or over,
// releases of the movement buttons always pass, the back key asks for the pause popup when no
// popup is open, and lifting every finger stops the hero even when a release got lost.
class InputManager : public Component {
public:
    static InputManager* Instance() { return instance_.Get(); }

    Ref<PlayerController2D> controller;  // empty: the hero's, found by tag at start
    Ref<GameObject> throwBtn;            // shown only for skins other than the first

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnButtonLeft();
    void OnButtonLeftRelease();
    void OnButtonRight();
    void OnButtonRightRelease();
    void OnButtonJump();
    void OnButtonJumpRelease();
    void OnButtonAttackDown();
    void OnButtonAttackUp();
    void OnButtonFireDown();
    void OnButtonFireUp();
    void OnButtonSkillDown();
    void OnButtonSkillUp();
    // Spare entry points: the popups and the HUD handle these.
    void OnButtonRestart() {}
    void OnButtonGoHome() {}
    void OnButtonNext() {}
    void OnButtonPause() {}
    void OnButtonResume() {}
    void OnButtonWinGame() {}

private:
    // The controller when play goes on (neither paused nor over); else null.
    PlayerController2D* Gated();
    bool FireReachable() const;
    PlayerController2D* Controller();
    static inline Ref<InputManager> instance_;
};
