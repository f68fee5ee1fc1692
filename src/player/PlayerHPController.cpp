/*
 * Keeps the hero's hit points and energy, and shows on his skeleton and the buttons what happens
 * to them. Damage from swords, bullets and contact meets in TakeDamage, which only subtracts and
 * reacts; Update notices that the points have run out, declares the game over and schedules the
 * popup. The hurt flash and the immunity effect write the same skeleton colour, and both return to
 * playerOriginColor. The tweens live in handles, so that a new one can replace the old and
 * OnDestroy can end them.
 */
#include "player/PlayerHPController.hpp"

#include <algorithm>

#include "core/Constants.hpp"
#include "core/GameManager.hpp"
#include "core/UserData.hpp"
#include "enemies/FloatingDamageLabels.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/ui/Image.hpp"
#include "player/CombatWeight.hpp"
#include "player/PlatformerMotor2D.hpp"
#include "player/PlayerController2D.hpp"
#include "player/ZorvanUpgrade.hpp"
#include "services/SoundManager.hpp"
#include "ui/GUIManager.hpp"

namespace {
constexpr float kImmortalGrey = 200.f / 255.f;  // the immunity flash's level

// Gives null if the named object is missing, has no child, or its first child has no Image.
// SetIcon accepts null, so a screen without these buttons needs no special case.
Image* FirstChildImage(const char* objectName) {
    GameObject* go = GameObject::Find(objectName);
    if (!go || go->transform()->childCount() == 0) return nullptr;
    return go->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
}
}  // namespace

SkeletonAnimation* PlayerHPController::Skeleton() {
    if (!skeleton.Get()) skeleton = gameObject()->GetComponentInChildren<SkeletonAnimation>(true);
    return skeleton.Get();
}

void PlayerHPController::Start() {
    maxHP = currentHP = ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade::HP);
    maxEnergy = ZorvanUpgrade::GetCurrentLevelAmount(TypeUpgrade::Energy);
    currentEnergy = static_cast<float>(maxEnergy);
    energySpeed = ZorvanUpgrade::GetCurrentLevelRegen(TypeUpgrade::Energy);
    if (!throwBtn.Get()) throwBtn = FirstChildImage("Fire");
    if (!skillBtn.Get()) skillBtn = FirstChildImage("Skill");
    motor_ = GetComponent<PlatformerMotor2D>();
    isImmortal = false;
    // Has to be read before anything tints the skeleton, because each effect later restores this
    // value as his normal look.
    if (SkeletonAnimation* sk = Skeleton(); sk && sk->skeleton()) playerOriginColor = sk->skeleton()->color;
}

// The immunity effect loops without end and the others may be halfway, so each is ended here
// together with its owner.
void PlayerHPController::OnDestroy() {
    flash_.Kill();
    deathPopup_.Kill();
    immortalEffect.Kill();
    immortalEnd_.Kill();
    refillHP_.Kill();
    refillEnergy_.Kill();
}

void PlayerHPController::Update() {
    // Regeneration stops at the capacity (it used to overshoot by one frame's worth).
    const float cap = static_cast<float>(maxEnergy);
    if (currentEnergy < cap) currentEnergy = std::min(cap, currentEnergy + Time::deltaTime() * energySpeed);

    if (currentHP <= 0) {
        // A hit can take the points below zero: 5 left and 12 taken gives -7, which becomes 0
        // here.
        currentHP = 0;
        GameManager* gm = GameManager::IsActive() ? GameManager::Instance() : nullptr;
        // A death during a pause waits: the game over is declared by the first Update after the
        // pause. The button icons are not refreshed in the meantime.
        if (gm && gm->isGamePause) return;
        if (gm && !gm->isGameOver) {
            // Decided at the moment of death and captured by the delayed call, so that the popup
            // matches what was done with his gravity even if the answer would differ after the
            // beat.
            const bool revive = UserData::Instance()->CanSaveMe();
            // The lose path stops his fall at once; the revive path keeps him where he is.
            if (!revive)
                if (PlatformerMotor2D* m = motor_.Get()) m->gravityMultiplier = 0;
            // Game over now (no more input or damage, the death shows); the popup after a beat.
            gm->isGameOver = true;
            // isGameOver is now set, so later frames with no points left skip this block and the
            // popup is scheduled once per death.
            Ref<PlayerHPController> self = this;
            deathPopup_.Kill();
            deathPopup_ = Tween::DelayedCall(kDeathBeatSeconds, [self, revive] {
                if (PlayerHPController* hp = self.Get()) hp->OpenDeathPopup(revive);
            }, true);
        }
    }

    if (UserData::Instance()->isTutorial) return;
    // The limits themselves are enough: at exactly 10 energy the throw icon shows as ready, at 9.9
    // it does not.
    SetIcon(throwBtn.Get(), currentEnergy < kThrowEnergy ? throwOff : throwOn);
    SetIcon(skillBtn.Get(), currentEnergy < kSkillEnergy ? skillOff : skillOn);
}

