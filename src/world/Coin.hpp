#pragma once
#include <cstdint>
#include <optional>

#include "core/Constants.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"

class Camera;
class GameObject;

// A coin or diamond pickup. The hero collects it by touching it; it credits the level's coin
// counters, flashes, flies an icon to the HUD counter and goes back to the pool.
class Coin : public Component {
public:
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // Registry names of the pickup and icon templates of each kind.
    static const char* PickupTemplateName(CoinType type);
    static const char* IconTemplateName(CoinType type);  // null outside the four kinds

    int32_t coinEarn = 5;
    CoinType type = CoinType::Silver;
    std::optional<Prefab> pickFX;
    std::optional<Prefab> coinUI;
    Ref<GameObject> coinGUI;
    Ref<Camera> uiCamera;

    // Seconds of real time the pickup flash stays out before going back to the pool.
    static constexpr float kPickFxSeconds = 1.f;
    // Seconds the level's shown coin counter takes to climb to the new total.
    static constexpr float kCounterSeconds = 0.5f;
    // Seconds of the icon's flight to the HUD counter.
    static constexpr float kIconFlightSeconds = 1.f;

private:
    void FlyIcon();
    bool setUp_ = false;
};
