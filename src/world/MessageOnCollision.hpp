#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class SpriteRenderer;

// For level designers: tints its sprite while something is inside its trigger and logs every
// contact begin, stay and end.
class MessageOnCollision : public Component {
public:
    Color triggerColor = Color::FromHex(0xFF4040FF);

    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;

    Color startColor() const { return startColor_; }

private:
    void Tint(bool on);
    void Report(const char* kind, const Collider2D* other) const;
    Ref<SpriteRenderer> sprite_;
    Color startColor_ = Color::White();
};