void PlayerHPController::OpenDeathPopup(bool revive) {
    // A revive or a restart in the meantime took the death back.
    GameManager* gm = GameManager::IsActive() ? GameManager::Instance() : nullptr;
    if (currentHP > 0 || (gm && !gm->isGameOver)) return;
    GUIManager* gui = GUIManager::IsActive() ? GUIManager::Instance() : nullptr;
    if (!gui) return;
    if (revive) gui->OpenPopupSaveMe();
    else gui->OpenPopupLose();
}

// Called every frame, hence the comparison: the sprite is set only when it changes. An empty name
// leaves the icon alone.
void PlayerHPController::SetIcon(Image* image, const std::string& sprite) {
    if (image && !sprite.empty() && image->spritePath() != sprite) image->SetSprite(sprite);
}

void PlayerHPController::OnSwordDamage(int32_t damage) { TakeDamage(damage, false); }

// Immunity, a finished game and a pause each drop the hit whole, with no flash, number or sound.
void PlayerHPController::TakeDamage(int32_t damage, bool contact) {
    if (isImmortal) return;
    if (GameManager::IsActive()) {
        const GameManager* gm = GameManager::Instance();
        if (gm->isGameOver || gm->isGamePause) return;
    }
    // The varied amount replaces the argument, so the number that floats up is the one subtracted.
    damage = GameHelper::GetRandomDamage(damage, kDamageSpread);
    currentHP -= damage;
    Flash();
    FloatingDamageLabels::Show(damage, transform(), false);
    if (SoundManager::IsActive()) SoundManager::Instance()->PlaySound(SoundID::Hurt, SoundType::Replace);
    CombatWeight::HeroHurt();
    // Running into something that hurts throws him back from it, unless it already throws him
    // up (its bounce is the reaction).
    const PlatformerMotor2D* m = motor_.Get();
    if (contact && CombatWeight::enabled && currentHP > 0 && !(m && m->jump.force))
        if (PlayerController2D* c = GetComponent<PlayerController2D>()) c->KnockBack();
}

void PlayerHPController::Flash() {
    SkeletonAnimation* sk = Skeleton();
    if (!sk || !sk->skeleton()) return;
    // Red, never dark: the tint keeps its red while green and blue dip, and red light is added
    // over his shape, so dark cloth and outlines turn red too instead of black.
    // Small captures (the hero and his skeleton): the callbacks are stored without allocating.
    Ref<PlayerHPController> self = this;
    Ref<SkeletonAnimation> ref = sk;
    // k is the strength of the flash: 1 is full red, 0 his normal colour. For a white origin, k
    // 0.5 puts green at about 0.6, halfway from 1 to 50/255, and the added light at 0.275. The red
    // channel stays at its origin throughout.
    auto apply = [self, ref](float k) {
        SkeletonAnimation* s = ref.Get();
        if (!self || !s || !s->skeleton()) return;
        const Color origin = self->playerOriginColor;
        const Color red{origin.r, kFlashLow, kFlashLow, origin.a};
        s->skeleton()->color = Color::Lerp(origin, red, k);
        s->skeleton()->addColor = Color{1.f, 0.12f, 0.1f, kFlashGlow * k};
    };
    flash_.Kill();
    // Shows the full red at once, without waiting for the tween's first step.
    apply(1.f);
    flash_ = Tween::To([] { return 1.f; }, apply, 0.f, kFlashSeconds)
                 .SetEase(Ease::Flash)
                 .SetTarget(sk)
                 .OnComplete([self, ref] {
                     // Sets the resting colours exactly, whatever value the last step of the tween
                     // left behind.
                     if (SkeletonAnimation* s = ref.Get(); self && s && s->skeleton()) {
                         s->skeleton()->color = self->playerOriginColor;
                         s->skeleton()->addColor = Color{0, 0, 0, 0};
                     }
                 });
}

