/*
 * Carries an enemy from set-up through hits to death. InitMonster has to run first, since it fills
 * the hit points and fetches the templates that later steps use. A weapon's collider arrives in
 * OnTriggerEnter2D, which checks the hit window, turns the tag into a damage value and calls
 * DamageMonster; that step shows the number, adds the score and either lowers currentHP or sets it
 * to 0 and raises OnMonsterDead. A currentHP of 0 is the shared mark of death that the handlers
 * test before acting. Contact damage runs the other way, from OnTriggerStay2D through HeroLink to
 * the hero.
 */
#include "enemies/Monster.hpp"

#include <algorithm>
#include <cmath>

#include "core/GameManager.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "core/UserData.hpp"
#include "enemies/EnemyBody.hpp"
#include "enemies/FloatingDamageLabels.hpp"
#include "enemies/HeroLink.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/tween/Tween.hpp"

namespace {
// The registry's own template (it lives for the run): an enemy set up mid-level copies nothing.
const Prefab* Fetch(const char* name) { return PrefabsManager::Instance()->GetPrefabs(name); }
float Now() { return static_cast<float>(Time::time()); }
}  // namespace

AnimationState* Monster::animState() const {
    SkeletonAnimation* s = skeletonAnimation.Get();
    return s ? s->state() : nullptr;
}

Skeleton* Monster::skeleton() const {
    SkeletonAnimation* s = skeletonAnimation.Get();
    return s ? s->skeleton() : nullptr;
}

namespace {
// Made while the level loads, for what fighting its enemies spawns: a spark per blow (each lasts
// kHitFxSeconds; a fast combo overlaps a few), the coins they drop (a few lie about at once;
// diamonds are rare) and the damage numbers over them.
constexpr int kHitSparks = 6;
constexpr int kDroppedCoinsPerKind = 6;
constexpr int kDroppedDiamonds = 2;
constexpr int kDamageNumbers = 6;
constexpr int kCritNumbers = 3;

// Each reserve is the smaller of what the enemies could need and a fixed cap; the diamonds are a
// flat 2 of each. Enemies whose coin is not silver are counted as golden. With 10 enemies, 4 of
// them silver, this asks for 6 sparks, 4 silver and 6 golden coins, 6 normal and 3 critical
// numbers.
void PlanFights(const Scene& scene, PrefabReserve&) {
    const int silver = PrefabsManager::CountIn<Monster>(scene, [](const Monster& m) { return m.coinType == CoinType::Silver; });
    const int all = PrefabsManager::CountIn<Monster>(scene);
    if (all == 0) return;
    PrefabsManager::Reserve("FX_ZorvanAttack", std::min(all, kHitSparks));
    PrefabsManager::Reserve("CoinSilver", std::min(silver, kDroppedCoinsPerKind));
    PrefabsManager::Reserve("CoinGolden", std::min(all - silver, kDroppedCoinsPerKind));
    PrefabsManager::Reserve("Diamond", kDroppedDiamonds);
    PrefabsManager::Reserve("RedDiamond", kDroppedDiamonds);
    PrefabsManager::Reserve(FloatingDamageLabels::kNormalTemplate, std::min(all, kDamageNumbers));
    PrefabsManager::Reserve(FloatingDamageLabels::kCritTemplate, std::min(all, kCritNumbers));
}
// The constant exists for its initializer, which registers the planner during static
// initialization.
const bool kPlanned = PrefabReserve::AddPlanner(PlanFights);
}  // namespace

void Monster::InitMonster() {
    skeletonAnimation = GetComponent<SkeletonAnimation>();
    CalculateBound();
    if (GameObject* hero = HeroLink::FindHero()) player = hero->transform();
    currentHP = maxHP;
    // No mask set on the enemy: the level's ground, so that drops and edge checks find it.
    if (!terrainMask) terrainMask = EnemyBody::TerrainMask();
    Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, true);
    Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyAttackLayer, true);
    hitFx = Fetch("FX_ZorvanAttack");
    coinSilverPref = Fetch("CoinSilver");
    coinGoldenPref = Fetch("CoinGolden");
    diamondPref = Fetch("Diamond");
    redDiamondPref = Fetch("RedDiamond");
    if (GameObject* bar = hpBar.Get()) {
        Transform* t = bar->transform();
        // A start scale of about zero means that none was recorded yet: the first run stores the
        // bar's scale, and a later run puts it back.
        if (hpBarStartScale.SqrLength() < 1e-10f) {
            hpBarStartScale = {t->localScale().x, t->localScale().y};
        } else {
            t->SetLocalScale({hpBarStartScale.x, hpBarStartScale.y, 0});
        }
    }
}

