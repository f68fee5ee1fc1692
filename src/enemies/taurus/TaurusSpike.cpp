/*
 * Carries one spike through its rise, hover and a single flight, then gives it back to
 * PrefabReserve. Rise plays the first two as a sequence that ends in Fly. Only then is canAttack
 * set, so a rising or hovering spike does no harm. The flight aims once, at where the hero stands
 * at that moment, and ends on touching him or at the end of its path.
 */
#include "enemies/taurus/TaurusSpike.hpp"

#include <cmath>

#include "core/Constants.hpp"
#include "enemies/HeroLink.hpp"
#include "enemies/taurus/TaurusController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

void TaurusSpike::Start() {
    if (!player)
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
}

void TaurusSpike::Rise(float topY, float swingX, float restX, float hover) {
    Transform* t = transform();
    Tween::NewSequence()
        .Append(Tween::LocalMoveY(t, topY, kRiseSeconds).OnComplete([this] {
            const TaurusController* boss = owner.Get();
            // Read when the rise ends, not at launch: the more spikes still to come, the longer
            // the shake. Without a boss only the base time is left.
            const float toCome = boss ? float(boss->spikesToCome()) : 0.f;
            shake_ = Tween::ShakePosition(transform(), kShakeBase + kShakePerSpike * toCome, kShakeStrength,
                                          kShakeVibrato, kShakeRandomness);
        }))
        .Join(Tween::LocalMoveX(t, swingX, kSwingSeconds).SetEase(Ease::OutSine))
        .Insert(kSwingSeconds, Tween::LocalMoveX(t, restX, kSwingSeconds).SetEase(Ease::InSine))
        .AppendInterval(hover)
        .SetTarget(this)
        .OnComplete([this] { Fly(); });
}

void TaurusSpike::Fly() {
    canAttack = true;
    // The hover shake ends here, or it would pull the spike back to where it hovered.
    shake_.Kill();
    Transform* hero = player.Get();
    if (!hero) {
        PrefabReserve::DestroyReserved(gameObject());
        return;
    }
    const Vec2 from = transform()->position().xy();
    const Vec2 to = hero->position().xy();
    const Vec2 d = to - from;
    const float distance = d.Length();
    if (auto* sprite = gameObject()->GetComponentInChildren<SpriteRenderer>()) {
        sprite->flipX = to.x > from.x;
        // The tip leads the flight (the drawing points left unless flipped).
        if (distance > 0) {
            // Unflipped, the drawing points left, so both components are negated: a hero to the
            // lower left, d = (-1, -1), gives 45 degrees, which turns the tip down towards him.
            const float degrees = sprite->flipX ? std::atan2(d.y, d.x) : std::atan2(-d.y, -d.x);
            sprite->transform()->SetLocalRotation(degrees * 57.29578f);
        }
    }
    // The path runs kOvershoot past the hero; a distance of zero has no direction and would divide
    // by zero.
    const Vec2 end = distance > 0 ? to + d * (kOvershoot / distance) : to;
    flight_ = Tween::Move(transform(), Vec3{end.x, end.y, 0}, distance * kSecondsPerUnit)
                  .SetEase(Ease::InBack)
                  .SetTarget(this)
                  .OnComplete([this] { PrefabReserve::DestroyReserved(gameObject()); });
}

void TaurusSpike::OnTriggerEnter2D(Collider2D* other) {
    // A spike already waiting to be destroyed must not hurt again.
    if (!canAttack || !other || !other->CompareTag(Constants::PlayerTag) || gameObject()->destroyPending()) return;
    if (Transform* hero = player.Get()) HeroLink::OnBulletDamage(hero->gameObject(), kDamage);
    canAttack = false;
    PrefabReserve::DestroyReserved(gameObject());
}