// Calling it again during an immunity starts the time anew: calls at 0 and at 3 seconds end it at
// 8, because the first end call is killed.
void PlayerHPController::BecomeImmortal() {
    isImmortal = true;
    immortalEffect.Kill();
    immortalEnd_.Kill();
    flash_.Kill();
    if (SkeletonAnimation* sk = Skeleton(); sk && sk->skeleton()) {
        // The flash was killed before it could finish, so its added red light has to be cleared by
        // hand or it would stay on him.
        sk->skeleton()->addColor = Color{0, 0, 0, 0};
        Ref<SkeletonAnimation> ref = sk;
        immortalEffect = Tween::To(
                             [ref] {
                                 SkeletonAnimation* s = ref.Get();
                                 // The red channel is a usable starting point even after an
                                 // interrupted flash, since the flash leaves red at its origin.
                                 return s && s->skeleton() ? s->skeleton()->color.r : 1.f;
                             },
                             [ref](float v) {
                                 if (SkeletonAnimation* s = ref.Get(); s && s->skeleton())
                                     s->skeleton()->color = Color{v, v, v, 1};
                             },
                             kImmortalGrey, kFlashSeconds)
                             .SetEase(Ease::Flash)
                             .SetLoops(-1, LoopType::Restart)
                             .SetTarget(sk);
    }
    Ref<PlayerHPController> self = this;
    immortalEnd_ = Tween::DelayedCall(kImmortalSeconds, [self] {
        PlayerHPController* hp = self.Get();
        if (!hp) return;
        hp->isImmortal = false;
        // The loop has to end before the colour is restored, or its next step would paint him grey
        // again.
        hp->immortalEffect.Kill();
        if (SkeletonAnimation* s = hp->Skeleton(); s && s->skeleton()) s->skeleton()->color = hp->playerOriginColor;
    }, true);
}

// Returns false for a dead hero, so the caller can keep the item; at full health it still returns
// true. The end value is capped when the refill starts: 90 of 100 plus 30 climbs to 100.
bool PlayerHPController::IncreaseHP(int32_t value) {
    if (currentHP <= 0) return false;
    Ref<PlayerHPController> self = this;
    refillHP_.Kill();
    refillHP_ = Tween::To(
                    [self] { return self.Get() ? self.Get()->currentHP : 0; },
                    [self](int v) {
                        if (PlayerHPController* hp = self.Get()) hp->currentHP = v;
                    },
                    std::min(maxHP, currentHP + value), kRefillSeconds)
                    .SetEase(Ease::OutSine)
                    .SetTarget(this);
    return true;
}

// Also refused on hit points, not on energy, since a dead hero gets nothing. The cap works in
// fractions: 95.5 plus 10 with a maximum of 100 stops at 100.
bool PlayerHPController::IncreaseEnergy(int32_t value) {
    if (currentHP <= 0) return false;
    Ref<PlayerHPController> self = this;
    refillEnergy_.Kill();
    refillEnergy_ = Tween::To(
                        [self] { return self.Get() ? self.Get()->currentEnergy : 0.f; },
                        [self](float v) {
                            if (PlayerHPController* hp = self.Get()) hp->currentEnergy = v;
                        },
                        std::min(float(maxEnergy), currentEnergy + float(value)), kRefillSeconds)
                        .SetEase(Ease::OutSine)
                        .SetTarget(this);
    return true;
}
