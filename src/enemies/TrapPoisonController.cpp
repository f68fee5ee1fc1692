/*
 * Runs a vent's gas cycle and hurts the hero who stays in the gas. Action starts the wind-up and
 * books two delayed calls: the first brings out the trigger column and the particles, the second
 * takes them back, returns to idle and calls Fire. The component on the gas object sizes the
 * column and spaces out its hits.
 */
#include "enemies/TrapPoisonController.hpp"

#include <vector>

#include "core/Constants.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ParticleSystem.hpp"

void TrapPoisonController::Start() {
    InitTrap();
    if (GameObject* gas = poisonCollision.Get()) {
        TrapPoisonBullet* bullet = gas->GetComponent<TrapPoisonBullet>();
        if (!bullet) bullet = gas->AddComponent<TrapPoisonBullet>();
        bullet->parent = this;
        // Sized now: the column may come out before the gas object first runs.
        if (BoxCollider2D* box = gas->GetComponent<BoxCollider2D>()) {
            // Half the height as offset keeps the foot of the column at the object's origin: a
            // height of 2 spans 0 to 2.
            box->SetSize({1, poisonHeight});
            box->SetOffset({0, poisonHeight * 0.5f});
        }
    }
    if (GameObject* fx = poisonFx.Get()) {
        std::vector<ParticleSystem*> systems;
        fx->GetComponentsInChildren<ParticleSystem>(systems, true);
        for (ParticleSystem* ps : systems) emitters_.push_back(ps);
    }
    PlayStateAnim(anim_idle, true);
}

bool TrapPoisonController::gasOut() const {
    GameObject* gas = poisonCollision.Get();
    return gas && gas->activeSelf();
}

void TrapPoisonController::SetEmission(bool on) {
    for (const Ref<ParticleSystem>& ref : emitters_) {
        ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        ps->emissionEnabled = on;
        // Ending emission does not stop the system, so it is started again only if it is not
        // playing.
        if (on && !ps->isPlaying()) ps->Play();
    }
}

void TrapPoisonController::Action() {
    PlayStateAnim(anim_attack, false);
    AddStateAnim(anim_attackLoop, true, kWindUp);
    gasOn_ = Tween::DelayedCall(kWindUp, [this] {
        if (GameObject* gas = poisonCollision.Get()) gas->SetActive(true);
        SetEmission(true);
    }, false).SetTarget(this);
    // Counted from Action, not from the gas: with the defaults the gas comes at 0.3 s and goes at
    // 2.3 s, so it lasts the full `duration`.
    gasOff_ = Tween::DelayedCall(duration + kWindUp, [this] {
        if (GameObject* gas = poisonCollision.Get()) gas->SetActive(false);
        PlayStateAnim(anim_idle, true);
        SetEmission(false);
        Fire();
    }, false).SetTarget(this);
}

void TrapPoisonBullet::Start() {
    const float height = parent ? parent->poisonHeight : 2.f;
    if (BoxCollider2D* box = GetComponent<BoxCollider2D>()) {
        box->SetSize({1, height});
        box->SetOffset({0, height * 0.5f});
    }
}

void TrapPoisonBullet::OnTriggerStay2D(Collider2D* other) {
    if (!other || !other->CompareTag(Constants::PlayerTag)) return;
    const float now = static_cast<float>(Time::time());
    // The stay event repeats while the hero is inside, so this spaces the hits: after one at 10 s
    // the next can come at 10.5 s. Stepping out and back in does not shorten the wait.
    if (now - lastTimeGettingDame < gettingDameInterval) return;
    lastTimeGettingDame = now;
    GameObject* hero = other->gameObject();
    HeroLink::OnBulletDamage(hero, Trap::LevelDamage(Setting::commonEnemyDamage));
    HeroLink::PlayHit(hero);
}
