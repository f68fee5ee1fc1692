#include "world/Coin.hpp"

#include <algorithm>

#include "core/GameManager.hpp"
#include "core/ObjectPool.hpp"
#include "core/PrefabsManager.hpp"
#include "enemies/Monster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PrefabReserve.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "services/SoundManager.hpp"

const char* Coin::PickupTemplateName(CoinType type) {
    switch (type) {
    case CoinType::Silver: return "CoinSilver";
    case CoinType::Golden: return "CoinGolden";
    case CoinType::Diamond: return "Diamond";
    case CoinType::BigDiamond: return "RedDiamond";
    }
    return nullptr;
}

namespace {
// Made while the level loads: running through a row of pickups sets off a flash and a flying
// icon for each, and several are in the air at once.
constexpr int kPickFlashes = 8;
constexpr int kFlyingIconsPerKind = 8;

void PlanPickups(const Scene& scene, PrefabReserve&) {
    int kinds[4] = {};
    scene.ForEachObject([&](GameObject* go) {
        if (const Coin* c = go->GetComponent<Coin>()) ++kinds[std::clamp(int(c->type), 0, 3)];
        return false;
    });
    // Enemies drop pickups too.
    const bool enemies = PrefabsManager::CountIn<Monster>(scene) > 0;
    const int all = kinds[0] + kinds[1] + kinds[2] + kinds[3];
    if (all == 0 && !enemies) return;
    PrefabsManager::Reserve("FX_PickItem", enemies ? kPickFlashes : std::min(all, kPickFlashes));
    for (int k = 0; k < 4; ++k) {
        const int n = enemies ? kFlyingIconsPerKind : std::min(kinds[k], kFlyingIconsPerKind);
        if (const char* icon = Coin::IconTemplateName(CoinType(k))) PrefabsManager::Reserve(icon, n);
    }
}
const bool kPlanned = PrefabReserve::AddPlanner(PlanPickups);
}  // namespace

const char* Coin::IconTemplateName(CoinType type) {
    switch (type) {
    case CoinType::Silver: return "CoinSilverUI";
    case CoinType::Golden: return "CoinGoldenUI";
    case CoinType::Diamond: return "DiamondUI";
    case CoinType::BigDiamond: return "RedDiamondUI";
    }
    return nullptr;
}

void Coin::Start() {
    // Once per pickup: a pooled pickup keeps what it found the first time.
    if (setUp_) return;
    setUp_ = true;
    PrefabsManager* prefabs = PrefabsManager::Instance();
    if (const Prefab* fx = prefabs->GetPrefabs("FX_PickItem")) pickFX = *fx;
    if (const char* icon = IconTemplateName(type))
        if (const Prefab* p = prefabs->GetPrefabs(icon)) coinUI = *p;
    coinGUI = GameObject::Find("CoinGUI");
    if (GameObject* ui = GameObject::Find("UICamera")) uiCamera = ui->GetComponent<Camera>();
}

void Coin::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(Constants::PlayerTag) || !gameObject()->activeInHierarchy()) return;
    if (!setUp_) Start();  // touched in the very step it appeared
    SoundManager::Instance()->PlaySound(SoundID::Coin, SoundType::Replace);

    ObjectPool* pool = ObjectPool::Instance();
    const Vec3 position = transform()->position();
    if (pickFX) {
        if (GameObject* fx = pool->GetObject(*pickFX)) {
            fx->transform()->SetPosition(position);
            Ref<GameObject> fxRef = fx;
            Ref<ObjectPool> poolRef = pool;
            // Real time: the flash goes back on schedule even while the game is paused.
            Tween::DelayedCall(
                kPickFxSeconds,
                [fxRef, poolRef] {
                    if (fxRef && poolRef) poolRef->RemoveObject(fxRef.Get());
                },
                true);
        }
    }

    GameManager* game = GameManager::Instance();
    game->currentCoinDisplay += coinEarn;
    Ref<GameManager> gameRef = game;
    Tween::To([gameRef] { return gameRef ? gameRef->currentCoinEarn : 0; },
              [gameRef](int v) {
                  if (gameRef) gameRef->currentCoinEarn = v;
              },
              game->currentCoinDisplay, kCounterSeconds)
        .SetTarget(game);

    FlyIcon();
    pool->RemoveObject(gameObject());
}

void Coin::FlyIcon() {
    GameObject* counter = coinGUI.Get();
    if (!coinUI || !counter) return;
    GameObject* icon = ObjectPool::Instance()->GetObject(*coinUI);
    if (!icon) return;
    icon->transform()->SetParent(counter->transform(), false);
    Ref<GameObject> iconRef = icon;
    Ref<ObjectPool> poolRef = ObjectPool::Instance();
    auto back = [iconRef, poolRef] {
        if (iconRef && poolRef) poolRef->RemoveObject(iconRef.Get());
    };
    auto* box = counter->GetComponent<RectTransform>();
    auto* rt = icon->GetComponent<RectTransform>();
    Camera* main = Camera::main();
    if (!box || !rt || !main) {
        Tween::Move(icon->transform(), counter->transform()->position(), kIconFlightSeconds).SetEase(Ease::InSine).OnComplete(back);
        return;
    }
    // The HUD is drawn in canvas units: from the pickup's place on screen, into the counter's own
    // rectangle (its pivot is the origin), then home to that pivot.
    const Vec3 screen = main->WorldToScreenPoint(transform()->position());
    const Vec2 start = box->ScreenToLocal({screen.x, Camera::screenSize().y - screen.y});
    rt->anchorMin = rt->anchorMax = box->pivot;
    rt->SetAnchoredPosition(start);
    Tween::LocalMove(icon->transform(), Vec3{0, 0, 0}, kIconFlightSeconds).SetEase(Ease::InSine).OnComplete(back);
}
