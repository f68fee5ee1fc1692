#pragma once
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Transform;

// Drawing between fixed steps. The simulation moves bodies 50 times a second while frames are
// drawn 60 (or any number of) times a second; drawn where the last step left them, moving
// things snap back and forth against a smoothly scrolling view. Tracked transforms are drawn
// at their pose interpolated between the last two fixed steps instead. Only the picture moves:
// poses are put in place just for drawing and restored right after, so the simulation, its
// state hash and replays never see them.
class TransformInterpolator {
public:
    // Steps apart further than this are a teleport: drawn where they landed, not swept across.
    static constexpr float kSnapDistance = 2.f;  // world units per fixed step

    static void Track(Transform* t);
    static void Untrack(Transform* t);
    // Called by the frame loop: after every fixed step, and once the frame's steps are done with
    // how far the clock has gone into the next step (0..1).
    static void RecordFixedStep();
    static void SetAlpha(float alpha) { alpha_ = alpha; }
    static float alpha() { return alpha_; }

    // Off: everything is drawn where the simulation left it.
    static void SetEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }

    // Where `t` is drawn this frame (its position when untracked or when interpolation is off).
    static Vec3 DrawnPosition(const Transform* t);
    // Puts every tracked transform at its drawn pose, and back.
    static void ApplyForDrawing();
    static void RestoreAfterDrawing();
    static size_t trackedCount() { return entries_.size(); }
    // Forgets everything (engine shutdown, tests).
    static void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Transform> transform;
        Vec3 previous{}, current{}, saved{};
        int steps = 0;  // fixed steps seen, up to 2
        bool applied = false;
    };
    static Vec3 Interpolated(const Entry& e, Vec3 actual);
    static inline std::vector<Entry> entries_;
    static inline float alpha_ = 1.f;
    static inline bool enabled_ = true;
    static inline bool drawing_ = false;
};
