/*
 * Moves a thrown object along x until terrain or a timer ends its flight, both through Return.
 * isRight must be set before Start, which reads it once to mirror the sprite.
 */
#include "player/ZorvanShadowController.hpp"

#include "core/Constants.hpp"
#include "core/ObjectPool.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"

void ZorvanShadowController::Start() {
    Vec3 s = transform()->localScale();
    transform()->SetLocalScale(Vec3{isRight ? kScaleX : -kScaleX, s.y, 0});
    Ref<ZorvanShadowController> self = this;
    // Three seconds at 15 units per second let it fly about 45 units.
    expiry_ = Tween::DelayedCall(kLifeSeconds, [self] {
        if (ZorvanShadowController* c = self.Get()) c->Return();
    });
}

void ZorvanShadowController::OnDestroy() { expiry_.Kill(); }

void ZorvanShadowController::Update() {
    transform()->Translate(Vec3{(isRight ? kSpeed : -kSpeed) * Time::deltaTime(), 0, 0});
}

void ZorvanShadowController::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->gameObject()->CompareTag(Constants::TerrainsTag)) Return();
}

void ZorvanShadowController::Return() {
    // Stops the timer first, so it can't fire after this use has ended.
    expiry_.Kill();
    ObjectPool::Instance()->RemoveObject<ZorvanShadowController>(gameObject());
}
