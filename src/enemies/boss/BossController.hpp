#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "enemies/BossReport.hpp"
#include "enemies/Monster.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/tween/Tween.hpp"
#include "services/SoundID.hpp"

class Image;

// What every boss shares on top of Monster: the HP bar kept up to date every frame, the damage
// intake's common steps (sound, flash, critical roll, number, score, HP), the coin shower and
// the win popup after death, joining the camera, and the rule that every tween and delayed call
// a boss starts targets it, so that its death and the scene's unloading end them all.
class BossController : public Monster, public BossReport {
public:
    static constexpr float kCoinEvery = 0.1f;       // s between two coins of the shower
    static constexpr float kWinPopupDelay = 5.f;     // s after death
    static constexpr float kCoinRange = 1.f, kCoinHigh = 3.f;
    static constexpr int32_t kGoldenOneIn = 4;       // a shower coin is golden one time in 4

    // The HUD bar: shown when the fight starts.
    Ref<GameObject> hpBarHolder;

    enum class Intake { Ignored, Survived, Killed };

    // Sets `hpBar`'s horizontal scale from the HP left.
    void UpdateHpBar();
    // The shared steps of the intake: returns how the blow ended. A surviving blow has lowered
    // currentHP; a killing one has set it to 0. Without `flash` the blow shows no red flash.
    Intake TakeBossDamage(int32_t value, bool flash = true);

    // Drops `count` coins one every kCoinEvery seconds: red diamond, diamond, else golden one
    // time in four and silver otherwise.
    void CoinShower(int32_t count);
    // Opens the level's win popup after kWinPopupDelay seconds.
    void OpenWinLater();
    // Follows the boss with the camera as an extra target.
    void JoinCamera(float influenceH, float influenceV, Vec2 offset);
    // Ends every tween and delayed call this boss started (they all target it) and puts the
    // tint back, which a flash cut short would leave red.
    void KillBossTweens();
    // Builds the HUD bar on the scene's "Canvas" (hidden until ShowHpBar): a portrait, a frame
    // and the fill that becomes `hpBar`. Nothing when there is no canvas.
    void CreateHudBar(const std::string& portrait, std::string (*title)());
    void ShowHpBar(bool shown);

    // Facing: the skeleton's flip is true when the boss faces right.
    bool FacingRight() const;
    virtual void Face(bool right);
    // A template of the scene's registry by name; none when there is no such one.
    static std::optional<Prefab> Template(const char* name);
    static void Sound(SoundID id);

    // For the run report, beside Monster's KindName and StateName.
    virtual float SpecialCountdown() const = 0;
    // Empty before the first special.
    virtual std::string LastSpecialName() const = 0;
    Status ReportBoss() const override;

protected:
    // The tint the skeleton had when the boss set up.
    Color baseTint_ = Color::White();
    void RememberTint();
};

// The state machine of the shared pattern: `currentState` is requested, `previousState` entered.
// Every frame the HP bar is updated first; when the request differs from what was entered, the
// new state's entry action runs once.
template <class State>
class BossBase : public BossController {
public:
    State currentState{};
    State previousState{};

    // Timer and tween callbacks go through here: a boss at 0 HP always goes to Dead.
    void ChangeState(State state) { currentState = currentHP <= 0 ? State::Dead : state; }

    void Update() override {
        UpdateHpBar();
        if (currentState == previousState) return;
        previousState = currentState;
        EnterState(currentState);
    }

protected:
    virtual void EnterState(State state) = 0;
};
