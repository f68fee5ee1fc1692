/*
 * Steers the loose skull towards the hero each frame and ends the boss's special when it touches
 * him. ReleaseSkull adds the component and ResetSkull removes it, so it exists only during a
 * flight.
 */
#include "enemies/necro/NecroSkull.hpp"

#include <cmath>

#include "core/Constants.hpp"
#include "enemies/necro/NecroController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"

namespace {
NecroController* Boss(const Ref<Transform>& parent) {
    Transform* t = parent.Get();
    return t ? t->gameObject()->GetComponent<NecroController>() : nullptr;
}
}  // namespace

void NecroSkull::Start() {
    if (!player)
        if (GameObject* hero = GameObject::FindWithTag(Constants::PlayerTag)) player = hero->transform();
    if (!parent)
        if (GameObject* boss = GameObject::Find("Necro")) parent = boss->transform();
    const Vec3 local = transform()->localPosition();
    originPos = {local.x, local.y};
    NecroController* boss = Boss(parent);
    const bool right = boss && boss->FacingRight();
    transform()->SetLocalRotation(right ? -90.f : 90.f);
    if (boss)
        if (GameObject* fx = boss->flyingSkullFx.Get()) fx->SetActive(true);
}

void NecroSkull::Update() {
    Transform* hero = player.Get();
    if (!hero) return;
    const Vec3 at = transform()->position();
    const Vec3 to = hero->position();
    const Vec2 d{to.x - at.x, to.y - at.y};
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = speed * Time::deltaTime();
    // Landing exactly on the hero avoids overshooting, and also keeps a distance of 0 out of the
    // division below.
    if (dist <= step) transform()->SetPosition(Vec3{to.x, to.y, 0});
    else transform()->SetPosition(Vec3{at.x + d.x / dist * step, at.y + d.y / dist * step, 0});
    NecroController* boss = Boss(parent);
    const bool right = boss && boss->FacingRight();
    const bool rightOfHero = transform()->position().x > to.x;
    // Start turned the skull a quarter, so its local y axis lies sideways and a negative y scale
    // mirrors it left to right. It is -1 when the boss faces right and the skull is right of the
    // hero, or when neither holds.
    const float s = right ? (rightOfHero ? -1.f : 1.f) : (rightOfHero ? 1.f : -1.f);
    transform()->SetLocalScale(Vec3{1, s, 1});
}

void NecroSkull::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(Constants::PlayerTag)) return;
    NecroController* boss = Boss(parent);
    if (!boss) return;
    boss->DamagePlayer(NecroController::kSkullDamage);
    // Killed first, so the sequence's later callbacks cannot interfere with the new state.
    // ResetSkull then does the clean-up they would have done, and comes last because it destroys
    // this component.
    boss->special.Kill();
    boss->ChangeState(NecroState::Idle);
    boss->ResetSkull();
}
