/*
 * Start hooks Bounce and KillTouchedEnemy into the trap's callbacks, and Update switches the
 * water's own collider with the active distance.
 */
#include "enemies/WaterDamage.hpp"

#include "core/Constants.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "services/SoundManager.hpp"

void WaterDamage::Start() {
    InitTrap();
    OnDamagePlayer = [this] { Bounce(); };
    OnKillMonster = KillTouchedEnemy;
}

void WaterDamage::Update() {
    const bool active = IsInActiveDistance();
    // With its collider off, water outside the active distance touches nothing, enemies included.
    if (Collider2D* c = GetComponent<Collider2D>(); c && c->enabled() != active) c->SetEnabled(active);
}

void WaterDamage::Bounce() {
    if (GameIsOver()) return;
    GameObject* h = hero();
    HeroLink::Bouncing(h);
    HeroLink::ResetAirJump(h);
    HeroLink::OnSwordDamage(h, LevelDamage(float(damage)));
    SoundManager::Instance()->PlaySound(SoundID::Smash);
}
