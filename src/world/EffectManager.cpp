/*
 * Places effect templates at world positions and animates two text banners. The explosion calls
 * pair a spawn with a sound, and the boss salvo reuses them through delayed calls. The banners are
 * driven by tweens on the text objects, and a banner with no text assigned is skipped.
 */
#include "world/EffectManager.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "services/SoundManager.hpp"

namespace {
// A point drawn uniformly from inside the ball of `radius` (rejection keeps it uniform).
Vec3 InsideSphere(float radius) {
    for (;;) {
        const Vec3 p{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
        // A point in a cube corner is thrown away and redrawn. The ball fills about 52% of the
        // cube, so two draws are enough on average.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p * radius;
    }
}
}  // namespace

void EffectManager::Spawn(const std::optional<Prefab>& prefab, Vec3 position) {
    // An unset or invalid template spawns nothing, but the explosion methods still play their
    // sound.
    if (prefab && prefab->valid()) Instantiate(*prefab, position);
}

void EffectManager::PlayExploseFireEffect(Vec3 position) {
    Spawn(exploseFire, position);
    SoundManager::Instance()->PlaySound(SoundID::Explose, SoundType::Replace);
}

void EffectManager::PlayExploseLightEffect(Vec3 position) {
    Spawn(exploseLight, position);
    SoundManager::Instance()->PlaySound(SoundID::ExploseLong, SoundType::Replace);
}

void EffectManager::PlayBossDeathEffect(Vec3 position) {
    // The delayed calls run after this method has returned, so each one tests `self` before using
    // the manager.
    Ref<EffectManager> self = this;
    for (int i = 0; i < kSalvoBursts; ++i)
        Tween::DelayedCall(float(i) * kSalvoInterval, [self, position] {
            // The offset is drawn when the burst fires, so each burst gets its own point.
            if (self) self->PlayExploseFireEffect(position + InsideSphere(kSalvoRadius));
        }).SetTarget(this);
    Tween::DelayedCall(kSalvoFlashDelay, [self, position] {
        if (self) self->PlayExploseLightEffect(position);
    }).SetTarget(this);
}

void EffectManager::ShowTextInfo(const std::string& info) {
    Text* t = textInfo.Get();
    if (!t) return;
    t->gameObject()->SetActive(true);
    t->SetText(info);
    // Starting from zero gives the scale tween its full distance, even when the banner was already
    // showing.
    t->transform()->SetLocalScale({0, 0, 1});
    t->DoFade(1.f, kBannerSeconds);
    Tween::Scale(t->transform(), 1.f, kBannerSeconds).SetEase(Ease::OutBack);
}

void EffectManager::HideTextInfo() {
    if (Text* t = textInfo.Get()) t->DoFade(0.f, kBannerSeconds);
}

void EffectManager::ShowTextEffect(const std::string& text) {
    Text* t = textEffect.Get();
    if (!t) return;
    // This fade runs beside the sequence and lasts as long as its first step, so the text is
    // opaque when blinking begins.
    t->DoFade(1.f, kBannerSeconds);
    t->gameObject()->SetActive(true);
    t->SetText(text);
    t->transform()->SetLocalScale({kEffectStartScale, kEffectStartScale, 1});
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::Scale(t->transform(), 1.f, kBannerSeconds));
    // Even steps fade out and odd steps fade in, so the eighth step leaves the text visible for
    // the hold.
    for (int i = 0; i < 8; ++i) seq.Append(t->DoFade(i % 2 == 0 ? 0.f : 1.f, kBlinkSeconds));
    seq.AppendInterval(kEffectHold);
    seq.Append(t->DoFade(0.f, kBannerSeconds));
    seq.SetTarget(t);
}

void EffectManager::HideTextEffect() {
    if (Text* t = textEffect.Get()) t->DoFade(0.f, kBannerSeconds);
}
