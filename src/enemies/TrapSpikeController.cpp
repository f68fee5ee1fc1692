/*
 * Start hooks Strike into the trap's hero callback; Strike plays the attack, queues the idle loop
 * behind it and hurts the hero.
 */
#include "enemies/TrapSpikeController.hpp"

#include "core/Constants.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"

void TrapSpikeController::Start() {
    InitTrap();
    OnDamagePlayer = [this] { Strike(); };
    PlayStateAnim(anim_idle, true);
}

void TrapSpikeController::Strike() {
    PlayStateAnim(anim_attack, false);
    AddStateAnim(anim_idle, true, 0);
    HeroLink::OnBulletDamage(hero(), LevelDamage(Setting::commonEnemyDamage));
    HeroLink::PlayHit(hero());
}
