#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/RecycledStorage.hpp"
#include "engine/tween/Tween.hpp"

// Flies a thrown star straight ahead and hands it back to the pool when it meets terrain or
// after its time is up.
// Added at each spawn and destroyed with its use: its storage is kept for the next.
class ZorvanShadowController : public Component, public RecycledStorage<ZorvanShadowController> {
public:
    bool isRight = true;

    static constexpr float kSpeed = 15.f;        // units per second
    static constexpr float kLifeSeconds = 3.f;
    static constexpr float kScaleX = 0.8133931f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    // Back to the pool (the component goes, the object is deactivated).
    void Return();

private:
    TweenHandle expiry_;
};
