/*
 * Starts a boss fight when the player enters the zone. The trigger closes the block, wakes the
 * boss through StartBoss and shifts the camera target. isMetBoss makes this happen once, and
 * ArenaCamera reads the same flag to begin framing.
 */
#include "world/BossTrigger.hpp"

#include "enemies/BossHooks.hpp"
#include "enemies/Monster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/CameraRig.hpp"

bool BossTrigger::StartBoss(GameObject* bossObject, BossType kind) {
    if (!bossObject) return false;
    if (kind == BossType::Taurus) {
        // BossStartable is found by a cast over the components, and the first match is started.
        for (const auto& c : bossObject->components())
            if (auto* startable = dynamic_cast<BossStartable*>(c.get())) {
                startable->BossStart();
                return true;
            }
        return false;
    }
    // The Necro's and the Buddha's controllers act only while enabled.
    if (Monster* controller = bossObject->GetComponent<Monster>()) {
        // Such a boss has to be placed with its controller disabled, or it would act before the
        // hero arrives.
        controller->SetEnabled(true);
        return true;
    }
    return false;
}

void BossTrigger::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(Constants::PlayerTag) || isMetBoss) return;
    // Set before anything else, so another entry cannot start the fight again.
    isMetBoss = true;
    if (GameObject* wall = block.Get()) wall->SetActive(true);
    StartBoss(boss.Get(), type);
    const Vec2 offset = type == BossType::Taurus   ? kTaurusCameraOffset
                        : type == BossType::Buddha ? kBuddhaCameraOffset
                                                   : kNecroCameraOffset;
    // The empty test must precede front(). Only the first target gets the offset.
    if (CameraRig* rig = CameraRig::Instance(); rig && !rig->cameraTargets().empty())
        if (CameraTarget* first = rig->GetCameraTarget(rig->cameraTargets().front().target.Get()))
            first->targetOffset = offset;
}
