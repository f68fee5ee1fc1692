#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

class GameObject;

// A bottle placed in a level that refills the hero when he touches it. A dead hero leaves it.
class Potion : public Component {
public:
    enum class Kind { Health, Energy };
    Kind kind = Kind::Health;
    int32_t amount = 25;
    Prefab pickFX;  // "FX_PickItem"

    static constexpr int32_t kHealthAmount = 25;
    static constexpr int32_t kEnergyAmount = 50;
    static constexpr float kPickFxSeconds = 1.f;
    static constexpr float kBobHeight = 0.12f;  // units
    static constexpr float kBobSeconds = 0.8f;  // one way
    static constexpr float kSize = 0.96f;       // units (the art is 1.28 at scale 1)

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // Makes `go` a potion at `center`: a trigger, the bottle that bobs, this component.
    static Potion* Build(GameObject* go, Vec2 center, Kind kind, int32_t amount);

private:
    bool taken_ = false;
};

// The two kinds under their own names, as the level data and other code call them.
struct HealthPotion {
    static Potion* Build(GameObject* go, Vec2 c, int32_t a = Potion::kHealthAmount) {
        return Potion::Build(go, c, Potion::Kind::Health, a);
    }
};
struct EnergyPotion {
    static Potion* Build(GameObject* go, Vec2 c, int32_t a = Potion::kEnergyAmount) {
        return Potion::Build(go, c, Potion::Kind::Energy, a);
    }
};
