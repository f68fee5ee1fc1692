#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Text;

// The title screen: its buttons grow in one after another, its captions come from the
// localisation, and the back key asks whether to quit.
class HomeManager : public Component {
public:
    void Start() override;
    void Update() override;
    // Opens the leaderboard of the analytics and leaderboard service.
    void OnButtonLeaderboad();

    Ref<Transform> endlessButton, startButton, startButton1;
    Ref<Text> startText, endlessText, freeCoin;

    // When each button grows in (seconds after the title appears), and to what scale.
    static constexpr float kEndlessDelay = 4.f;
    static constexpr float kStartDelay = 1.5f;
    static constexpr float kDecorationDelay = 2.f;
    static constexpr float kDecorationScale = 0.29f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kSavingOffToastSeconds = 6.f;

private:
    void AskToQuit();
};
