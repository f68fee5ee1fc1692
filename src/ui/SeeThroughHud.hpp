#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class CanvasGroup;
class SkeletonAnimation;

// A HUD piece that lets the player see what matters behind it: while the drawn body of
// `subject` (a boss floating up to the top of the screen) lies under the piece, the piece fades
// to kSeeThroughAlpha, and comes back once he has left. Presentation only.
class SeeThroughHud : public Component {
public:
    Ref<GameObject> subject;
    static constexpr float kSeeThroughAlpha = 0.3f;
    static constexpr float kFadeSeconds = 0.15f;  // real time, from one end to the other

    // Fades `piece` (given a group of its own if it has none) over `subject`.
    static SeeThroughHud* Add(GameObject* piece, GameObject* subject);
    bool covering() const { return covering_; }

    SeeThroughHud() { bodies_.reserve(8); }  // a boss's several bodies, without allocating mid-level
    void LateUpdate() override;

private:
    Ref<CanvasGroup> group_;
    bool covering_ = false;
    std::vector<SkeletonAnimation*> bodies_;  // reused every frame
};
