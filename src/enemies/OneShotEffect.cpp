/*
 * Restarts an effect on every enable: particle systems are stopped and played again, while each
 * sprite gets a scale tween and a delayed fade. OnReserved only grows the buffers; the first
 * OnEnable records the full scales that later plays return to.
 */
#include "enemies/OneShotEffect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"

void OneShotEffect::OnReserved() {
    // Room for what OnEnable gathers, so that its first play allocates nothing.
    gameObject()->GetComponentsInChildren<ParticleSystem>(systems_, true);
    gameObject()->GetComponentsInChildren<SpriteRenderer>(sprites_, true);
    baseScales_.reserve(sprites_.size());
    systems_.clear();
    sprites_.clear();
}

void OneShotEffect::OnEnable() {
    std::vector<ParticleSystem*>& systems = systems_;
    systems.clear();
    gameObject()->GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* ps : systems) {
        ps->Stop(true);
        ps->Play();
    }
    std::vector<SpriteRenderer*>& sprites = sprites_;
    sprites.clear();
    gameObject()->GetComponentsInChildren<SpriteRenderer>(sprites, true);
    // Read once, before anything below shrinks the sprites; read again after a play that was cut
    // short, a half-grown scale would become the full one.
    if (!captured_) {
        captured_ = true;
        for (SpriteRenderer* s : sprites) baseScales_.push_back(s->transform()->localScale());
    }
    // Scales belong to sprites by index, so the order of the children must stay the same between
    // plays.
    for (size_t i = 0; i < sprites.size() && i < baseScales_.size(); ++i) {
        SpriteRenderer* s = sprites[i];
        Transform* t = s->transform();
        const Vec3 full = baseScales_[i];
        Tween::Kill(t);
        // One raster, of its full size (where it rests while it fades), scaled while it pops.
        s->rasterScale = std::max(std::fabs(full.x), std::fabs(full.y));
        // With the defaults, a sprite of scale 2 starts at 0.8 and settles at 2 after 0.3 s, while
        // its fade runs from 0.15 s to 0.6 s.
        t->SetLocalScale(full * startScale);
        Tween::Scale(t, full, popSeconds).SetEase(Ease::OutBack);
        s->color.a = 1;
        Ref<SpriteRenderer> ref = s;
        Tween::To([ref] { return ref ? ref->color.a : 0.f; },
                  [ref](float a) {
                      if (ref) ref->color.a = a;
                  },
                  0.f, fadeSeconds)
            .SetDelay(fadeDelay)
            .SetTarget(t);
    }
}
