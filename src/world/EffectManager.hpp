#pragma once
#include <optional>
#include <string>

#include "core/Singleton.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

class Text;

// Spawns one-shot effects anywhere in the level, and the boss-death salvo. Each effect removes
// itself (its template carries the timer).
class EffectManager : public SimpleSingleton<EffectManager> {
public:
    void PlayHitFireEffect(Vec3 position) { Spawn(hitFire, position); }
    void PlayBlinkSmokeEffect(Vec3 position) { Spawn(blinkSmoke, position); }
    // The dust template is authored flat for the 2D view, so it needs no extra tilt.
    void PlayJumpDustEffect(Vec3 position) { Spawn(jumpDust, position); }
    void PlaySwordImpactEffect(Vec3 position) { Spawn(swordImpact, position); }
    void PlayShurikenImpactEffect(Vec3 position) { Spawn(shurikenImpact, position); }
    void PlaySupperShurikenImpactEffect(Vec3 position) { Spawn(supperShurikenImpact, position); }
    void PlayBloodEffect(Vec3 position) { Spawn(blood, position); }
    void PlayExploseFireEffect(Vec3 position);
    void PlayExploseLightEffect(Vec3 position);
    // Seven fire bursts around `position` over 1.5 s, then a flash at its centre at 2 s.
    void PlayBossDeathEffect(Vec3 position);

    // The information banner pops in (alpha and an overshooting scale over 0.5 s) / fades out.
    void ShowTextInfo(const std::string& info);
    void HideTextInfo();
    // The announcement drops in from 5x, blinks four times, holds, then fades: 2.8 s in all.
    void ShowTextEffect(const std::string& text);
    void HideTextEffect();

    Ref<Text> textInfo;
    Ref<Text> textEffect;

    std::optional<Prefab> jumpDust, swordImpact, shurikenImpact, supperShurikenImpact, blood, blinkSmoke, hitFire,
        exploseFire, exploseLight;

    static constexpr int kSalvoBursts = 7;
    static constexpr float kSalvoInterval = 0.25f;  // s between bursts
    static constexpr float kSalvoFlashDelay = 2.f;  // s until the closing flash
    static constexpr float kSalvoRadius = 1.f;      // world units around the centre
    static constexpr float kBannerSeconds = 0.5f;   // fades and scale-ins of both banners
    static constexpr float kBlinkSeconds = 0.1f;    // each half of an announcement blink
    static constexpr float kEffectHold = 1.f;       // s the announcement stays before fading
    static constexpr float kEffectStartScale = 5.f;

private:
    static void Spawn(const std::optional<Prefab>& prefab, Vec3 position);
};
