#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/Singleton.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"

class GameObject;
class Text;

enum class TutorialPhase : int32_t {
    Starting = 0,
    LeftRightControl = 1,
    DashControl = 2,
    JumpControl = 3,
    DoubleJumpControl = 4,
    NormalAttackControl = 5,
    SpecialAttackControl = 6,
    LastStep = 7,
};

// Teaches the controls in six steps: the taught buttons appear one group at a time, a floating
// text says what to do, the hero's components report what was done through the flags below
// (only while UserData::isTutorial), a praise word flashes, and two seconds later the next step
// starts. At the end, or on skip, the tutorial is marked done and the level map opens.
class TutorialManager : public SimpleSingleton<TutorialManager> {
public:
    static constexpr float kFirstStepDelay = 1.f;  // seconds, real time
    static constexpr float kNextStepDelay = 2.f;
    static constexpr float kEndDelay = 5.f;

    Ref<GameObject> leftBtn, rightBtn, jump, attack, special;
    bool isPressLeft = false, isPressRight = false;
    bool isPressDash = false;
    bool isPressJump = false;
    bool isDoubleJump = false;
    bool isPressNormalAttack = false;
    bool isUsingSpecial = false;
    bool isSkip = false;
    Ref<Text> floatText;
    TweenHandle loopFloatText;
    bool isActive = false;
    TutorialPhase tutorialPhase = TutorialPhase::Starting;
    bool isClicked = false;

    // The tutorial's manager while the tutorial runs (UserData::isTutorial), else null: the
    // hero's components report through it.
    static TutorialManager* Running();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Skip();
    void DoneTutorial();
    // The words come from `text`, asked again if the player switches the language meanwhile.
    void ShowTextEffect(std::function<std::string()> text);
    void ShowTextDoneEffect(std::function<std::string()> text);

    // What the step asks for, in this language, with the keys that press it on a desktop.
    static std::string Instruction(TutorialPhase phase);
    static std::string Praise(TutorialPhase phase);
    static std::string SkipCaption();

private:
    void StartStep(TutorialPhase phase);
    void Passed();
    void Blink(GameObject* button);
    void Later(float seconds, void (TutorialManager::*step)());
    void StartNextStep();
    void ShowLastWords();
    void EndUnlessSkipped();
    bool done_ = false;
};
