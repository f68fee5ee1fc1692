/*
 * Flies one pooled spear: Launch enables it and sets its velocity, Update turns it along its path,
 * and a touch of the hero or the end of its lifetime sends it through Return to the pool. The
 * thrower must place it before Launch, which computes the arc from its current position.
 */
#include "enemies/troll/TrollSpearThrow.hpp"

#include <cmath>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "core/UserData.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

// Uses the range formula for a 45-degree throw, with half the height difference added to the
// distance. For dx 8, h 0, g 10 and power 3 the speed is sqrt(240), about 15.5, or 10.95 on each
// axis; the spear is back at its starting height after 0.73 s, 8 units on.
Vec2 TrollSpearThrow::LaunchVelocity(Vec2 from, Vec2 target, float g, float power) {
    const float dx = target.x - from.x;
    const float d = std::fabs(dx);
    const float h = target.y - from.y;
    const float speed = std::sqrt(std::fabs(h / 2.f + d) * g * power);
    const Vec2 dir{dx, d};
    const float len = dir.Length();
    // Straight above or below: no direction to throw in, the spear just drops.
    if (len <= 0) return {0, 0};
    return Vec2{dir.x / len, dir.y / len} * speed;
}

void TrollSpearThrow::Launch() {
    SetEnabled(true);
    if (!player)
        if (GameObject* hero = HeroLink::FindHero()) player = hero->transform();
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (rb) {
        rb->SetGravityScale(power);
        // Without a hero the target is the spear's own position, which gives zero velocity, so it
        // drops.
        const Vec2 target = player ? player->position().xy() : transform()->position().xy();
        rb->SetVelocity(LaunchVelocity(transform()->position().xy(), target, Physics2D::gravity().Length(), power));
        rb->SyncTransform();
    }
    life_.Kill();
    life_ = Tween::DelayedCall(kLifetime, [this] { Return(); }).SetTarget(this);
}

void TrollSpearThrow::Update() {
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (!rb) return;
    const Vec2 v = rb->velocity();
    if (v.SqrLength() < 1e-8f) return;
    // Its point (the -x end) leads.
    const float want = std::atan2(-v.y, -v.x) * Mathf::Rad2Deg;
    const float now = transform()->rotation();
    // Takes the shorter way round: from -170 to 170 degrees the turn is -20, not 340.
    const float delta = std::remainder(want - now, 360.f);
    // Capped at 1 so that a long frame cannot turn past the wanted angle.
    const float t = std::fmin(1.f, kTurnRate * Time::deltaTime());
    transform()->SetRotation(now + delta * t);
}

void TrollSpearThrow::OnTriggerEnter2D(Collider2D* other) {
    // Return disables the component, so a further touch after the hit does no damage.
    if (!enabled() || !other || !other->CompareTag(Constants::PlayerTag)) return;
    HeroLink::OnBulletDamage(other->gameObject(), GameHelper::GetDamgeByLevel(Setting::commonEnemyDamage,
                                                                              UserData::Instance()->currentLevel));
    Return();
}

void TrollSpearThrow::Return() {
    life_.Kill();
    SetEnabled(false);
    if (Rigidbody2D* rb = GetComponent<Rigidbody2D>()) rb->SetVelocity({0, 0});
    ObjectPool::Instance()->RemoveObject(gameObject());
}
