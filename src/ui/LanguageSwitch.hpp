#pragma once
#include <cstdint>

// Switching the language while a screen is up: every text of every loaded scene (inactive ones
// included, so that popups opened later agree) is asked again for its words, mirrored controls
// turn to the new reading direction, and numbers shaped once are shaped again.
class LanguageSwitch {
public:
    // Call after Setting::isIran changed.
    static void Apply();
    // Grows with every switch: a view that shapes its numbers only when they change compares it.
    static uint32_t Generation() { return generation_; }

private:
    static inline uint32_t generation_ = 0;
};