void Monster::UpdateHpForLevel() {
    // The whole right side is one factor: at 0.1 per level, level 5 gives 1.5 and turns 100 points
    // into 150. It multiplies the present maxHP, so a second call would scale the scaled value
    // again.
    maxHP *= Setting::monsterHPFactorByLevel * float(UserData::Instance()->currentLevel) + 1.f;
    currentHP = maxHP;
    Log::Info("Init monster: %s - %g", name().c_str(), double(maxHP));
}

// The box is fixed around the position at the time of the call and does not follow the enemy. At x
// = 10 with side distances of 1 it spans 9 to 11.
void Monster::CalculateBound() {
    const Vec3 p = transform()->position();
    boundLeft = p.x - distanceLeft;
    boundRight = p.x + distanceRight;
    boundTop = p.y + distanceTop;
    boundBot = p.y - distanceBot;
}

bool Monster::IsAwake() const {
    if (currentHP == 0) return false;
    const Transform* hero = player.Get();
    // A hero found here is not stored in `player`, which keeps this check free of side effects.
    if (!hero)
        if (const GameObject* found = HeroLink::FindHero()) hero = found->transform();
    if (!hero) return false;
    const Vec3 me = transform()->position();
    return std::fabs(me.x - hero->position().x) <= kActiveDistance &&
           std::fabs(me.y - hero->position().y) <= kActiveDistance;
}

bool Monster::IsInActiveDistance() {
    if (!player)
        if (GameObject* hero = HeroLink::FindHero()) player = hero->transform();
    // This test comes before the animation is touched. Otherwise a dead enemy near the hero would
    // have its skeleton switched on again after DamageMonster's delayed stop.
    if (currentHP == 0) return false;
    SkeletonAnimation* anim = skeletonAnimation.Get();
    Transform* hero = player.Get();
    const Vec3 me = transform()->position();
    // Without a hero there is nobody to be near: stay asleep.
    const bool near = hero && std::fabs(me.x - hero->position().x) <= kActiveDistance &&
                      std::fabs(me.y - hero->position().y) <= kActiveDistance;
    if (!near) {
        if (anim && anim->enabled()) anim->SetEnabled(false);
        return false;
    }
    if (anim && !anim->enabled()) anim->SetEnabled(true);
    return true;
}

bool Monster::WeaponDamage(const std::string& tag, int32_t& base, int32_t& spread) {
    if (tag == Constants::PlayerWeaponCollisionTag) {
        base = HeroLink::NormalAttackDame();
        spread = 2;
    } else if (tag == Constants::PlayerWeaponLastCollisionTag) {
        const int32_t normal = HeroLink::NormalAttackDame();
        // nearbyint rounds halves to the even neighbour in the default mode: 10 becomes 15, but 11
        // gives 16.5 and becomes 16.
        base = HeroLink::AttackAnimIndex() == 3 ? int32_t(std::nearbyint(float(normal) * kLastBlowFactor)) : normal;
        spread = 2;
    } else if (tag == Constants::PlayerWeaponThrowTag) {
        base = HeroLink::ThrowAttackDame();
        spread = 3;
    } else if (tag == Constants::PlayerSpecialCollisionTag) {
        base = HeroLink::SpecialAttackDame();
        spread = 5;
    } else {
        return false;
    }
    return true;
}

