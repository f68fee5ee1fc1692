#include "world/EffectManager.hpp"

#include "engine/core/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "services/SoundManager.hpp"

namespace {
// A point drawn uniformly from inside the ball of `radius` (rejection keeps it uniform).
Vec3 InsideSphere(float radius) {
    for (;;) {
        const Vec3 p{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p * radius;
    }
}
}  // namespace

void EffectManager::Spawn(const std::optional<Prefab>& prefab, Vec3 position) {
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
    Ref<EffectManager> self = this;
    for (int i = 0; i < kSalvoBursts; ++i)
        Tween::DelayedCall(float(i) * kSalvoInterval, [self, position] {
            if (self) self->PlayExploseFireEffect(position + InsideSphere(kSalvoRadius));
        }).SetTarget(this);
    Tween::DelayedCall(kSalvoFlashDelay, [self, position] {
        if (self) self->PlayExploseLightEffect(position);
    }).SetTarget(this);
}
