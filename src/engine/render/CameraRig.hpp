#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Transform;

// A camera target: where the rig looks is the influence-weighted average of its targets
// (each axis on its own), plus their offsets.
struct CameraTarget {
    Ref<Transform> target;
    float targetInfluenceH = 1;
    float targetInfluenceV = 1;
    Vec2 targetOffset{};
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

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step();

private:
    Vec2 TargetPoint(bool& any) const;
    void StepShake(float dt);
    float NextRandom();

    std::vector<CameraTarget> targets_;
    Vec2 position_{};  // followed position, before the shake
    Vec2 velocity_{};
    bool placed_ = false;
    ShakePreset shake_{"", {}, 0, 0, 0, true};
    float shakeTime_ = 0;
    float shakeSegment_ = 0;
    Vec2 shakeFrom_{}, shakeTo_{}, shakeOffset_{};
    float shakeAngle_ = 0;
    uint32_t rng_ = 0x2545F491u;
};
