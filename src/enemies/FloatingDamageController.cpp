/*
 * Drives one floating number from the moment it gets a value until it goes back to the pool.
 * SetDamage writes the text, places the label over its target and only then reads the local y, so
 * the tweens start from that spot. It also kills the sequence of an earlier use, which would
 * otherwise go on moving the same transform. When the new sequence completes, Retire detaches the
 * label and hands it to the pool.
 */
#include "enemies/FloatingDamageController.hpp"

#include <string>

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "enemies/FloatingDamageLabels.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "ui/LanguageController.hpp"

namespace {

void PlaceOver(GameObject* label, Transform* target) {
    if (!target) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 screen = cam->WorldToScreenPoint(target->position());
    FloatingDamageLabels::PlaceAtScreenPoint(label, screen.x, screen.y);
}

// Detached, deactivated and back in the pool.
void Retire(const Ref<GameObject>& label) {
    GameObject* go = label.Get();
    if (!go) return;
    go->transform()->SetParent(nullptr);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->RemoveObject(go);
    else go->SetActive(false);
}

}  // namespace

void FloatingDamageController::Start() {
    FloatingDamageLabels::SetText(gameObject(), std::to_string(damageText));
    if (Setting::isIran) LanguageController::UsePersianFonts(gameObject());
}

// A normal number ends its run faded to alpha 0, so it must be made opaque again each time it is
// enabled.
void FloatingDamageController::OnEnable() { FloatingDamageLabels::SetAlpha(gameObject(), 1.f); }

void FloatingDamageController::SetDamage(int32_t damage, Transform* target) {
    damageText = damage;
    FloatingDamageLabels::SetNumber(gameObject(), damage);
    PlaceOver(gameObject(), target);
    motion_.Kill();
    Transform* t = transform();
    Ref<GameObject> self = gameObject();
    const float y = t->localPosition().y;
    motion_ = Tween::NewSequence();
    // The rise takes 0.5 s and the sinking 0.6 s. The fade is joined to the sinking but lasts 0.5
    // s, so the number is already invisible for the last 0.1 s of the 1.1 s run.
    motion_.Append(Tween::LocalMoveY(t, y + kRise, kRiseSeconds).SetEase(Ease::OutSine))
        .Append(Tween::LocalMoveY(t, y, kFallSeconds).SetEase(Ease::InSine))
        .Join(Tween::To([self] { return self ? FloatingDamageLabels::GetAlpha(self.Get()) : 0.f; },
                        [self](float a) {
                            if (self) FloatingDamageLabels::SetAlpha(self.Get(), a);
                        },
                        0.f, kFadeSeconds))
        .SetTarget(gameObject())
        .OnComplete([self] { Retire(self); });
}

void FloatingDamageCritController::SetDamage(int32_t damage, Transform* target) {
    damageText = damage;
    if (Setting::isIran) LanguageController::UsePersianFonts(gameObject());
    FloatingDamageLabels::SetNumber(gameObject(), damage);
    PlaceOver(gameObject(), target);
    motion_.Kill();
    Transform* t = transform();
    Ref<GameObject> self = gameObject();
    const float y = t->localPosition().y;
    motion_ = Tween::NewSequence();
    // Nothing touches the alpha here: the number stays as it is for 0.2 s of rise and 1 s of
    // shaking, then goes when Retire runs.
    motion_.Append(Tween::LocalMoveY(t, y + kRise, kRiseSeconds).SetEase(Ease::OutSine))
        .Append(Tween::ShakePosition(t, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness))
        .SetTarget(gameObject())
        .OnComplete([self] { Retire(self); });
}
