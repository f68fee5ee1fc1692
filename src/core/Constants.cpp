/*
 * Converts durations to fixed-step counts and computes damage, by random draw or by level.
 */
#include "core/Constants.hpp"

#include <cmath>

#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

int32_t Globals::GetFrameCount(float time) {
    const float f = time / Time::fixedDeltaTime();
    const float r = std::nearbyint(f);  // default rounding mode: halves to even
    // Division noise could put 0.1 s at a 0.02 s step just above 5, and ceil alone would give 6.
    // In contrast, 0.05 s is 2.5 steps: the nearest whole number, 2, is not close enough, so ceil
    // gives 3.
    if (Mathf::Approximately(r, f)) return static_cast<int32_t>(r);
    return static_cast<int32_t>(std::ceil(f));
}

int32_t GameHelper::GetRandomDamage(int32_t currentDame, int32_t distance) {
    // The condition keeps the lower bound at 1 or more. For 10 and 3 the draw runs from 7 to 12.
    if (distance < currentDame) return Random::Range(currentDame - distance, currentDame + distance);
    return currentDame;
}

int32_t GameHelper::GetDamgeByLevel(float damage, int32_t currentLevel) {
    // Damage 7 at level 3 gives (0.1 * 3 + 1) * 7 = 9.1, so 9.
    return static_cast<int32_t>((Setting::monsterDamgeFactorByLevel * static_cast<float>(currentLevel) + 1.f) * damage);
}