void Monster::OnTriggerEnter2D(Collider2D* other) {
    if (!other || currentHP <= 0) return;
    const float now = Now();
    // Any collider opens the window, weapon or not.
    if (now - lastTimeGettingDame < gettingDameInterval) return;
    lastTimeGettingDame = now;
    int32_t base = 0, spread = 0;
    if (!WeaponDamage(other->tag(), base, spread)) return;
    // The tag and the weapon are read before the hit, because DamageMonster runs subscribers' code
    // and `other` is not used after it. The weapon goes back to the pool only if it still exists.
    const bool thrown = other->CompareTag(Constants::PlayerWeaponThrowTag);
    Ref<GameObject> weapon = other->gameObject();
    DamageMonster(GameHelper::GetRandomDamage(base, spread), other);
    if (thrown && weapon) HeroLink::ReturnThrownWeapon(weapon.Get());
}

void Monster::HitFlash() {
    Skeleton* sk = skeleton();
    if (!sk) return;
    // Back to the skeleton's own colour afterwards, not to that of a flash still running (two
    // blows in quick succession used to leave the enemy tinted).
    if (!flash_.IsActive()) flashRestore_ = sk->color;
    // Small captures: the callbacks are stored without allocating.
    Ref<Monster> self = this;
    // Only red is tweened; each step also writes green and blue at 50/255, and completion puts the
    // saved colour back. The Ref is tested in every callback because the enemy may be gone before
    // the tween ends.
    flash_ = Tween::To([self] { return self && self->skeleton() ? self->skeleton()->color.r : 0.f; },
                       [self](float red) {
                           if (self && self->skeleton()) self->skeleton()->color = {red, kFlashChannel, kFlashChannel, 1};
                       },
                       kFlashChannel, kFlashSeconds)
                 .SetEase(Ease::Flash)
                 .SetTarget(this)
                 .OnComplete([self] {
                     if (self && self->skeleton()) self->skeleton()->color = self->flashRestore_;
                 });
}

void Monster::DamageMonster(int32_t value, Collider2D* collider) {
    if (currentHP <= 0) return;
    HeroLink::BlowLanded();
    HitFlash();
    if (hitFx) {
        // The spark takes the enemy's x but the weapon's height, or the enemy's own height when no
        // collider is given.
        const float y = collider ? collider->transform()->position().y : transform()->position().y;
        Ref<GameObject> fx = PrefabReserve::InstantiateReserved(*hitFx, Vec3{transform()->position().x, y, 0});
        Tween::DelayedCall(kHitFxSeconds, [fx] { if (fx) PrefabReserve::DestroyReserved(fx.Get()); }, true);
    }
    // Drawn once and kept, so that the damage, the look of the number and the animation stop below
    // all follow the same result. A value of 11 with a multiplier of 2 becomes 22.
    const bool isCrit = HeroLink::IsAttackCritical();
    const int32_t damage = isCrit ? int32_t(std::nearbyint(HeroLink::GetCriticalMultiple() * float(value))) : value;
    FloatingDamageLabels::Show(damage, transform(), isCrit);
    GameManager::Instance()->AddScore(damage);
    // The comparison is strict: 10 points against a hit of 10 is a death. The score above has
    // already received the full damage, including any part beyond the remaining points.
    if (currentHP > float(damage)) {
        currentHP -= float(damage);
        if (OnMonsterHit) OnMonsterHit();
        return;
    }
    // Set before the event, so subscribers already see isDead() as true.
    currentHP = 0;
    if (OnMonsterDead) OnMonsterDead();
    // Only a kill without a critical hit schedules this stop; after a critical one the skeleton is
    // left running here.
    if (!isCrit) {
        Ref<SkeletonAnimation> anim = skeletonAnimation;
        Tween::DelayedCall(kAnimStopAfterKill, [anim] {
            if (anim && anim->enabled()) anim->SetEnabled(false);
        }, true);
    }
}

void Monster::OnTriggerStay2D(Collider2D* other) {
    if (!other || currentHP <= 0) return;
    const float now = Now();
    // The stay callback repeats for as long as the overlap lasts, so without this interval contact
    // would hurt many times a second instead of once at most.
    if (now - lastTimeDoesDame < doesDameInterval) return;
    lastTimeDoesDame = now;
    if (gameObject()->CompareTag("Components")) return;
    if (other->CompareTag(Constants::PlayerTag) && player)
        HeroLink::OnContactDamage(player->gameObject(),
                                GameHelper::GetDamgeByLevel(float(kContactDamage), UserData::Instance()->currentLevel));
}

