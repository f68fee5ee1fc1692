/*
 * Holds what traps have in common: finding the hero, sleeping by distance, and turning trigger
 * contacts into the OnDamagePlayer and OnKillMonster callbacks, either of which may be left unset.
 * LauncherTrap adds a timed action on top: Update runs the distance check and starts or cancels
 * the cycle when its result changes, and Fire schedules Action. Update calls Fire only on waking,
 * so a repeat needs another Fire once Action has run.
 */
#include "enemies/Trap.hpp"

#include <algorithm>
#include <cmath>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "enemies/Monster.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"

AnimationState* Trap::animState() const {
    SkeletonAnimation* s = skeletonAnimation.Get();
    return s ? s->state() : nullptr;
}

Skeleton* Trap::skeleton() const {
    SkeletonAnimation* s = skeletonAnimation.Get();
    return s ? s->skeleton() : nullptr;
}

GameObject* Trap::hero() const {
    Transform* t = player.Get();
    return t ? t->gameObject() : nullptr;
}

int32_t Trap::LevelDamage(float base) { return GameHelper::GetDamgeByLevel(base, UserData::Instance()->currentLevel); }

void Trap::KillTouchedEnemy(GameObject* enemy) {
    if (!enemy) return;
    Monster* m = enemy->GetComponent<Monster>();
    // The object touched may be a child of the enemy, such as a separate body collider, so its
    // parents are searched too.
    if (!m) m = enemy->GetComponentInParent<Monster>();
    if (m) m->KillMonster();
}

bool Trap::GameIsOver() { return GameManager::Instance()->isGameOver; }

void Trap::InitTrap() {
    skeletonAnimation = GetComponent<SkeletonAnimation>();
    if (GameObject* h = HeroLink::FindHero()) player = h->transform();
}

bool Trap::IsInActiveDistance() {
    // Tried again for as long as the reference is empty, so a hero who appears after InitTrap is
    // still found.
    if (!player)
        if (GameObject* h = HeroLink::FindHero()) player = h->transform();
    bool active = false;
    if (Transform* h = player.Get()) {
        const Vec3 me = transform()->position(), him = h->position();
        // The larger axis decides: a hero 25 across and 20 up counts as 25 and keeps the trap
        // awake, though he is about 32 away in a straight line.
        active = std::max(std::fabs(me.x - him.x), std::fabs(me.y - him.y)) <= kActiveDistance;
    }
    if (SkeletonAnimation* anim = skeletonAnimation.Get(); anim && anim->enabled() != active) anim->SetEnabled(active);
    return active;
}

void Trap::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag(Constants::PlayerTag)) {
        const float now = static_cast<float>(Time::time());
        // With the default interval, a hit at 10.0 s makes an entry at 10.4 s harmless and one at
        // 10.6 s hurt. Ignored entries do not lengthen the wait, and enemies are not subject to
        // it.
        if (now - lastTimeDoesDamage > doesDameInterval) {
            lastTimeDoesDamage = now;
            if (!player) player = other->transform();
            if (OnDamagePlayer) OnDamagePlayer();
        }
    }
    if (other->CompareTag(Constants::EnemyTag) && OnKillMonster) OnKillMonster(other->gameObject());
}

void Trap::PlayStateAnim(const std::string& anim, bool isLoop) {
    if (AnimationState* s = animState()) s->SetAnimation(0, anim, isLoop);
}

void Trap::AddStateAnim(const std::string& anim, bool isLoop, float delay) {
    if (AnimationState* s = animState()) s->AddAnimation(0, anim, isLoop, delay);
}

float Trap::GetCurrentAnimTime() const {
    AnimationState* s = animState();
    TrackEntryHandle e = s ? s->GetCurrent(0) : nullptr;
    // Playing time at the current speed: a 1 s animation at time scale 2 gives 0.5. The result is
    // 0 when track 0 is empty.
    return e ? e->duration() / s->timeScale : 0.f;
}

void Trap::SetStateAnimTimeScale(float time) {
    if (AnimationState* s = animState()) s->timeScale = time;
}

void LauncherTrap::Update() {
    const bool active = IsInActiveDistance();
    if (active && !isStarted) {
        isStarted = true;
        Fire();
    } else if (!active && isStarted) {
        isStarted = false;
        // Cancels the pending action, so that the trap does not go off after the hero has left; on
        // waking, a full interval passes first.
        attack.Kill();
    }
}

void LauncherTrap::Fire() {
    if (!HasPayload() || !isStarted) return;
    // One cycle at a time: a cycle still finishing when the trap wakes again must not start a
    // second one beside the new.
    if (attack.IsActive()) return;
    // Game time: a paused game must not load shots that all fly on resume.
    attack = Tween::DelayedCall(timeInterval, [this] { Action(); }, false).SetTarget(this);
}
