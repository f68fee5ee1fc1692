#include "enemies/HeroLink.hpp"

#include <string>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#if __has_include("player/ZorvanShadowController.hpp")
#include "player/ZorvanShadowController.hpp"
#define ZORVAN_THROWN_WEAPON_FLIGHT 1
#endif

namespace {

PlayerController2D* Controller() {
    if (PlayerController2D* c = PlayerController2D::Instance()) return c;
    GameObject* hero = HeroLink::FindHero();
    return hero ? hero->GetComponent<PlayerController2D>() : nullptr;
}

// Each reads the hero's member when his components have it, else the stand-in.
template <class C> int32_t Normal(C* c) {
    if constexpr (requires { int32_t(c->normalAttackDame); })
        if (c) return c->normalAttackDame;
    return HeroLink::standIn.normalAttackDame;
}
template <class C> int32_t Special(C* c) {
    if constexpr (requires { int32_t(c->specialAttackDame); })
        if (c) return c->specialAttackDame;
    return HeroLink::standIn.specialAttackDame;
}
template <class C> int32_t Throw(C* c) {
    if constexpr (requires { int32_t(c->throwAttackDame); })
        if (c) return c->throwAttackDame;
    return HeroLink::standIn.throwAttackDame;
}
template <class C> bool Critical(C* c) {
    if constexpr (requires { bool(c->IsAttackCritical()); })
        if (c) return c->IsAttackCritical();
    return Random::Range(0, 100) < HeroLink::standIn.critialPercent;
}
template <class C> float Multiple(C* c) {
    if constexpr (requires { float(c->GetCriticalMultiple()); })
        if (c) return c->GetCriticalMultiple();
    return HeroLink::standIn.criticalMultiple;
}
template <class C> constexpr bool HasCombat() {
    return requires(C* c) { int32_t(c->normalAttackDame); };
}
template <class H> void Bullet(H* hp, int32_t damage) {
    if constexpr (requires { hp->OnBulletDamage(damage); }) hp->OnBulletDamage(damage);
    else hp->OnSwordDamage(damage);
}
template <class A> void Hit(A* anim) {
    if constexpr (requires { anim->SetAnimation(0, std::string("Hit"), false); })
        if (anim) anim->SetAnimation(0, "Hit", false);
}

}  // namespace

GameObject* HeroLink::FindHero() { return GameObject::FindWithTag(Constants::PlayerTag); }

int32_t HeroLink::NormalAttackDame() { return Normal(Controller()); }
int32_t HeroLink::SpecialAttackDame() { return Special(Controller()); }
int32_t HeroLink::ThrowAttackDame() { return Throw(Controller()); }
bool HeroLink::IsAttackCritical() { return Critical(Controller()); }
float HeroLink::GetCriticalMultiple() { return Multiple(Controller()); }
bool HeroLink::UsesStandIn() { return !HasCombat<PlayerController2D>(); }

int32_t HeroLink::AttackAnimIndex() {
    if (PlatformerAnimation2D* a = PlatformerAnimation2D::Instance()) return a->attackAnimIndex;
    return 1;
}

void HeroLink::OnSwordDamage(GameObject* hero, int32_t damage) {
    if (!hero) return;
    if (auto* hp = hero->GetComponent<PlayerHPController>()) hp->OnSwordDamage(damage);
}

void HeroLink::OnBulletDamage(GameObject* hero, int32_t damage) {
    if (!hero) return;
    if (auto* hp = hero->GetComponent<PlayerHPController>()) Bullet(hp, damage);
}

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
    Hit(hero->GetComponent<PlatformerAnimation2D>());
}

void HeroLink::ReturnThrownWeapon(GameObject* weapon) {
    if (!weapon) return;
#ifdef ZORVAN_THROWN_WEAPON_FLIGHT
    ObjectPool::Instance()->RemoveObject<ZorvanShadowController>(weapon);
#else
    // Until the thrown weapon has its flight component it is only deactivated and kept for reuse.
    ObjectPool::Instance()->RemoveObject(weapon);
#endif
}