void Monster::DamagePlayer(int32_t value) {
    // Covers a hero who appeared after InitMonster had looked for him.
    if (!player)
        if (GameObject* hero = HeroLink::FindHero()) player = hero->transform();
    if (!player) return;
    HeroLink::OnSwordDamage(player->gameObject(),
                            GameHelper::GetDamgeByLevel(float(value), UserData::Instance()->currentLevel));
}

// A death without a blow: no score, spark or number, but OnMonsterDead is raised as usual. On an
// enemy already dead it does nothing.
void Monster::KillMonster() {
    if (currentHP <= 0) return;
    currentHP = 0;
    if (OnMonsterDead) OnMonsterDead();
}

CoinType Monster::RollCoinType(CoinType ordinary) {
    // One draw is tested against rising limits, so DiamondPercent includes the red diamond's
    // share. With limits of 2 and 10, draws 0 and 1 give the red diamond, 2 to 9 the ordinary one,
    // and the rest the enemy's own coin.
    const int32_t r = Random::Range(0, 100);
    if (r < Constants::RedDiamondPercent) return CoinType::BigDiamond;
    if (r < Constants::DiamondPercent) return CoinType::Diamond;
    return ordinary;
}

void Monster::CreateCommonCoin() { CreateCoin(RollCoinType(coinType), kCoinRange, kCoinHigh); }

void Monster::CreateCoin(CoinType type, float range, float high) {
    const Prefab* const* pref = nullptr;
    switch (type) {
    case CoinType::Silver: pref = &coinSilverPref; break;
    case CoinType::Golden: pref = &coinGoldenPref; break;
    case CoinType::Diamond: pref = &diamondPref; break;
    case CoinType::BigDiamond: pref = &redDiamondPref; break;
    }
    // The outer pointer is null for a type outside the switch, the inner one when the template is
    // missing; either way no coin drops.
    if (!pref || !*pref) return;
    GameObject* coin = ObjectPool::Instance()->GetObject(**pref);
    if (!coin) return;
    const Vec3 me = transform()->position();
    coin->transform()->SetPosition(me);
    // The ray sees only layers in terrainMask, which InitMonster fills if it was left at 0. With
    // no ground below, d stays 0 and the coin lands at the enemy's own height.
    const RaycastHit2D hit = Physics2D::Raycast(me.xy(), Vec2{0, -1}, Physics2D::Infinity, terrainMask);
    const float d = hit ? hit.distance : 0.f;
    const float targetX = Random::Range(me.x - range, me.x + range);
    float targetY = me.y, duration = 0.5f;
    if (d > 0) {
        targetY = me.y - d;
        // A longer fall takes 0.1 s per unit, so 8 units last 0.8 s.
        duration = d > 1 ? d * 0.1f : 0.5f;
    }
    // The landing point lies half a unit above the height found, with x drawn anew for each coin.
    Tween::Jump(coin->transform(), Vec3{targetX, targetY + 0.5f, 0}, high, 1, duration);
}

void Monster::PlayStateAnim(const std::string& name, bool isLoop) {
    if (AnimationState* s = animState()) s->SetAnimation(0, name, isLoop);
}

// Queues behind whatever track 0 is playing, where PlayStateAnim replaces it.
void Monster::AddStateAnim(const std::string& name, bool isLoop, float delay) {
    if (AnimationState* s = animState()) s->AddAnimation(0, name, isLoop, delay);
}

float Monster::GetCurrentAnimTime() const {
    AnimationState* s = animState();
    if (!s) return 0;
    TrackEntryHandle e = s->GetCurrent(0);
    if (!e) return 0;
    // The length as it really plays: a 1 s animation at a time scale of 2 lasts 0.5 s. The scale
    // must not be 0 here.
    return e->duration() / s->timeScale;
}

// The scale belongs to the animation state, not to one animation, so it also holds for those
// started later until it is set again.
void Monster::SetStateAnimTimeScale(float time) {
    if (AnimationState* s = animState()) s->timeScale = time;
}
