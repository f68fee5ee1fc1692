/*
 * Turns recorded requests for jumps, dashes and attacks into a character's movement and state, one
 * physics step at a time. Callers write the two input axes and set request fields in the
 * per-ability records; the step logic works from those, from the motor state, and from the surface
 * and area flags. Tuning values are given in seconds, while the running timers count physics
 * steps, with GetFrameCount as the bridge. Level objects report ladders and areas through their
 * own calls, which set bits alongside the motor state. Queries read that shared state, so between
 * steps they describe the last one plus whatever was set directly since.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tween/Ease.hpp"
#include "player/Action.hpp"

// Forward declarations are enough because the class holds these types through Ref or pointers.
// Code that touches their members needs the full headers.
class BoxCollider2D;
class Collider2D;
class MovingPlatformMotor2D;
class Rigidbody2D;

// Exactly one of these holds at a time, unlike the surface and area flags below, which combine.
// Standing next to a wall is therefore OnGround here plus a wall bit there.
enum class MotorState : int32_t {
    OnGround = 0, Jumping = 1, Falling = 2, FallingFast = 3, WallSliding = 4, OnCorner = 5, WallSticking = 6,
    Dashing = 7, Frozen = 8, Slipping = 9, FreedomState = 10, Hurting = 11, NormalAttack = 12,
    SpecialAttack = 13, ThrowDart = 14,
};
const char* MotorStateName(MotorState s);

namespace CollidedSurface {
// Each value is its own bit so contacts can be held together: ground and left wall give 1 | 2 = 3.
// A new surface needs the next free power of two, 64.
enum : int32_t { None = 0, Ground = 1, LeftWall = 2, RightWall = 4, Ceiling = 8, SlopeLeft = 16, SlopeRight = 32 };
}
namespace CollidedArea {
// Separate bits again, because areas may overlap. In a restricted area with a ladder the value is
// 1 | 4 = 5, and removing Restricted leaves 4.
enum : int32_t { None = 0, Restricted = 1, FreedomArea = 2, Ladder = 4 };
}
// A plain value rather than a flag set: compare with ==, since Top is 0 and cannot be tested with
// a mask.
enum class LadderZone : int32_t { Top = 0, Bottom = 1, Middle = 2 };
enum class JumpType : int32_t { None = 0, Normal = 1, RightWall = 2, LeftWall = 3, Corner = 4 };

// The hero's kinematic character motor: turns the controller's requests into movement through the
// level geometry every physics step (runs, jumps, dashes, attacks, walls, slopes, one-way and
// moving platforms, ladders and areas). The hero's rigid body is kept kinematic while it runs.
class PlatformerMotor2D : public Component {
public:
    // Reads one static reference shared by the whole class, so with several motors only one is
    // reachable here.
    static PlatformerMotor2D* Instance() { return instance_.Get(); }

    // ---- tuning (seconds, world units, units per second, degrees) ----
    uint32_t staticEnvLayerMask = 0;
    // With the defaults, this reach of 0.04 is twice the 0.02 gap below it, so a surface at gap
    // distance still lies within the check. Keep that relation when tuning either one.
    float envCheckDistance = 0.04f;
    float minDistanceFromEnv = 0.02f;
    int32_t numOfIterations = 2;
    bool enableOneWayPlatforms = true;
    bool oneWayPlatformsAreWalls = true;
    uint32_t movingPlatformLayerMask = 0;
    int32_t additionalRaycastsPerSide = 1;
    float groundSpeed = 8;
    // Going from rest to a groundSpeed of 8 in 0.1 s is an average gain of 80 units per second
    // every second; changing either number changes how sharp the start feels.
    float timeToGroundSpeed = 0.1f;
    float groundStopDistance = 0.333f;
    float airSpeed = 5;
    bool changeDirectionInAir = true;
    float timeToAirSpeed = 0.2f;
    float airStopDistance = 2;
    float fallSpeed = 16;
    float gravityMultiplier = 4;
    float fastFallSpeed = 32;
    float fastFallGravityMultiplier = 8;
    float ladderSpeed = 5;
    float jumpHeight = 1.5f;
    float extraJumpHeight = 1.5f;
    int32_t numOfAirJumps = 1;
    float jumpWindowWhenFalling = 0.2f;
    float jumpWindowWhenActivated = 0.2f;
    bool enableSlopes = true;
    // Compared through the slope normal's y rather than as an angle; TooSteep shows the numbers.
    float angleAllowedForMoving = 50;
    float minimumSpeedToMoveUpSlipperySlope = 7.5f;
    bool changeSpeedOnSlopes = true;
    float speedMultiplierOnSlope = 0.75f;
    bool stickOnGround = true;
    float distanceToCheckToStick = 0.4f;
    bool enableWallJumps = true;
    float wallJumpMultiplier = 1;
    float wallJumpAngle = 70;
    bool enableWallSticks = true;
    float wallSticksDuration = 1;
    bool enableWallSlides = true;
    float wallSlideSpeed = 5;
    float timeToWallSlideSpeed = 3;
    bool enableCornerGrabs = true;
    float cornerGrabDuration = 1;
    float cornerJumpMultiplier = 1;
    float cornerDistanceCheck = 0.2f;
    float normalizedValidWallInteraction = 0.2f;
    float ignoreMovementAfterJump = 0.2f;
    float wallInteractionCooldown = 0.1f;
    float wallInteractionThreshold = 0.5f;
    bool enableDashes = true;
    float dashDistance = 3;
    // Distance and duration together fix the average dash speed: 3 units in 0.2 s is 15 units per
    // second. The easing function shapes how that is spread over the dash.
    float dashDuration = 0.2f;
    float dashCooldown = 0.76f;
    EasingFunctionId dashEasingFunction = EasingFunctionId::EaseOutQuad;
    float endDashNoGravityDuration = 0.1f;
    bool enableNormalAttack = true;
    float normalAtackDuration = 0.9f;
    float normalAttackLastComboDuration = 1.0f;
    float normalAttackCooldown = 0.76f;
    float normalAttackLastComboCooldown = 1.0f;
    float normalAttackComboDuration = 0.8f;
    bool enableSpecialAttack = true;
    bool enableThrowAttack = true;
    float throwSpecialAttackDuration = 0.9f;
    float specialAttackDuration = 0.2f;
    bool movingPlatformDebug = false;
    bool iterationDebug = false;

    // ---- input, written by the controller (-1..1) ----
    float normalizedXMovement = 0;
    // Both axes are plain public fields with no clamping on write, so the controller has to keep
    // them within the range.
    float normalizedYMovement = 0;

    // ---- events ----
    Action<> onDash, onDashEnd, onJump, onJumpEnd, onAirJump, onCornerJump, onLanded, onSlipping, onSlippingEnd,
        onNormalAttack, onNormalAttackEnd, onSpecialAttack, onSpecialAttackEnd, onThrowAttackEnd;
    Action<Vec2> onWallJump;
    // The tutorial's flags for the third combo blow and the special attack, set while the
    // tutorial runs (wired by the tutorial scene; empty: nothing happens).
    std::function<void()> onTutorialThirdCombo, onTutorialSpecial;

    // ---- request records ----
    struct JumpState {
        // Raised by a request and left for the step to act on, so asking twice before a step still
        // leaves one pending jump.
        bool pressed = false;
        bool held = false;
        // Counts air jumps already used, not those left: ResetAirJump puts it back to 0 and
        // numOfAirJumps is the limit.
        int32_t numAirJumps = 0;
        int32_t timeToldFrames = 0;
        int32_t allowExtraFrames = 0;
        bool force = false;
        float height = 0;
        float jumpGraceFrames = 0;
        bool jumpTypeChanged = false;
        JumpType lastValidJump() const { return lastValidJump_; }
        // None ends the grace period by setting it to -1 but leaves jumpTypeChanged as it was. Any
        // real type raises jumpTypeChanged but leaves jumpGraceFrames alone, so the caller must
        // set the grace length itself.
        void SetLastValidJump(JumpType t) {
            lastValidJump_ = t;
            if (t == JumpType::None) jumpGraceFrames = -1;
            else jumpTypeChanged = true;
        }

    private:
        // Private so that a change goes through SetLastValidJump, which keeps the grace counter
        // and the changed flag in line with it.
        JumpType lastValidJump_ = JumpType::None;
    };
    struct DashState {
        bool pressed = false;
        // A step count that must drop below zero before canDash() is true. It starts at 0, which
        // still counts as cooling down.
        float cooldownFrames = 0;
        int32_t dashingFrames = 0;
        bool dashWithDirection = false;
        Vec2 dashDir{};
        float distanceCalculated = 0;
        float distanceDashed = 0;
        bool force = false;
        float gravityEnabledFrames = 0;
    };
    struct NormalAttackState {
        bool pressed = false;
        float cooldownFrames = 0;
        int32_t normalAttackFrames = 0;
        float gravityEnabledFrames = 0;
    };
    struct SpecialAttackState {
        bool pressed = false;
        float cooldownFrames = 0;
        int32_t specialAttackFrames = 0;
        float fightFrames = 0;
        bool isFighted = false;
    };
    struct ThrowState {
        bool pressed = false;
        float cooldownFrames = 0;
        int32_t throwAttackFrames = 0;
        float fightFrames = 0;
        bool isFighted = false;
    };
    struct WallState {
        float cornerHangFrames = 0;
        float stickFrames = 0;
        float wallInteractionCooldownFrames = 0;
        bool canHangAgain = true;
    };
    struct MovingPlatformState {
        Ref<MovingPlatformMotor2D> platform;
        Vec2 previousPos{};
        // Holds CollidedSurface values, so None means the character is not held to a side of the
        // platform.
        int32_t stuckToWall = CollidedSurface::None;
    };
    JumpState jump;
    DashState dash;
    NormalAttackState normalAttack;
    SpecialAttackState specialAttack;
    ThrowState throwAttack;
    WallState wall;
    MovingPlatformState movingPlatformState;

    // ---- requests (recorded for the next physics step) ----
    void Jump();
    // Overload for a height chosen by the caller, in world units, instead of one taken from the
    // tuning values.
    void Jump(float customHeight);
    void ForceJump();
    void ForceJump(float customHeight);
    void ResetAirJump() { jump.numAirJumps = 0; }
    void Dash();
    void ForceDash();
    void Dash(Vec2 dir);
    void ForceDash(Vec2 dir);
    void NormalAttack();
    // Records the wish without looking at the cooldown; callers that need to know beforehand can
    // ask canSpecialAttack().
    void SpecialAttack() { specialAttack.pressed = true; }
    void ThrowAttack() { throwAttack.pressed = true; }
    // The value is -1 and not 0 because canDash() tests for strictly less than zero. The three
    // resets below follow the same rule.
    void ResetDashCooldown() { dash.cooldownFrames = -1; }
    void ResetNormalAttackCooldown() { normalAttack.cooldownFrames = -1; }
    void ResetSpecialAttackCooldown() { specialAttack.cooldownFrames = -1; }
    void ResetThrowAttackCooldown() { throwAttack.cooldownFrames = -1; }
    // Drops only the link. The stored previous position and wall side keep their old values, so
    // they mean nothing until a platform is set again.
    void DisconnectFromPlatform() { movingPlatformState.platform = nullptr; }

    // ---- queries ----
    bool IsGrounded() const;
    bool IsInAir() const;
    bool IsOnWall() const;
    bool IsOnGround() const { return motorState_ == MotorState::OnGround; }
    bool IsJumping() const { return motorState_ == MotorState::Jumping; }
    bool IsFalling() const { return motorState_ == MotorState::Falling; }
    bool IsFallingFast() const { return motorState_ == MotorState::FallingFast; }
    bool IsWallSliding() const { return motorState_ == MotorState::WallSliding; }
    bool IsOnCorner() const { return motorState_ == MotorState::OnCorner; }
    bool IsWallSticking() const { return motorState_ == MotorState::WallSticking; }
    bool IsDashing() const { return motorState_ == MotorState::Dashing; }
    bool IsSlipping() const { return motorState_ == MotorState::Slipping; }
    bool IsUserHandled() const { return motorState_ == MotorState::FreedomState; }
    bool IsNormalAttack() const { return motorState_ == MotorState::NormalAttack; }
    bool IsSpecialAttack() const { return motorState_ == MotorState::SpecialAttack; }
    bool IsThrowAttack() const { return motorState_ == MotorState::ThrowDart; }
    // Looks at the count alone, not the motor state, and holds for exactly one used air jump: 0
    // and 2 both give false.
    bool IsAirJump() const { return jump.numAirJumps == 1; }
    // True when any of the given bits is set. HasFlag(LeftWall | RightWall) asks for either wall,
    // not for both.
    bool HasFlag(int32_t surface) const { return (collidingAgainst_ & surface) != 0; }
    bool canDash() const { return dash.cooldownFrames < 0; }
    bool canNormalAttack() const { return normalAttack.cooldownFrames < 0; }
    bool canSpecialAttack() const { return specialAttack.cooldownFrames < 0; }
    bool canThrowAttack() const { return throwAttack.cooldownFrames < 0; }
    Vec2 velocity() const;
    void SetVelocity(Vec2 v) { velocity_ = v; }
    // The dash record may still hold numbers from an earlier dash, so this and the next two
    // getters return zero outside the Dashing state.
    Vec2 dashDirection() const { return IsDashing() ? dash.dashDir : Vec2{}; }
    float distanceDashed() const { return IsDashing() ? dash.distanceDashed : 0.f; }
    float dashDistanceCalculated() const { return IsDashing() ? dash.distanceCalculated : 0.f; }
    MotorState motorState() const { return motorState_; }
    bool facingLeft() const { return facingLeft_; }
    int32_t collidingAgainst() const { return collidingAgainst_; }
    int32_t inArea() const { return inArea_; }
    bool onSlope() const { return onSlope_; }
    Vec2 slopeNormal() const { return slopeNormal_; }
    MovingPlatformMotor2D* connectedPlatform() const;
    bool jumpingHeld() const { return jump.held; }
    // Can only release the button. Passing true does nothing, so a hold that has ended cannot be
    // revived here to regain extra height.
    void SetJumpingHeld(bool held) {
        if (!held) jump.held = false;
    }
    bool fallFast() const { return fallFast_; }
    void SetFallFast(bool v) { fallFast_ = v; }
    LadderZone ladderZone() const { return ladderZone_; }
    float amountFallen() const { return amountFallen_; }
    float amountFastFallen() const { return amountFastFallen_; }
    float amountJumpedFor() const { return amountJumpedFor_; }
    int32_t currentCombo() const { return currentCombo_; }
    float lastTimeAttack() const { return lastTimeAttack_; }
    bool frozen() const { return frozen_; }

    // "Responsive controls" (the player's setting, read every physics step): a blow pressed for
    // near the end of the one before starts as soon as it may; the held direction's speed is
    // carried out of a dash; letting go of jump ends the extra height (the controller asks).
    bool responsiveControls = false;
    // At a physics step of 0.02 s, covering this window takes 8 whole steps, since 7 reach only
    // 0.14 s.
    static constexpr float kAttackBufferSeconds = 0.15f;
    int32_t attackBufferFrames() const { return attackBufferFrames_; }
    // How far the collider can move from where it is along `dir` (unit) before it meets
    // geometry, up to `distance` world units.
    float FreeDistance(Vec2 dir, float distance);
    void SetFrozen(bool value);
    float ignoreMovementFrames() const { return ignoreMovementFrames_; }

    // ---- areas (for level objects) ----
    void SetRestrictedArea(Bounds2D b, bool disableTop);
    void ClearRestrictedArea();
    void EnableRestrictedArea();
    // Clears one bit and leaves the stored bounds and other area bits in place, which
    // distinguishes switching an area off from forgetting it.
    void DisableRestrictedArea() { inArea_ &= ~CollidedArea::Restricted; }
    bool IsRestricted() const { return (inArea_ & CollidedArea::Restricted) != 0; }
    // Marks the area only; the motor state stays as it is. Being inside (IsOnFreedomArea) and
    // being in FreedomState (IsUserHandled) are separate facts, so test the one you mean.
    void FreedomAreaEnter() { inArea_ |= CollidedArea::FreedomArea; }
    void FreedomAreaExit();
    void FreedomStateEnter();
    void FreedomStateExit();
    void LadderAreaEnter(Bounds2D area, float topHeight, float bottomHeight);
    void LadderAreaExit();
    // Stores the zone without checking the ladder bit, so read ladderZone() together with
    // IsOnLadder().
    void SetLadderZone(LadderZone z) { ladderZone_ = z; }
    bool IsOnLadder() const { return (inArea_ & CollidedArea::Ladder) != 0; }
    bool IsOnFreedomArea() const { return (inArea_ & CollidedArea::FreedomArea) != 0; }

    // Digest of the motor's simulation state (run reports compare runs with it).
    uint64_t StateHash() const;
    // Whole physics steps covering `seconds`.
    static int32_t GetFrameCount(float seconds);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

    // Iteration records of the last step (kept while iterationDebug is set).
    struct IterationRecord {
        Vec2 start, end, velocity;
        float dt;
        MotorState state;
    };
    const std::vector<IterationRecord>& iterationLog() const { return iterationLog_; }
    // Platform follows of the last step (kept while movingPlatformDebug is set).
    struct PlatformRecord {
        Vec2 displacement;
        bool separated;
        int32_t stuckToWall;
    };
    const std::vector<PlatformRecord>& platformLog() const { return platformLog_; }

    // Tolerance for float comparisons, so rounding in a normal or speed does not flip a decision
    // at its limit.
    static constexpr float NEAR_ZERO = 1e-4f;
    static constexpr float DISTANCE_TO_END_ITERATION = 0.001f;
    static constexpr float CHECK_TOUCHING_TRIM = 0.01f;
    static constexpr int STARTING_ARRAY_SIZE = 4;
    static constexpr int INCREASE_ARRAY_SIZE_MULTIPLIER = 2;
    static constexpr int DIRECTIONS_CHECKED = 4;
    // Indexes into the per-direction arrays below, so they must stay under DIRECTIONS_CHECKED.
    // They are not CollidedSurface bits: DIRECTION_LEFT is 2 and so is LeftWall, but
    // DIRECTION_RIGHT is 3 while RightWall is 4.
    static constexpr int DIRECTION_DOWN = 0, DIRECTION_UP = 1, DIRECTION_LEFT = 2, DIRECTION_RIGHT = 3;

private:
    // Physics step parts.
    float UpdateMotor(float dt);
    void UpdateProperties();
    void UpdateVelocity(float dt);
    void UpdateHorizontal(float dt);
    void ResolveJump();
    void WallsBeforeMove(float dt);
    float Move(float dt);
    void ApplyGravity(float dt);
    void UpdateState(bool forceCheck);
    void UpdateSurroundings(bool forceCheck);
    void WallsAfterMove();
    void AttachToPlatform();
    bool FollowPlatform();
    bool Separate();
    void ResolveOverlaps();
    bool DeepestOverlap(Vec2 center, Vec2 size, Vec2& normal, float& depth);
    void Bookkeeping();

    void StartDash();
    void EndDash();
    void StartNormalAttack();
    void EndNormalAttack();
    void StartSpecialAttack();
    void EndSpecialAttack();
    void StartThrow();
    void EndThrow();
    float GetDashSpeed() const;
    float DashCurve(float t) const;
    float CalculateSpeedNeeded(float height) const;
    void FacingFromInput();
    void SetState(MotorState s);

    // Geometry helpers.
    Vec2 Center() const;
    void SetCenter(Vec2 c);
    // Returns the cached size, not a fresh reading of the collider, so the cache must be current
    // before geometry code uses it.
    Vec2 BoxSize() const { return boxSize_; }
    // Joins both layer sets so that moving platforms count as geometry too. Both masks start at 0,
    // which selects no layer, so they must be set up before collision queries can find anything.
    uint32_t CollisionMask() const { return staticEnvLayerMask | movingPlatformLayerMask; }
    RaycastHit2D GetClosestHit(Vec2 origin, Vec2 direction, float distance, bool useBox = true);
    bool IsOneWay(const Collider2D* c) const;
    bool OverlapsCollider(const Collider2D* c) const;
    bool AnyGeometryIn(Vec2 a, Vec2 b);
    bool PressingIntoLeftWall() const;
    bool PressingIntoRightWall() const;
    bool PressingIntoWall() const { return PressingIntoLeftWall() || PressingIntoRightWall(); }
    bool IsAtCorner();
    bool IsValidWallInteraction();
    // For a unit normal, y is the cosine of the slope angle, so steeper means smaller. With 50
    // degrees allowed the limit is about 0.643: a 60 degree slope has y = 0.5 and is too steep, a
    // 45 degree one has 0.707 and is not. The tolerance keeps a slope exactly at the limit
    // walkable.
    bool TooSteep() const { return onSlope_ && slopeNormal_.y < dotAllowedForSlopes_ - NEAR_ZERO; }
    Vec2 MoveDirection(float speed) const;
    Vec2 DownSlopeDirection() const;
    void SpeedOnGround(float& speed, float& topSpeed) const;
    float SlopeRate(float rate, bool accelerating, Vec2 moveDir) const;
    bool IsAttackState() const;
    bool IgnoreGravity() const;
    bool InAirState() const;

    static inline Ref<PlatformerMotor2D> instance_;

    MotorState motorState_ = MotorState::Falling;
    MotorState frozenState_ = MotorState::Falling;
    bool frozen_ = false;
    int32_t collidingAgainst_ = CollidedSurface::None;
    int32_t inArea_ = CollidedArea::None;
    LadderZone ladderZone_ = LadderZone::Bottom;
    bool facingLeft_ = false;
    Vec2 velocity_{};
    // Far in the past, so before the first attack the time since the last one comes out huge and
    // cannot look like a running combo.
    float lastTimeAttack_ = -1e9f;
    int32_t currentCombo_ = 0;
    bool onSlope_ = false;
    // Straight up, the normal of flat ground, so reading it off a slope gives a usable direction.
    Vec2 slopeNormal_{0, 1};
    bool fallFast_ = false;
    float amountFallen_ = 0, amountFastFallen_ = 0, amountJumpedFor_ = 0;
    bool ignoreGravity_ = false;       // freedom state
    bool extraHeightThisStep_ = false;  // extra jump height: gravity off this step
    float ignoreMovementFrames_ = -1;
    // -1 means that no blow is waiting.
    int32_t attackBufferFrames_ = -1;  // steps a buffered blow stays pending

    std::array<Ref<Collider2D>, DIRECTIONS_CHECKED> collidersUpAgainst_{};
    // Parallel to collidersUpAgainst_: the same direction index gives the collider and its surface
    // normal, so update both together.
    std::array<Vec2, DIRECTIONS_CHECKED> collidedNormals_{};
    Vec2 disallowedSlopeNormal_{};
    bool validWallInteraction_ = false;

    // Derived values.
    float dotAllowedForSlopes_ = 0;
    // No sensible allowed angle is negative, so the first comparison with the setting sees a
    // change and the derived limit gets worked out.
    float lastAngleAllowed_ = -1;
    // NaN differs from every number, itself included, so an equality test against the setting
    // fails until a real angle is stored.
    float lastWallJumpAngle_ = std::numeric_limits<float>::quiet_NaN();
    Vec2 wallJumpVector_{};
    float cornerProbeLength_ = 0;  // diagonal of envCheckDistance
    float cornerGap_ = 0;          // diagonal of minDistanceFromEnv
    float distanceToBoundsCorner_ = 0;
    // Unit length, as 0.7071 squared twice is 1, so a probe along it covers its full given
    // distance. Negating x gives the bottom left direction.
    Vec2 bottomRight_{0.70710678f, -0.70710678f};
    Vec2 toTransform_{};
    Vec2 boxSize_{1, 1};
    Vec2 lastBoundsCenter_{}, lastBoundsSize_{};
    // Tells real cached bounds from the zeros they start with, which could otherwise pass for a
    // measured collider.
    bool boundsKnown_ = false;
    Vec2 centerBeforeMove_{};
    float lastBookkeepingY_ = 0;
    Vec2 dashStartCenter_{};
    // Starts true so that the first use treats the collider's derived sizes as out of date.
    bool colliderChanged_ = true;

    // Timed calls of the special attack and the throw (real time). Each special attack has its
    // own, so two in quick succession open two hit windows.
    std::vector<float> specialCallsIn_;
    // Room for one pending call only, unlike the list above: storing a new time replaces the one
    // still waiting. Negative means none.
    float throwCallIn_ = -1;
    bool throwRight_ = true;

    Ref<BoxCollider2D> collider_;
    Ref<Rigidbody2D> body_;
    // Remembers the body's own setting from before the motor took it over, so it can be given
    // back.
    bool bodyWasKinematic_ = false;
    EasingFunction ease_ = nullptr;
    EasingFunction easeDerivative_ = nullptr;
    // Starts equal to the default dashEasingFunction while both function pointers start null.
    // Comparing identifiers alone therefore cannot tell that the pointers still need filling.
    EasingFunctionId easeId_ = EasingFunctionId::EaseOutQuad;

    // Restricted area corners.
    Vec2 restrictedTopRight_{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    // Infinite corners restrict nothing: limiting x = 5 to the range from minus to plus infinity
    // leaves 5, so the same arithmetic works without an area.
    Vec2 restrictedBottomLeft_{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    Bounds2D restrictedArea_{};
    // Ladder.
    Bounds2D ladderBounds_{}, ladderTop_{}, ladderBottom_{};
    // Zeroed boxes are still valid boxes, so this flag, not their contents, tells whether ladder
    // bounds were supplied.
    bool ladderSet_ = false;

    std::vector<IterationRecord> iterationLog_;
    std::vector<PlatformRecord> platformLog_;
    // Shared query buffers (grown by doubling when a query fills one).
    static inline std::vector<RaycastHit2D> hits_;
    // Static, so all motors and helpers write to the same buffers. Take what you need from a
    // result before running another query: it may overwrite the entries, and growing the vector
    // invalidates references into it. There is no locking, so queries must stay on one thread.
    static inline std::vector<Ref<Collider2D>> overlappingColliders_;
};
