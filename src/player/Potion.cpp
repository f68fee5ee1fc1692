/*
 * Builds potions and hands their amount to the hero who touches them. The touch goes to
 * PlayerHPController first, and only an accepted refill marks the potion as taken, plays the
 * sound, shows the flash and destroys the object. A refused one stays in the level and can be
 * tried again.
 */
#include "player/Potion.hpp"

#include <algorithm>

#include "core/Constants.hpp"
#include "core/PrefabsManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "player/PlayerHPController.hpp"
#include "services/SoundManager.hpp"

Potion* Potion::Build(GameObject* go, Vec2 center, Kind kind, int32_t amount) {
    go->transform()->SetPosition(Vec3{center.x, center.y, 0});
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({kSize * 0.8f, kSize});
    // The picture sits on a child so that the bobbing moves it alone; the trigger box on the
    // parent keeps its place.
    GameObject* bottle = GameObject::Create("Bottle", go->transform());
    auto* sr = bottle->AddComponent<SpriteRenderer>();
    sr->SetImage(kind == Kind::Health ? "art/fx/potion_health.svg" : "art/fx/potion_energy.svg");
    sr->SetSize({kSize, kSize});
    sr->SetSortingOrder(5);
    Tween::LocalMoveY(bottle->transform(), kBobHeight, kBobSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(bottle);
    auto* p = go->AddComponent<Potion>();
    p->kind = kind;
    p->amount = amount;
    return p;
}

namespace {
// Made while the level loads: the flash of a taken potion (two can be taken close together).
constexpr int kPotionFlashes = 2;
void PlanPotions(const Scene& scene, PrefabReserve&) {
    const int n = PrefabsManager::CountIn<Potion>(scene);
    // Five potions in the scene reserve two flashes, a single one reserves one.
    if (n > 0) PrefabsManager::Reserve("FX_PickItem", std::min(n, kPotionFlashes));
}
const bool kPlanned = PrefabReserve::AddPlanner(PlanPotions);
}  // namespace

void Potion::Start() {
    if (const Prefab* fx = PrefabsManager::Instance()->GetPrefabs("FX_PickItem")) pickFX = *fx;
}

void Potion::OnTriggerEnter2D(Collider2D* other) {
    // taken_ stops a second contact from refilling again while the object is on its way out.
    if (taken_ || !other || !other->CompareTag(Constants::PlayerTag)) return;
    PlayerHPController* hp = other->gameObject()->GetComponent<PlayerHPController>();
    if (!hp) return;
    const bool health = kind == Kind::Health;
    if (!(health ? hp->IncreaseHP(amount) : hp->IncreaseEnergy(amount))) return;
    taken_ = true;
    if (SoundManager::IsActive())
        SoundManager::Instance()->PlaySound(health ? SoundID::CollectHP : SoundID::CollectPower, SoundType::Replace);
    if (pickFX.valid()) {
        GameObject* fx = PrefabReserve::InstantiateReserved(pickFX, transform()->position());
        // The flash is an object of its own and the callback holds nothing of the potion, so it is
        // cleared away on time although the potion is destroyed right after.
        Ref<GameObject> ref = fx;
        Tween::DelayedCall(kPickFxSeconds, [ref] {
            if (GameObject* g = ref.Get()) PrefabReserve::DestroyReserved(g);
        }, true);
    }
    Destroy(gameObject());
}
