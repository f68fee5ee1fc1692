/*
 * Start hooks Bounce and KillTouchedEnemy into the trap's callbacks and collects the child
 * animations, which Update switches with the active distance and Bounce plays.
 */
#include "enemies/TrapChongController.hpp"

#include "core/Constants.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "services/SoundManager.hpp"

void TrapChongController::Start() {
    InitTrap();
    std::vector<SkeletonAnimation*> anims;
    gameObject()->GetComponentsInChildren<SkeletonAnimation>(anims, true);
    for (SkeletonAnimation* a : anims) {
        // The search can return an animation on this very object; only those on children belong to
        // the parts.
        if (a->gameObject() == gameObject()) continue;
        parts_.push_back(a);
        if (a->state()) a->state()->SetAnimation(0, "Idle", false);
    }
    OnDamagePlayer = [this] { Bounce(); };
    OnKillMonster = KillTouchedEnemy;
}

void TrapChongController::Update() {
    const bool active = IsInActiveDistance();
    for (const Ref<SkeletonAnimation>& a : parts_)
        if (SkeletonAnimation* s = a.Get(); s && s->enabled() != active) s->SetEnabled(active);
}

void TrapChongController::Bounce() {
    // Once the game is over a touch does nothing: no throw, no damage, no sound.
    if (GameIsOver()) return;
    GameObject* h = hero();
    HeroLink::Bouncing(h);
    HeroLink::ResetAirJump(h);
    HeroLink::OnSwordDamage(h, LevelDamage(float(damage)));
    SoundManager::Instance()->PlaySound(SoundID::Smash);
    for (const Ref<SkeletonAnimation>& a : parts_)
        if (SkeletonAnimation* s = a.Get(); s && s->state()) s->state()->SetAnimation(0, "Attack", false);
}
