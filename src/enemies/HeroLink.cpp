#include "enemies/HeroLink.hpp"

#include <string>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "player/CombatWeight.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "player/ZorvanShadowController.hpp"

namespace {

// The registered instance comes first; the search by tag runs only when there is none. The result
// may still be null, so each caller tests it.
PlayerController2D* Controller() {
    if (PlayerController2D* c = PlayerController2D::Instance()) return c;
    GameObject* hero = HeroLink::FindHero();
    return hero ? hero->GetComponent<PlayerController2D>() : nullptr;
}

}  // namespace

GameObject* HeroLink::FindHero() { return GameObject::FindWithTag(Constants::PlayerTag); }

int32_t HeroLink::NormalAttackDame() {
    const PlayerController2D* c = Controller();
    return c ? c->normalAttackDame : standIn.normalAttackDame;
}
int32_t HeroLink::SpecialAttackDame() {
    const PlayerController2D* c = Controller();
    return c ? c->specialAttackDame : standIn.specialAttackDame;
}
int32_t HeroLink::ThrowAttackDame() {
    const PlayerController2D* c = Controller();
    return c ? c->throwAttackDame : standIn.throwAttackDame;
}
bool HeroLink::IsAttackCritical() {
    const PlayerController2D* c = Controller();
    return c ? c->IsAttackCritical() : Random::Range(0, 100) < standIn.critialPercent;
}
float HeroLink::GetCriticalMultiple() {
    const PlayerController2D* c = Controller();
    return c ? c->GetCriticalMultiple() : standIn.criticalMultiple;
}

int32_t HeroLink::AttackAnimIndex() {
    if (PlatformerAnimation2D* a = PlatformerAnimation2D::Instance()) return a->attackAnimIndex;
    // Without the hero's animation the combo counts as being at step 1, so Monster::WeaponDamage
    // does not apply its factor for the third blow.
    return 1;
}

void HeroLink::OnSwordDamage(GameObject* hero, int32_t damage) {
    if (!hero) return;
    // The damage passes unchanged to the HP controller; an object without one takes none.
    if (auto* hp = hero->GetComponent<PlayerHPController>()) hp->OnSwordDamage(damage);
}

void HeroLink::OnBulletDamage(GameObject* hero, int32_t damage) {
    if (!hero) return;
    if (auto* hp = hero->GetComponent<PlayerHPController>()) hp->OnBulletDamage(damage);
}

void HeroLink::OnContactDamage(GameObject* hero, int32_t damage) {
    if (!hero) return;
    if (auto* hp = hero->GetComponent<PlayerHPController>()) hp->OnContactDamage(damage);
}

void HeroLink::BlowLanded() { CombatWeight::BlowLanded(); }

void HeroLink::Bouncing(GameObject* hero) {
    if (!hero) return;
    if (auto* c = hero->GetComponent<PlayerController2D>()) c->Bouncing();
}

void HeroLink::ResetAirJump(GameObject* hero) {
    if (!hero) return;
    if (auto* m = hero->GetComponent<PlatformerMotor2D>()) m->ResetAirJump();
}

void HeroLink::PlayHit(GameObject* hero) {
    if (!hero) return;
    if (auto* anim = hero->GetComponent<PlatformerAnimation2D>()) anim->SetAnimation(0, "Hit", false);
}

void HeroLink::ReturnThrownWeapon(GameObject* weapon) {
    if (!weapon) return;
    ObjectPool::Instance()->RemoveObject<ZorvanShadowController>(weapon);
}
