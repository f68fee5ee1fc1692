#pragma once

// Weight in a fight: a blow that lands, or a hit the hero takes, stops the action for a few
// frames and gives the view a small jolt; running into an enemy throws the hero back (see
// PlayerHPController). Several hits in one moment count once.
class CombatWeight {
public:
    static constexpr float kBlowHoldSeconds = 3.f / 60.f;  // 3 frames at 60 fps
    static constexpr float kHurtHoldSeconds = 4.f / 60.f;  // 4 frames at 60 fps
    static constexpr const char* kBlowShake = "BlowLanded";
    static constexpr const char* kHurtShake = "HeroHurt";

    static void BlowLanded();
    static void HeroHurt();

    // On for every player. A recording made before it existed replays without it (see App).
    static inline bool enabled = true;

private:
    static void Hit(float holdSeconds, const char* shake);
};
