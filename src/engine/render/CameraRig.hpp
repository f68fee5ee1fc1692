#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Transform;

// How a platformer follows a running, jumping character: it looks ahead where the character
// faces; vertically it holds the height of the ground he last stood on while he jumps within a
// dead zone, settles on the new ground height when he lands, and catches up fast when he falls
// below. The game says which way he faces and whether he stands.
struct PlatformerFollow {
    bool enabled = false;
    float lookAhead = 3.2f;          // world units ahead of him in the facing direction
    float lookAheadSeconds = 0.55f;  // time the view takes to swing to the other side
    float deadZoneAbove = 4.f;        // world units above the ground height that do not move the view
    float deadZoneBelow = 0.6f;      // world units below it
    float fallSeconds = 0.08f;       // vertical catch-up time once below the zone
    std::function<float()> facing;   // +1 right, -1 left
    std::function<bool()> grounded;
};

// A camera target: where the rig looks is the influence-weighted average of its targets
// (each axis on its own), plus their offsets.
struct CameraTarget {
    Ref<Transform> target;
    float targetInfluenceH = 1;
    float targetInfluenceV = 1;
    Vec2 targetOffset{};
    PlatformerFollow platformer;
    // Transitions ramp the influence in (adding) or out (removing) over `duration` seconds.
    float weight = 1;       // 0..1 of the influence currently applied
    float rampFrom = 1, rampTo = 1, rampTime = 0, rampDuration = 0;
    bool removing = false;
};

// A named shake: strength per axis in world units, length in seconds, how many direction
// changes per second, how far each new direction may turn (degrees, 0..180), and whether it
// runs in real time (ignores pauses).
struct ShakePreset {
    std::string name;
    Vec2 strength{0.3f, 0.3f};
    float duration = 0.4f;
    int vibrato = 20;
    float randomness = 90.f;
    bool ignoreTimeScale = true;
};

// Moves its camera to follow targets smoothly and shakes it. Add it to the camera object.
// Stepped by the render system after every LateUpdate.
class CameraRig final : public Component {
public:
    // Seconds the camera takes to catch up with its targets per axis (0: locked on).
    float horizontalFollowSmoothness = 0.15f;
    float verticalFollowSmoothness = 0.25f;
    bool followHorizontal = true;
    bool followVertical = true;
    Vec2 overallOffset{};
    // World rectangle the camera's centre stays within, when enabled.
    bool useBounds = false;
    Vec2 boundsMin{-1e9f, -1e9f}, boundsMax{1e9f, 1e9f};
    // World rectangle the whole view stays within (the level), for the camera on this object;
    // a level narrower than the view is centred.
    bool useViewBounds = false;
    Vec2 viewBoundsMin{-1e9f, -1e9f}, viewBoundsMax{1e9f, 1e9f};

    static CameraRig* Instance();

    CameraTarget* AddCameraTarget(Transform* target, float influenceH = 1, float influenceV = 1, float duration = 0,
                                  Vec2 offset = {});
    void RemoveCameraTarget(Transform* target, float duration = 0);
    void RemoveAllCameraTargets(float duration = 0);
    CameraTarget* GetCameraTarget(Transform* target);
    const std::vector<CameraTarget>& cameraTargets() const { return targets_; }
    // Jumps straight to the targets (after a scene change or a teleport).
    void CenterOnTargets();

    // Shake presets are shared by all rigs: built in "Light", "Medium", "Heavy"; games add theirs.
    static void AddShakePreset(const ShakePreset& preset);
    static const ShakePreset* FindShakePreset(const std::string& name);
    // False (with one log line) for an unknown preset name.
    bool Shake(const std::string& presetName);
    void Shake(const ShakePreset& preset);
    void StopShaking();
    bool isShaking() const { return shakeTime_ < shake_.duration; }
    Vec2 shakeOffset() const { return shakeOffset_; }
    // Where the view is drawn from this frame: the same follow run on the targets' drawn
    // (interpolated) positions. The camera object itself follows their simulated positions,
    // so nothing in the game depends on the frame rate.
    Vec2 presentedPosition() const { return shown_.position + shakeOffset_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step();

private:
    // One run of the follow: the simulated one and the drawn one.
    struct FollowState {
        Vec2 position{};  // followed position, before the shake
        Vec2 velocity{};
        bool placed = false;
        float lookAhead = 0, lookAheadVelocity = 0;
        float groundY = 0;
        bool hasGround = false;
        bool below = false;  // under the dead zone: catching up fast
    };
    Vec2 TargetPoint(FollowState& s, bool drawn, bool& any) const;
    void Follow(FollowState& s, bool drawn, float dt);
    Vec2 ClampToViews(Vec2 p) const;
    void StepShake(float dt);
    float NextRandom();

    std::vector<CameraTarget> targets_;
    FollowState sim_, shown_;
    ShakePreset shake_{"", {}, 0, 0, 0, true};
    float shakeTime_ = 0;
    float shakeSegment_ = 0;
    Vec2 shakeFrom_{}, shakeTo_{}, shakeOffset_{};
    float shakeAngle_ = 0;
    uint32_t rng_ = 0x2545F491u;
};
