#pragma once
#include <cstdint>

class GameObject;

// The hero's combat numbers used when no hero controller is in the scene (the starting skin's).
struct HeroCombatStandIn {
    int32_t normalAttackDame = 10;
    int32_t specialAttackDame = 50;
    int32_t throwAttackDame = 20;
    int32_t critialPercent = 15;  // chance of a critical hit, percent
    float criticalMultiple = 2.f;
};

// What enemies and traps need of the hero, in one place: his combat numbers and the reactions
// they cause on him. Every call goes to the hero's own components; with no hero controller in
// the scene the numbers come from `standIn`, the starting skin's.
struct HeroLink {
    static inline HeroCombatStandIn standIn;

    // The hero's object, found by the player tag; null when there is none.
    static GameObject* FindHero();

    static int32_t NormalAttackDame();
    static int32_t SpecialAttackDame();
    static int32_t ThrowAttackDame();
    // A fresh draw on every call.
    static bool IsAttackCritical();
    static float GetCriticalMultiple();
    // Step of the hero's current combo (1..3).
    static int32_t AttackAnimIndex();

    // Damage intake on `hero` (its HP controller applies spread, immunity and pause rules).
    static void OnSwordDamage(GameObject* hero, int32_t damage);
    static void OnBulletDamage(GameObject* hero, int32_t damage);
    // The hero ran into an enemy's body: damage, and he is thrown back.
    static void OnContactDamage(GameObject* hero, int32_t damage);
    // A blow of the hero's landed on an enemy (the fight's weight: hit-stop and a jolt).
    static void BlowLanded();
    // Hazards that throw him up: a forced jump, then air jumps are his again.
    static void Bouncing(GameObject* hero);
    static void ResetAirJump(GameObject* hero);
    // His "Hit" animation on track 0, once.
    static void PlayHit(GameObject* hero);
    // A thrown weapon that hit: back to the pool without its flight component.
    static void ReturnThrownWeapon(GameObject* weapon);

};
