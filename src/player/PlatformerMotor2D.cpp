/*
 * Moves the hero with its own casts on a kinematic body. Calls such as Jump or Dash only leave
 * requests, which the next fixed step turns into states and speeds. Each step pushes the box out
 * of geometry, rides the platform, sets the velocity, moves, applies gravity and then probes the
 * surroundings to settle the state that the next step starts from. Frame counters act as timers
 * and drop once per fixed step, while the delayed hit and throw run in Update on real time. State
 * changes within the step pass through SetState, which raises the events.
 */
#include "player/PlatformerMotor2D.hpp"

#include <cfloat>
#include <cmath>

#include "core/Constants.hpp"
#include "core/GameSettings.hpp"
#include "core/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/MovingPlatformMotor2D.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "player/PlatformerAnimation2D.hpp"
#include "player/PlayerController2D.hpp"
#include "player/PlayerHPController.hpp"
#include "services/SoundManager.hpp"

namespace {
// Compared with squared lengths, so it stands for a length of 1e-5 units.
constexpr float kSqrZero = 1e-10f;
// Overlap deeper than this counts as being inside geometry (and is pushed out).
constexpr float kOverlapTolerance = 1e-4f;
constexpr int kPushOutPasses = 4;
constexpr float kMaxPopUp = 64.f;  // units searched upwards for a free place
// Costs of the energy attacks, points.
constexpr float kSpecialEnergyCost = 30.f;
constexpr float kThrowEnergyCost = 10.f;
// Delays of the special attack's hit and of the throw's launch, seconds of real time.
constexpr float kSpecialHitDelay = 0.7f;
constexpr float kThrowLaunchDelay = 0.5f;
// Floats hold whole numbers of this size exactly, so the float counters also drop in exact steps
// of one down to here.
constexpr int32_t kCounterFloor = -1000000;  // counters stop here instead of wrapping

// Sounds go through the game's sound manager when the game has one (tests and tools run without).
void Play(SoundID id) {
    if (SoundManager::IsActive()) SoundManager::Instance()->PlaySound(id, SoundType::Replace);
}
bool TutorialRunning() { return UserData::IsActive() && UserData::Instance()->isTutorial; }

// Accepts upright faces only. A slope's normal has a y part and fails, and so does the zero normal
// of a side where nothing was hit.
bool IsHorizontal(Vec2 n) { return std::fabs(n.y) <= 1e-6f && std::fabs(n.x) > 0.5f; }
float SignOf(float v) { return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f); }
void CountDown(int32_t& c) {
    if (c > kCounterFloor) --c;
}
void CountDown(float& c) {
    if (c > float(kCounterFloor)) c -= 1.f;
}
}  // namespace

// Without a default case, compilers that check enum switches can point out a state added without a
// name.
const char* MotorStateName(MotorState s) {
    switch (s) {
    case MotorState::OnGround: return "OnGround";
    case MotorState::Jumping: return "Jumping";
    case MotorState::Falling: return "Falling";
    case MotorState::FallingFast: return "FallingFast";
    case MotorState::WallSliding: return "WallSliding";
    case MotorState::OnCorner: return "OnCorner";
    case MotorState::WallSticking: return "WallSticking";
    case MotorState::Dashing: return "Dashing";
    case MotorState::Frozen: return "Frozen";
    case MotorState::Slipping: return "Slipping";
    case MotorState::FreedomState: return "FreedomState";
    case MotorState::Hurting: return "Hurting";
    case MotorState::NormalAttack: return "NormalAttack";
    case MotorState::SpecialAttack: return "SpecialAttack";
    case MotorState::ThrowDart: return "ThrowDart";
    }
    return "Unknown";
}

// The frame timers are set through here, so a time scale other than 1 would stretch or shorten
// them all together.
int32_t PlatformerMotor2D::GetFrameCount(float seconds) {
    constexpr float kMotorTimeScale = 1.f;
    return static_cast<int32_t>(std::nearbyint(float(Globals::GetFrameCount(seconds)) / kMotorTimeScale));
}

// ---- requests ----

void PlatformerMotor2D::Jump() {
    // Only records the wish. ResolveJump repeats it until timeToldFrames runs out, so a press
    // shortly before landing still jumps in the landing step.
    jump.pressed = true;
    jump.timeToldFrames = GetFrameCount(jumpWindowWhenActivated);
    jump.held = true;
    jump.height = jumpHeight;
}
void PlatformerMotor2D::Jump(float customHeight) {
    Jump();
    // Must follow Jump(), which writes the default height.
    jump.height = customHeight;
}
void PlatformerMotor2D::ForceJump() {
    Jump();
    // Lets ResolveJump take off even where he has nothing to jump from, and without spending an
    // air jump.
    jump.force = true;
}
void PlatformerMotor2D::ForceJump(float customHeight) {
    Jump(customHeight);
    jump.force = true;
}
void PlatformerMotor2D::NormalAttack() {
    normalAttack.pressed = true;
    if (!responsiveControls) return;
    // Pressed near the end of a blow or in its cool-down: kept until the next blow may start.
    const int32_t window = GetFrameCount(kAttackBufferSeconds);
    if (motorState_ == MotorState::NormalAttack) {
        // Too early in the blow: the request is cleared by the next step and not kept.
        if (normalAttack.normalAttackFrames > window) return;
        const float cooldown =
            currentCombo_ == 3 ? normalAttackLastComboCooldown : normalAttackCooldown;
        // Covers the rest of the blow and its cool-down, plus two steps to spare. With 5 frames
        // left and a cool-down of 10 frames the press is kept for 17 steps, and UpdateVelocity
        // renews it in each of them.
        attackBufferFrames_ = normalAttack.normalAttackFrames + GetFrameCount(cooldown) + 2;
    } else if (!canNormalAttack()) {
        attackBufferFrames_ = int32_t(normalAttack.cooldownFrames) + 2;
    }
}

// Tells how far the box can travel before it would come closer to something than the kept gap. It
// uses a plain cast without the one-way rules of GetClosestHit, so a platform he could jump
// through also shortens the result.
float PlatformerMotor2D::FreeDistance(Vec2 dir, float distance) {
    if (!collider_ || distance <= 0.f) return 0.f;
    // Hands moved transforms to the physics world first, or the cast would meet colliders at their
    // old places.
    Physics2D::SyncTransforms();
    const RaycastHit2D hit = Physics2D::BoxCast(Center(), boxSize_, 0, dir, distance, CollisionMask());
    if (!hit) return distance;
    if (hit.startedInside) return 0.f;
    return std::max(0.f, hit.distance - minDistanceFromEnv);
}

void PlatformerMotor2D::Dash() {
    dash.pressed = true;
    // Drops a direction left by an earlier call, so StartDash goes by his facing.
    dash.dashWithDirection = false;
}
void PlatformerMotor2D::ForceDash() {
    Dash();
    dash.force = true;
}
void PlatformerMotor2D::Dash(Vec2 dir) {
    // Used as given, so its length scales the dash: a unit vector covers dashDistance, {2, 0}
    // twice as much.
    dash.dashDir = dir;
    dash.pressed = true;
    dash.dashWithDirection = true;
}
void PlatformerMotor2D::ForceDash(Vec2 dir) {
    Dash(dir);
    dash.force = true;
}

// ---- queries ----

bool PlatformerMotor2D::IsGrounded() const {
    // Just after take-off the ground may still be within reach of the probes, so a jump must be
    // ruled out first.
    if (motorState_ == MotorState::Jumping) return false;
    if (!HasFlag(CollidedSurface::Ground) && !onSlope_) return false;
    const Vec2 v = velocity();
    if (v.y <= NEAR_ZERO) return true;
    // Running uphill gives a positive y speed although he is on the ground. Measured along the
    // slope's normal that speed is zero, so he still counts as grounded; only moving away from the
    // surface does not.
    return onSlope_ && Vec2::Dot(v, slopeNormal_) <= NEAR_ZERO;
}

bool PlatformerMotor2D::IsInAir() const { return InAirState(); }
bool PlatformerMotor2D::InAirState() const {
    return motorState_ == MotorState::Jumping || motorState_ == MotorState::Falling ||
           motorState_ == MotorState::FallingFast;
}
bool PlatformerMotor2D::IsOnWall() const {
    return motorState_ == MotorState::WallSliding || motorState_ == MotorState::OnCorner ||
           motorState_ == MotorState::WallSticking;
}
bool PlatformerMotor2D::IsAttackState() const {
    return motorState_ == MotorState::NormalAttack || motorState_ == MotorState::SpecialAttack ||
           motorState_ == MotorState::ThrowDart;
}
bool PlatformerMotor2D::IgnoreGravity() const { return extraHeightThisStep_ || ignoreGravity_; }

Vec2 PlatformerMotor2D::velocity() const {
    // The dash speed comes from the easing curve at the current frame, not from the stored
    // velocity.
    if (motorState_ == MotorState::Dashing) return dash.dashDir * GetDashSpeed();
    return velocity_;
}

MovingPlatformMotor2D* PlatformerMotor2D::connectedPlatform() const { return movingPlatformState.platform.Get(); }

void PlatformerMotor2D::SetFrozen(bool value) {
    // A second freeze would otherwise store Frozen as the state to return to. The states are
    // written directly here, so freezing and releasing raise no start or end events.
    if (value == frozen_) return;
    frozen_ = value;
    if (value) {
        frozenState_ = motorState_;
        motorState_ = MotorState::Frozen;
    } else {
        motorState_ = frozenState_;
    }
}

// ---- areas ----

void PlatformerMotor2D::SetRestrictedArea(Bounds2D b, bool disableTop) {
    restrictedArea_ = b;
    restrictedTopRight_ = b.max();
    restrictedBottomLeft_ = b.min();
    // An infinite top leaves the clamp in Move without an upper limit.
    if (disableTop) restrictedTopRight_.y = std::numeric_limits<float>::infinity();
}
void PlatformerMotor2D::ClearRestrictedArea() {
    const float inf = std::numeric_limits<float>::infinity();
    restrictedTopRight_ = {inf, inf};
    restrictedBottomLeft_ = {-inf, -inf};
}
void PlatformerMotor2D::EnableRestrictedArea() {
    // Infinite x limits are how ClearRestrictedArea marks that there is no area, so enabling then
    // does nothing.
    const bool cleared = std::isinf(restrictedTopRight_.x) && std::isinf(restrictedBottomLeft_.x);
    if (!cleared) inArea_ |= CollidedArea::Restricted;
}
void PlatformerMotor2D::FreedomAreaExit() {
    inArea_ &= ~(CollidedArea::FreedomArea | CollidedArea::Ladder);
    // Only a hero who is climbing has to drop; one who merely passes through the area keeps his
    // state and his gravity.
    if (motorState_ == MotorState::FreedomState) {
        ignoreGravity_ = false;
        SetState(MotorState::Falling);
    }
}
void PlatformerMotor2D::FreedomStateEnter() {
    // Gravity is off in this state, so speed brought along would otherwise carry him on when he is
    // not on a ladder.
    velocity_ = {};
    ignoreGravity_ = true;
    SetState(MotorState::FreedomState);
}
void PlatformerMotor2D::FreedomStateExit() {
    ignoreGravity_ = false;
    SetState(MotorState::Falling);
}
void PlatformerMotor2D::LadderAreaEnter(Bounds2D area, float topHeight, float bottomHeight) {
    inArea_ |= CollidedArea::FreedomArea | CollidedArea::Ladder;
    ladderBounds_ = area;
    const Vec2 lo = area.min(), hi = area.max();
    // The zones are slices of the area. From y = 0 to 10 with a top height of 2 and a bottom
    // height of 1, the top zone is 8 to 10 and the bottom zone 0 to 1; between them he counts as
    // in the middle.
    ladderTop_ = Bounds2D::FromMinMax({lo.x, hi.y - topHeight}, hi);
    ladderBottom_ = Bounds2D::FromMinMax(lo, {hi.x, lo.y + bottomHeight});
    ladderSet_ = true;
}
void PlatformerMotor2D::LadderAreaExit() {
    inArea_ &= ~CollidedArea::Ladder;
    ladderBounds_ = ladderTop_ = ladderBottom_ = Bounds2D{};
    ladderSet_ = false;
}

// ---- lifecycle ----

void PlatformerMotor2D::Awake() {
    specialCallsIn_.reserve(4);  // special attacks queued at once: made with the hero
    instance_ = this;
    easeId_ = dashEasingFunction;
    ease_ = GetEasingFunction(easeId_);
    easeDerivative_ = GetEasingFunctionDerivative(easeId_);
    collider_ = GetComponent<BoxCollider2D>();
    body_ = GetComponent<Rigidbody2D>();
    // Only enlarged, since the casts may need to grow these buffers further and then keep the
    // larger size.
    if (hits_.size() < size_t(STARTING_ARRAY_SIZE)) hits_.resize(STARTING_ARRAY_SIZE);
    if (overlappingColliders_.size() < size_t(STARTING_ARRAY_SIZE)) overlappingColliders_.resize(STARTING_ARRAY_SIZE);
}

void PlatformerMotor2D::Start() {
    motorState_ = MotorState::Falling;
    // NaN equals nothing, so the first comparison in ResolveJump fails and the wall jump vector
    // gets computed.
    lastWallJumpAngle_ = std::numeric_limits<float>::quiet_NaN();
    ladderZone_ = LadderZone::Bottom;
    lastAngleAllowed_ = -1;
    // Gives Center and the casts a box size and offset before the first step uses them.
    UpdateProperties();
    // The sword handlers, so these two lists are never empty.
    onNormalAttack.Add([] {});
    onNormalAttackEnd.Add([] {});
    iterationLog_.reserve(8);
    platformLog_.reserve(8);
}

void PlatformerMotor2D::OnEnable() {
    if (Rigidbody2D* rb = body_.Get()) {
        // Takes over the body's speed and type, and OnDisable gives both back, so switching the
        // motor off in mid-flight keeps the momentum.
        velocity_ = rb->velocity();
        bodyWasKinematic_ = rb->isKinematic();
        rb->SetKinematic(true);
    }
}

void PlatformerMotor2D::OnDisable() {
    if (Rigidbody2D* rb = body_.Get()) {
        rb->SetVelocity(velocity_);
        rb->SetKinematic(bodyWasKinematic_);
    }
}

void PlatformerMotor2D::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void PlatformerMotor2D::Update() {
    // The delayed parts of the special attack and the throw run in real time.
    const float dt = Time::unscaledDeltaTime();
    // Counts the calls that ran out this frame. The small tolerance absorbs rounding from
    // subtracting many frame times.
    int due = 0;
    for (float& left : specialCallsIn_) {
        left -= dt;
        if (left <= 1e-6f) ++due;
    }
    // Oldest first: they were started in order and all count down alike.
    if (due) specialCallsIn_.erase(specialCallsIn_.begin(), specialCallsIn_.begin() + due);
    // The finished entries are erased before the calls are made, so a callback that starts another
    // special attack cannot disturb the loop.
    for (int i = 0; i < due; ++i) {
        if (PlayerController2D* pc = GetComponent<PlayerController2D>()) pc->OnBeginSpecialAttack();
        // Ends the immunity that StartSpecialAttack gave, in the same frame as the hit.
        if (PlayerHPController* hp = GetComponent<PlayerHPController>()) hp->isImmortal = false;
        Play(SoundID::ZorvanSpecialAttack);
    }
    if (throwCallIn_ >= 0.f) {
        throwCallIn_ -= dt;
        if (throwCallIn_ <= 1e-6f) {
            // A negative value means that no throw is waiting. It is reset before the call, so a
            // throw started from within the callback would keep its own delay.
            throwCallIn_ = -1;
            if (PlayerController2D* pc = GetComponent<PlayerController2D>()) pc->OnBeginThrow(throwRight_);
            Play(SoundID::AttackImpact1);
        }
    }
}

// ---- derived values and geometry ----

void PlatformerMotor2D::UpdateProperties() {
    // The cosine is recomputed only when the angle was changed. Slopes can then be judged by their
    // normal's y: 45 degrees gives about 0.707, and a flatter slope has a larger y.
    if (angleAllowedForMoving != lastAngleAllowed_) {
        dotAllowedForSlopes_ = std::cos(angleAllowedForMoving * Mathf::Deg2Rad);
        lastAngleAllowed_ = angleAllowedForMoving;
    }
    // The diagonal of a square with that side: a check distance of 0.1 gives about 0.141, so a ray
    // at 45 degrees reaches 0.1 sideways and 0.1 down.
    cornerProbeLength_ = std::sqrt(2.f * envCheckDistance * envCheckDistance);
    cornerGap_ = std::sqrt(2.f * minDistanceFromEnv * minDistanceFromEnv);
    if (dashEasingFunction != easeId_ || !ease_) {
        easeId_ = dashEasingFunction;
        ease_ = GetEasingFunction(easeId_);
        easeDerivative_ = GetEasingFunctionDerivative(easeId_);
        // easeId_ keeps the unknown value while ease_ gets a replacement, so the test above stays
        // false afterwards and the warning is not repeated every step.
        if (!ease_) {
            Log::Warning("dash easing curve %d does not exist; using EaseOutQuad", int(easeId_));
            ease_ = GetEasingFunction(EasingFunctionId::EaseOutQuad);
            easeDerivative_ = GetEasingFunctionDerivative(EasingFunctionId::EaseOutQuad);
        }
    }
    if (BoxCollider2D* c = collider_.Get()) {
        const Bounds2D b = c->bounds();
        boxSize_ = b.size();
        // Offset between the transform and the box's centre. With it, Center and SetCenter follow
        // the transform at once, even several times within a step, without asking the collider.
        toTransform_ = transform()->position().xy() - b.center;
        distanceToBoundsCorner_ = b.extents.Length();
    }
}

Vec2 PlatformerMotor2D::Center() const { return transform()->position().xy() - toTransform_; }

void PlatformerMotor2D::SetCenter(Vec2 c) {
    const Vec3 p = transform()->position();
    transform()->SetPosition(Vec3{c.x + toTransform_.x, c.y + toTransform_.y, p.z});
}

bool PlatformerMotor2D::IsOneWay(const Collider2D* c) const {
    const PlatformEffector2D* e = c ? c->effector() : nullptr;
    return e && e->useOneWay;
}

// Needs a collider that is not null, unlike IsOneWay. Overlaps within the tolerance do not count,
// so resting against something is not being inside it.
bool PlatformerMotor2D::OverlapsCollider(const Collider2D* c) const {
    Vec2 n;
    float depth;
    return Physics2D::BoxPenetration(Center(), boxSize_, 0, *c, n, depth, kOverlapTolerance);
}

// Finds the nearest obstacle that really blocks the way, for the move as well as for the surface
// probes, so both follow the same one-way rules. An empty hit means that the way is free. With
// useBox false it casts a thin ray from the given origin.
RaycastHit2D PlatformerMotor2D::GetClosestHit(Vec2 origin, Vec2 direction, float distance, bool useBox) {
    const uint32_t mask = CollisionMask();
    int count;
    for (;;) {
        count = useBox ? Physics2D::BoxCastNonAlloc(origin, boxSize_, 0, direction, hits_, distance, mask)
                       : Physics2D::RaycastNonAlloc(origin, direction, hits_, distance, mask);
        // A full buffer may have cut hits off, so it grows and the cast is repeated; only a count
        // below the size is known to be complete. The multiplier must be above 1 or this would not
        // end.
        if (count < static_cast<int>(hits_.size())) break;
        hits_.resize(hits_.size() * INCREASE_ARRAY_SIZE_MULTIPLIER);
    }
    const bool oneWaySupported = enableOneWayPlatforms || !oneWayPlatformsAreWalls;
    const Vec2 center = Center();
    RaycastHit2D best;
    float bestDistance = INFINITY;
    for (int i = 0; i < count; ++i) {
        const RaycastHit2D& h = hits_[size_t(i)];
        Collider2D* col = h.collider();
        if (!col) continue;
        // Started inside and moving out of it: no obstacle.
        if (h.startedInside && Vec2::Dot(direction, h.normal) >= 0.f) continue;
        if (oneWaySupported && IsOneWay(col)) {
            if (!enableOneWayPlatforms) {
                // One-way support off: the platform is a plain wall.
            } else {
                const PlatformEffector2D* eff = col->effector();
                const Vec2 up = eff->up();
                if (oneWayPlatformsAreWalls && OverlapsCollider(col)) continue;  // passing through it
                // The hero's velocity relative to the platform. On the platform he rides it already
                // is (the ride is applied apart); a platform coming at a still hero counts against him.
                Vec2 rel = velocity();
                const MovingPlatformMotor2D* mp = col->gameObject()->GetComponentInParent<MovingPlatformMotor2D>();
                if (rel.SqrLength() <= kSqrZero && mp && mp != movingPlatformState.platform.Get()) rel = -mp->velocity();
                if (Vec2::Dot(rel, up) > NEAR_ZERO) continue;  // moving up through it
                // Only faces turned up within half the arc block him. With an arc of 90 degrees
                // the limit is cos 45, about 0.707: a top face with a dot product of 1 blocks, a
                // side with 0 is ignored.
                if (!oneWayPlatformsAreWalls &&
                    Vec2::Dot(h.normal, up) < std::cos(eff->surfaceArc * 0.5f * Mathf::Deg2Rad) - NEAR_ZERO)
                    continue;  // its sides and underside do not block
            }
        }
        const float d = (h.centroid - center).SqrLength();
        // The strict comparison keeps the first of two equally near hits.
        if (d < bestDistance) {
            bestDistance = d;
            best = h;
        }
    }
    return best;
}

bool PlatformerMotor2D::AnyGeometryIn(Vec2 a, Vec2 b) {
    const uint32_t mask = CollisionMask();
    int count;
    for (;;) {
        count = Physics2D::OverlapAreaNonAlloc(a, b, overlappingColliders_, mask);
        if (count < static_cast<int>(overlappingColliders_.size())) break;
        overlappingColliders_.resize(overlappingColliders_.size() * INCREASE_ARRAY_SIZE_MULTIPLIER);
    }
    for (int i = 0; i < count; ++i) {
        Collider2D* c = overlappingColliders_[size_t(i)].Get();
        if (!c) continue;
        // A one-way platform counts only when such platforms act as walls and he is not already
        // passing through this one.
        if (IsOneWay(c) && (!oneWayPlatformsAreWalls || OverlapsCollider(c))) continue;
        return true;
    }
    return false;
}

bool PlatformerMotor2D::PressingIntoLeftWall() const {
    // A platform he sticks to counts as touched even when the last probe did not report that wall.
    const bool touching = HasFlag(CollidedSurface::LeftWall) ||
                          (movingPlatformState.platform && movingPlatformState.stuckToWall == CollidedSurface::LeftWall);
    return touching && normalizedXMovement < -wallInteractionThreshold;
}

bool PlatformerMotor2D::PressingIntoRightWall() const {
    const bool touching = HasFlag(CollidedSurface::RightWall) ||
                          (movingPlatformState.platform && movingPlatformState.stuckToWall == CollidedSurface::RightWall);
    return touching && normalizedXMovement > wallInteractionThreshold;
}

bool PlatformerMotor2D::IsAtCorner() {
    // Tests a small square just above the box's top on the side he presses to. Empty means that
    // the wall he touches ends there, so he can hang on its edge. For a box 0.9 wide at x = 0 and
    // a check distance of 0.2, the left square spans x from -0.65 to -0.45.
    const Vec2 c = Center(), h = boxSize_ * 0.5f;
    const float top = c.y + h.y;
    constexpr float kInset = 1e-4f;  // the square starts just above the collider
    if (PressingIntoLeftWall())
        return !AnyGeometryIn({c.x - h.x - cornerDistanceCheck, top + kInset}, {c.x - h.x, top + cornerDistanceCheck});
    if (PressingIntoRightWall())
        return !AnyGeometryIn({c.x + h.x, top + kInset}, {c.x + h.x + cornerDistanceCheck, top + cornerDistanceCheck});
    return false;
}

bool PlatformerMotor2D::IsValidWallInteraction() {
    const Vec2 c = Center(), h = boxSize_ * 0.5f;
    // Only the upper part of his side matters. With a box 2.6 tall and a fraction of 0.5 the wall
    // must reach into the top 1.3 units, so a low step at his feet is no wall to hold.
    const float top = c.y + h.y, bottom = top - boxSize_.y * normalizedValidWallInteraction;
    if (PressingIntoLeftWall() && HasFlag(CollidedSurface::LeftWall) && IsHorizontal(collidedNormals_[DIRECTION_LEFT]))
        return AnyGeometryIn({c.x - h.x - envCheckDistance, bottom}, {c.x - h.x, top});
    if (PressingIntoRightWall() && HasFlag(CollidedSurface::RightWall) &&
        IsHorizontal(collidedNormals_[DIRECTION_RIGHT]))
        return AnyGeometryIn({c.x + h.x, bottom}, {c.x + h.x + envCheckDistance, top});
    return false;
}

Vec2 PlatformerMotor2D::MoveDirection(float speed) const {
    // The result is a unit vector along the ground with the sign already in it. Zero speed falls
    // back to the input, and with no input either the vector is zero. On a slope rising to the
    // right with normal (-0.6, 0.8), a positive speed gives (0.8, 0.6).
    float sign = SignOf(speed);
    if (sign == 0.f) sign = SignOf(normalizedXMovement);
    if (!onSlope_) return {sign, 0};
    return Vec2{slopeNormal_.y, -slopeNormal_.x} * sign;
}

Vec2 PlatformerMotor2D::DownSlopeDirection() const {
    // Flat ground gives a direction without a y part, so pulls scaled by its slope come out as
    // zero.
    if (!onSlope_) return {1, 0};
    Vec2 t{slopeNormal_.y, -slopeNormal_.x};
    // Turned round if it points up: normal (-0.6, 0.8) first gives (0.8, 0.6), which becomes
    // (-0.8, -0.6).
    if (t.y > 0) t = -t;
    return t;
}

void PlatformerMotor2D::SpeedOnGround(float& speed, float& topSpeed) const {
    if (!onSlope_) {
        speed = velocity_.x;
    } else {
        // On a slope the speed is the velocity's whole length, and x supplies only the sign; x
        // alone would lose the climbing part.
        float sign = SignOf(velocity_.x);
        if (sign == 0.f) sign = SignOf(normalizedXMovement);
        speed = sign * velocity_.Length();
    }
    topSpeed = groundSpeed;
    if (changeSpeedOnSlopes && onSlope_) {
        if (motorState_ == MotorState::Slipping && TooSteep()) {
            topSpeed = fallSpeed * -DownSlopeDirection().y;
        } else {
            const Vec2 md = MoveDirection(speed);
            // With a multiplier of 0.75 and a slope direction of (0.8, 0.6), the top speed is 0.6
            // of groundSpeed uphill. Downhill it is 2 - 0.6 = 1.4 times groundSpeed.
            if (md.y > NEAR_ZERO) topSpeed = groundSpeed * speedMultiplierOnSlope * std::fabs(md.x);
            else if (md.y < -NEAR_ZERO) topSpeed = groundSpeed * (2.f - speedMultiplierOnSlope * std::fabs(md.x));
        }
    }
}

float PlatformerMotor2D::SlopeRate(float rate, bool accelerating, Vec2 moveDir) const {
    if (!changeSpeedOnSlopes || !onSlope_) return rate;
    const float f = speedMultiplierOnSlope * (1.f - slopeNormal_.y);
    // Keeps the divisions below away from zero on nearly flat slopes. For a multiplier of 0.75 and
    // a normal with y = 0.8, f is 0.15.
    if (f <= NEAR_ZERO) return rate;
    const bool uphill = moveDir.y > NEAR_ZERO;
    const bool downhill = moveDir.y < -NEAR_ZERO;
    // Uphill the hero gains speed slowly and loses it quickly; downhill the other way round.
    if (accelerating) return uphill ? rate * f : (downhill ? rate / f : rate);
    return uphill ? rate / f : (downhill ? rate * f : rate);
}

float PlatformerMotor2D::DashCurve(float t) const { return ease_ ? ease_(0.f, dashDistance, t) : dashDistance * t; }

float PlatformerMotor2D::GetDashSpeed() const {
    const int32_t n = GetFrameCount(dashDuration);
    // Progress through the dash from 0 to 1: with 20 frames in all and 15 left it is 0.25. A dash
    // shorter than one frame counts as finished.
    float t = n > 0 ? float(n - dash.dashingFrames) / float(n) : 1.f;
    t = Mathf::Clamp01(t);
    if (!easeDerivative_ || dashDuration <= 0.f) return 0.f;
    // The derivative is taken over the progress, so dividing by the duration turns it into units
    // per second.
    float s = easeDerivative_(0.f, dashDistance, t) / dashDuration;
    if (std::isnan(s)) return 0.f;
    // Some curves may be infinitely steep at an end; the clamp keeps the velocity finite.
    return Mathf::Clamp(s, -FLT_MAX, FLT_MAX);
}

float PlatformerMotor2D::CalculateSpeedNeeded(float height) const {
    // From v * v = 2 * g * h: a height of 2 with a gravity of -10 and a multiplier of 1 gives 40,
    // so about 6.3 units per second. A negative result, as from a negative height, yields no speed
    // at all.
    const float v = -2.f * height * gravityMultiplier * Physics2D::gravity().y;
    return v > 0.f ? std::sqrt(v) : 0.f;
}

void PlatformerMotor2D::FacingFromInput() {
    // Without input neither branch applies, and he keeps his facing.
    if (normalizedXMovement < 0) facingLeft_ = true;
    else if (normalizedXMovement > 0) facingLeft_ = false;
}

void PlatformerMotor2D::SetState(MotorState s) {
    // Callers may ask for the same state every step; returning here keeps the events to real
    // changes. End events fire while the old state is still set and start events once the new one
    // is, so handlers see the state they are told about. The start events of the normal and
    // special attacks come from their own start methods.
    if (s == motorState_) return;
    const MotorState old = motorState_;
    if (old == MotorState::Slipping) onSlippingEnd.Invoke();
    if (old == MotorState::Jumping) onJumpEnd.Invoke();
    if (old == MotorState::Dashing) onDashEnd.Invoke();
    if (old == MotorState::NormalAttack) onNormalAttackEnd.Invoke();
    if (old == MotorState::SpecialAttack) onSpecialAttackEnd.Invoke();
    if (old == MotorState::ThrowDart) onThrowAttackEnd.Invoke();
    motorState_ = s;
    if (s == MotorState::Slipping) onSlipping.Invoke();
    if (s == MotorState::Jumping) onJump.Invoke();
    if (s == MotorState::Dashing) {
        Play(SoundID::Dash);
        onDash.Invoke();
    }
}

// ---- the physics step ----

void PlatformerMotor2D::FixedUpdate() {
    // Returns before the countdowns, so while he is frozen the cool-downs and input windows stand
    // still too.
    if (frozen_ || !collider_) return;
    responsiveControls = GameSettings::ResponsiveControls();
    // All counters drop here, before the iterations, so a step that needs several iterations does
    // not age them faster.
    CountDown(attackBufferFrames_);
    CountDown(dash.dashingFrames);
    CountDown(dash.cooldownFrames);
    CountDown(dash.gravityEnabledFrames);
    CountDown(wall.cornerHangFrames);
    CountDown(wall.stickFrames);
    CountDown(wall.wallInteractionCooldownFrames);
    CountDown(ignoreMovementFrames_);
    CountDown(jump.jumpGraceFrames);
    CountDown(jump.timeToldFrames);
    CountDown(jump.allowExtraFrames);
    CountDown(normalAttack.normalAttackFrames);
    CountDown(normalAttack.cooldownFrames);
    CountDown(normalAttack.gravityEnabledFrames);
    CountDown(specialAttack.specialAttackFrames);
    CountDown(specialAttack.cooldownFrames);
    CountDown(specialAttack.fightFrames);
    CountDown(throwAttack.throwAttackFrames);
    CountDown(throwAttack.cooldownFrames);
    CountDown(throwAttack.fightFrames);

    Physics2D::SyncTransforms();
    if (iterationDebug) iterationLog_.clear();
    if (movingPlatformDebug) platformLog_.clear();
    float dt = Time::fixedDeltaTime();
    const int iterations = numOfIterations < 1 ? 1 : numOfIterations;
    // UpdateMotor returns the time that a collision cut off. The next round uses it to carry on
    // along the surface, and a result of zero ends the loop.
    for (int i = 0; i < iterations && dt > 0.f; ++i) dt = UpdateMotor(dt);

    if (ladderSet_) {
        const Vec2 c = Center();
        // The bottom is tested first, so it wins where the slices of a short ladder overlap.
        // Outside the ladder the last zone is kept.
        if (ladderBottom_.Contains(c)) ladderZone_ = LadderZone::Bottom;
        else if (ladderTop_.Contains(c)) ladderZone_ = LadderZone::Top;
        else if (ladderBounds_.Contains(c)) ladderZone_ = LadderZone::Middle;
    }
}

float PlatformerMotor2D::UpdateMotor(float dt) {
    UpdateProperties();
    const Vec2 start = Center();
    // Comes before any probing, because casts that start inside geometry give no usable surface.
    ResolveOverlaps();
    const Vec2 c = Center();
    // The contacts from the end of the last step still hold if the box has neither moved nor
    // changed size since. If other code moved him or he was just pushed out, they are probed again
    // on all sides.
    if (!boundsKnown_ || (c - lastBoundsCenter_).SqrLength() >= kSqrZero ||
        (boxSize_ - lastBoundsSize_).SqrLength() >= kSqrZero)
        UpdateState(true);
    if (movingPlatformLayerMask != 0 && FollowPlatform()) UpdateState(true);

    // Speed depends on the contacts found above, and the move on the speed, so this order must
    // stay.
    UpdateVelocity(dt);
    const float remaining = Move(dt);
    // Applied after the move, so the first step of a jump travels at the full take-off speed.
    ApplyGravity(dt);
    // With moving platforms all sides are probed, since one may arrive from a side he is not
    // heading for.
    UpdateState(movingPlatformLayerMask != 0);

    lastBoundsCenter_ = Center();
    lastBoundsSize_ = boxSize_;
    boundsKnown_ = true;
    if (iterationDebug) iterationLog_.push_back({start, Center(), velocity(), dt, motorState_});
    return remaining;
}

bool PlatformerMotor2D::DeepestOverlap(Vec2 center, Vec2 size, Vec2& normal, float& depth) {
    const uint32_t mask = CollisionMask();
    int count;
    for (;;) {
        count = Physics2D::OverlapBoxNonAlloc(center, size, 0, overlappingColliders_, mask);
        if (count < static_cast<int>(overlappingColliders_.size())) break;
        overlappingColliders_.resize(overlappingColliders_.size() * INCREASE_ARRAY_SIZE_MULTIPLIER);
    }
    // The normal is written only when an overlap is found, so callers may use it only after a true
    // result.
    depth = 0;
    for (int i = 0; i < count; ++i) {
        Collider2D* col = overlappingColliders_[size_t(i)].Get();
        if (!col || IsOneWay(col)) continue;  // one-way platforms are passed through
        Vec2 n;
        float d;
        if (Physics2D::BoxPenetration(center, size, 0, *col, n, d, kOverlapTolerance) && d > depth) {
            depth = d;
            normal = n;
        }
    }
    return depth > 0.f;
}

void PlatformerMotor2D::ResolveOverlaps() {
    // A hero inside solid geometry (spawned there, pushed by a platform, float drift) is moved out
    // along the shortest way before anything else, so casts never start stuck.
    Vec2 normal;
    float depth;
    for (int pass = 0; pass < kPushOutPasses; ++pass) {
        if (!DeepestOverlap(Center(), boxSize_, normal, depth)) return;
        // One pass undoes only the deepest overlap, as leaving it changes the others. The added
        // gap keeps the box from ending up in touch with the surface.
        SetCenter(Center() + normal * (depth + minDistanceFromEnv));
    }
    if (!DeepestOverlap(Center(), boxSize_, normal, depth)) return;
    // Wedged between pieces that push him back and forth: put him on top of what he is in, at
    // the first free place above.
    for (float up = boxSize_.y; up <= kMaxPopUp; up *= 2.f) {
        // The height doubles each time: a box 2.6 tall tries 2.6, 5.2, 10.4, 20.8 and 41.6 above,
        // and gives up before 83.2. If none of these is free he stays where he is.
        const Vec2 above = Center() + Vec2{0, up};
        if (DeepestOverlap(above, boxSize_, normal, depth)) continue;
        // Doubling may overshoot by far, so he is cast back down onto the surface below the free
        // place.
        const RaycastHit2D hit = Physics2D::BoxCast(above, boxSize_, 0, {0, -1}, up, CollisionMask());
        SetCenter(hit && !hit.startedInside ? hit.centroid + Vec2{0, minDistanceFromEnv} : above);
        return;
    }
}

void PlatformerMotor2D::UpdateVelocity(float dt) {
    const MotorState s = motorState_;
    // A forced dash skips the readiness and state checks, but not the switch that enables dashes.
    if (enableDashes && ((dash.pressed && canDash() && s != MotorState::SpecialAttack && s != MotorState::Dashing) ||
                         dash.force))
        StartDash();
    // Reads the state at each call, so an attack started by one line blocks the next. A special
    // attack may cut into a throw, while a blow or another throw has to wait for it.
    auto busy = [this](bool throwBlocks) {
        const MotorState m = motorState_;
        return m == MotorState::Dashing || m == MotorState::NormalAttack || m == MotorState::SpecialAttack ||
               (throwBlocks && m == MotorState::ThrowDart);
    };
    if (responsiveControls && attackBufferFrames_ >= 0) normalAttack.pressed = true;
    if (enableNormalAttack && normalAttack.pressed && canNormalAttack() && !busy(true)) {
        // Cleared before the start, so one kept press leads to one attempt and not to a blow after
        // each cool-down.
        attackBufferFrames_ = -1;
        StartNormalAttack();
    }
    if (enableSpecialAttack && specialAttack.pressed && canSpecialAttack() && !busy(false)) StartSpecialAttack();
    if (enableThrowAttack && throwAttack.pressed && canThrowAttack() && !busy(true)) StartThrow();
    // These requests last for one step, also when they were refused; the attack buffer is what can
    // renew a blow.
    dash.pressed = normalAttack.pressed = specialAttack.pressed = throwAttack.pressed = false;
    if (motorState_ == MotorState::Dashing) return;

    FacingFromInput();
    if (IsAttackState()) {
        // This also wipes the gravity added at the end of the last step, so falling speed does not
        // build up during a blow.
        velocity_ = {};  // the hero hangs in place while attacking
    } else if (ignoreMovementFrames_ < 0.f) {
        // Skipped for some frames after a wall or corner jump, or a direction held towards the
        // wall would cancel the push away from it.
        UpdateHorizontal(dt);
    }
    if (TooSteep()) {
        const Vec2 d = DownSlopeDirection();
        // The share of gravity that acts along the slope. For a downhill direction of (0.6, -0.8)
        // it is 0.8, so he gains 0.8 of the pull and slides at most at 0.8 of the fall speed.
        const float k = -d.y;
        velocity_ += d * (k * gravityMultiplier * std::fabs(Physics2D::gravity().y) * dt);
        if (Vec2::Dot(velocity_, d) > 0.f) {
            const float cap = k * (fallFast_ ? fastFallSpeed : fallSpeed);
            if (velocity_.Length() > cap) velocity_ = velocity_.Normalized() * cap;
        }
    }
    // Comes after the horizontal part, so the take-off speed has the last word over what the input
    // asked for.
    ResolveJump();
    WallsBeforeMove(dt);
}

void PlatformerMotor2D::UpdateHorizontal(float dt) {
    if (motorState_ == MotorState::FreedomState) {
        // On a ladder the input sets both axes directly. Elsewhere in this state the velocity is
        // left alone.
        if (IsOnLadder()) velocity_ = Vec2{normalizedXMovement, normalizedYMovement} * ladderSpeed;
        return;
    }
    const float in = normalizedXMovement;
    const bool grounded = IsGrounded();
    if (in == 0.f) {
        if (grounded && motorState_ != MotorState::Slipping) {
            float speed, top;
            SpeedOnGround(speed, top);
            if (groundStopDistance <= 0.f) {
                speed = 0;
            } else {
                // The constant braking that stops him within the set distance from full speed. At
                // a speed of 8 and a distance of 1 it is 64 / 2 = 32, which takes 0.25 seconds.
                const float rate = SlopeRate(groundSpeed * groundSpeed / (2.f * groundStopDistance), false, MoveDirection(speed));
                speed = Mathf::MoveTowards(speed, 0.f, rate * dt);
            }
            // The direction already carries the sign, so only the size may be multiplied in; a
            // signed speed would turn him round.
            velocity_ = MoveDirection(speed) * std::fabs(speed);
        } else if (!grounded) {
            // In the air only x is braked; y belongs to jumps and gravity.
            if (airStopDistance <= 0.f) velocity_.x = 0;
            else velocity_.x = Mathf::MoveTowards(velocity_.x, 0.f, airSpeed * airSpeed / (2.f * airStopDistance) * dt);
        }
    } else if (grounded && !TooSteep()) {
        float speed, top;
        SpeedOnGround(speed, top);
        const float target = in * top;
        if (timeToGroundSpeed <= 0.f) {
            speed = target;
        } else {
            // Turning round brakes to zero first, and a later step speeds him up the other way.
            // When he is only too fast for the input, he slows to the target and not to a halt.
            const bool opposite = speed * in < 0.f;
            const bool faster = speed * in > 0.f && std::fabs(speed) > std::fabs(target);
            const Vec2 md = MoveDirection(speed);
            if (opposite || faster) {
                if (groundStopDistance <= 0.f) {
                    speed = opposite ? 0.f : target;
                } else {
                    const float rate = SlopeRate(top * top / (2.f * groundStopDistance), false, md);
                    speed = Mathf::MoveTowards(speed, opposite ? 0.f : target, rate * dt);
                }
            } else {
                // The rate scales with the input, so half a push reaches half the speed in the
                // same time. With a top speed of 8 and 0.5 seconds, full input gains 16 per second
                // towards 8, half input 8 per second towards 4.
                const float rate = SlopeRate(std::fabs(in * top / timeToGroundSpeed), true, MoveDirection(in));
                speed = Mathf::MoveTowards(speed, target, rate * dt);
            }
        }
        velocity_ = MoveDirection(speed) * std::fabs(speed);
    } else if (!grounded && changeDirectionInAir) {
        const float target = in * airSpeed;
        if (timeToAirSpeed <= 0.f) {
            velocity_.x = target;
        } else if (velocity_.x * in > 0.f && std::fabs(velocity_.x) > std::fabs(target)) {
            // Faster than the air speed in the held direction, as a wall jump can leave him: he is
            // braked down to the target and not held at the higher speed.
            if (airStopDistance <= 0.f) velocity_.x = target;
            else velocity_.x = Mathf::MoveTowards(velocity_.x, target, airSpeed * airSpeed / (2.f * airStopDistance) * dt);
        } else {
            velocity_.x = Mathf::MoveTowards(velocity_.x, target, std::fabs(in * airSpeed / timeToAirSpeed) * dt);
        }
    }
    // Walls stop the push into them.
    if (HasFlag(CollidedSurface::LeftWall) && IsHorizontal(collidedNormals_[DIRECTION_LEFT]) && velocity_.x < 0.f)
        velocity_.x = 0;
    if (HasFlag(CollidedSurface::RightWall) && IsHorizontal(collidedNormals_[DIRECTION_RIGHT]) && velocity_.x > 0.f)
        velocity_.x = 0;
    // A slope too steep to climb stops the hero at its foot.
    if (grounded && disallowedSlopeNormal_.SqrLength() > kSqrZero && disallowedSlopeNormal_.x * velocity_.x < 0.f &&
        velocity_.Length() < minimumSpeedToMoveUpSlipperySlope)
        velocity_ = {};
}

void PlatformerMotor2D::ResolveJump() {
    // Renews the request in each step until its window has run out.
    if (jump.timeToldFrames >= 0) jump.pressed = true;
    if (!(wallJumpAngle == lastWallJumpAngle_)) {
        const float r = wallJumpAngle * Mathf::Deg2Rad;
        // Points away from a wall on the left; for the right wall x is negated below. An angle of
        // 45 degrees gives about (0.707, 0.707).
        wallJumpVector_ = {std::cos(r), std::sin(r)};
        lastWallJumpAngle_ = wallJumpAngle;
    }
    // While the jump is held within the allowed frames, IgnoreGravity reports true and he keeps
    // rising without slowing down.
    extraHeightThisStep_ = motorState_ == MotorState::Jumping && jump.held && jump.allowExtraFrames >= 1;
    if (!jump.pressed) return;

    const float speed = CalculateSpeedNeeded(jump.height);
    const JumpType place = jump.lastValidJump();
    // The place he could last jump from stays valid for a short while, so a jump just after
    // stepping off a ledge still counts as one from the ground.
    const bool grace = jump.jumpGraceFrames >= 0;
    const bool fromGround =
        (place == JumpType::Normal && grace) || motorState_ == MotorState::OnGround || motorState_ == MotorState::Slipping;
    if (fromGround || jump.force) {
        // On a slope too steep to stand on he leaps off along its normal, not straight up.
        if (TooSteep()) velocity_ = slopeNormal_ * speed;
        else velocity_.y = speed;
        // A jump from the ground starts a fresh arc, also when it was buffered into the landing step.
        if (fromGround) jump.numAirJumps = 0;
    } else if (motorState_ == MotorState::OnCorner || (place == JumpType::Corner && grace)) {
        velocity_ = {0, speed * cornerJumpMultiplier};
        ignoreMovementFrames_ = float(GetFrameCount(ignoreMovementAfterJump));
        onCornerJump.Invoke();
    } else if (enableWallJumps &&
               ((place == JumpType::LeftWall && grace) || (validWallInteraction_ && PressingIntoLeftWall()))) {
        velocity_ = wallJumpVector_ * (speed * wallJumpMultiplier);
        ignoreMovementFrames_ = float(GetFrameCount(ignoreMovementAfterJump));
        jump.numAirJumps = 0;
        onWallJump.Invoke(velocity_);
    } else if (enableWallJumps &&
               ((place == JumpType::RightWall && grace) || (validWallInteraction_ && PressingIntoRightWall()))) {
        velocity_ = Vec2{-wallJumpVector_.x, wallJumpVector_.y} * (speed * wallJumpMultiplier);
        ignoreMovementFrames_ = float(GetFrameCount(ignoreMovementAfterJump));
        jump.numAirJumps = 0;
        onWallJump.Invoke(velocity_);
    } else if (jump.numAirJumps < numOfAirJumps) {
        velocity_.y = speed;
        jump.numAirJumps += 1;
        onAirJump.Invoke();
    } else {
        // Nothing to jump from now. The window is left running, so the following steps try again
        // until it closes.
        jump.pressed = false;
        return;
    }
    jump.pressed = false;
    jump.force = false;
    // The time it takes to cover the extra height at take-off speed: 1 unit at 10 units per second
    // allows 0.1 seconds.
    jump.allowExtraFrames = speed > 0.f ? GetFrameCount(extraJumpHeight / speed) : 0;
    amountJumpedFor_ = 0;
    // Lets go of the platform, or its next movement would still be added to his.
    movingPlatformState.platform = nullptr;
    // The used place is forgotten, so its grace time cannot serve a second jump.
    jump.SetLastValidJump(JumpType::None);
    // Ends the request; left running, it would spend an air jump in the next step.
    jump.timeToldFrames = -1;
    if (motorState_ == MotorState::FreedomState) ignoreGravity_ = false;
    SetState(MotorState::Jumping);
}

void PlatformerMotor2D::WallsBeforeMove(float dt) {
    // Holds on walls are for a hero in the air. The cool-down keeps him from grabbing again right
    // after he let go.
    if (motorState_ == MotorState::Jumping || wall.wallInteractionCooldownFrames >= 0.f ||
        HasFlag(CollidedSurface::Ground))
        return;
    if (IsAttackState() || motorState_ == MotorState::FreedomState) return;
    const bool valid = validWallInteraction_;
    if (enableCornerGrabs && valid && velocity_.y <= 0.f && IsAtCorner() && wall.canHangAgain) {
        wall.cornerHangFrames = float(GetFrameCount(cornerGrabDuration));
        // One hold per contact: WallsAfterMove allows the next one when he stops pressing into the
        // wall. It also keeps the wall stick below from taking over the corner hold just begun.
        wall.canHangAgain = false;
        velocity_ = {};
        SetState(MotorState::OnCorner);
    }
    if (enableWallSticks && valid && velocity_.y <= 0.f && PressingIntoWall() && wall.canHangAgain) {
        wall.stickFrames = float(GetFrameCount(wallSticksDuration));
        velocity_ = {};
        wall.canHangAgain = false;
        SetState(MotorState::WallSticking);
    }
    // Runs after both holds, so sliding starts only when neither of them has him.
    if (enableWallSlides && valid && motorState_ != MotorState::OnCorner && motorState_ != MotorState::WallSticking &&
        velocity_.y <= 0.f && PressingIntoWall() && !IsGrounded())
        SetState(MotorState::WallSliding);
    if (motorState_ == MotorState::WallSliding) {
        velocity_.x = 0;
        if (timeToWallSlideSpeed <= 0.f) velocity_.y = -wallSlideSpeed;
        else velocity_.y = Mathf::MoveTowards(velocity_.y, -wallSlideSpeed, wallSlideSpeed / timeToWallSlideSpeed * dt);
    }
}

float PlatformerMotor2D::Move(float dt) {
    const Vec2 c = Center();
    centerBeforeMove_ = c;
    Vec2 target;
    if (motorState_ == MotorState::Dashing) {
        const int32_t n = GetFrameCount(dashDuration);
        const float t = n > 0 ? Mathf::Clamp01(float(n - dash.dashingFrames) / float(n)) : 1.f;
        const float f = DashCurve(t);
        // Moves by the difference between two points on the curve. If the curve stands at 1.5 and
        // the last step ended at 1.0, he moves 0.5, so rounding errors do not add up over the
        // dash.
        target = c + dash.dashDir * (f - dash.distanceCalculated);
        velocity_ = dash.dashDir * GetDashSpeed();
        // Advances even if the way turns out to be blocked, so a stopped dash does not make up the
        // lost distance with a leap later.
        dash.distanceCalculated = f;
    } else {
        target = c + velocity_ * dt;
    }
    const Vec2 delta = target - c;
    const float distance = delta.Length();
    if (delta.SqrLength() >= kSqrZero) {
        // On a hit he is placed where the box touches, set back along the normal by the kept gap,
        // so the next cast does not start in contact.
        const RaycastHit2D hit = GetClosestHit(c, delta / distance, distance);
        if (!hit) SetCenter(target);
        else SetCenter(hit.centroid + hit.normal * minDistanceFromEnv);
    }
    // Limits the transform's position, not the edges of the box, so part of him may reach beyond
    // the area.
    if (IsRestricted()) {
        Vec3 p = transform()->position();
        p.x = Mathf::Clamp(p.x, restrictedBottomLeft_.x, restrictedTopRight_.x);
        p.y = Mathf::Clamp(p.y, restrictedBottomLeft_.y, restrictedTopRight_.y);
        p.z = 0;
        transform()->SetPosition(p);
    }
    // A dash takes its whole way from the curve, so no time is carried over from it.
    if (motorState_ == MotorState::Dashing || numOfIterations == 1) return 0.f;
    const Vec2 now = Center();
    if ((now - target).SqrLength() < DISTANCE_TO_END_ITERATION * DISTANCE_TO_END_ITERATION || distance <= 0.f) return 0.f;
    const float moved = (now - c).Length();
    // The share of the way not covered becomes the time left: of 0.2 wanted units with 0.15 moved,
    // a quarter remains, so 0.005 of 0.02 seconds.
    return dt * (1.f - std::min(1.f, moved / distance));
}

void PlatformerMotor2D::ApplyGravity(float dt) {
    if (IgnoreGravity()) return;
    const MotorState s = motorState_;
    // On the ground, on walls and in the freedom state other code sets the vertical speed.
    if (!(InAirState() || IsAttackState())) return;
    const float gy = Physics2D::gravity().y;
    if (!fallFast_) {
        // For some frames after a dash gravity is held back, and he leaves it level before he
        // starts to drop.
        if (dash.gravityEnabledFrames < 0.f) {
            float v = velocity_.y;
            if (v == -fallSpeed) return;
            // Falling speeds up to the limit and no further; above the limit it slows down at the
            // same rate. With a limit of 8, a gravity of 10 and 0.02 seconds, -7.9 becomes -8 and
            // -9 becomes -8.8.
            if (v > -fallSpeed) v = std::max(v + gy * gravityMultiplier * dt, -fallSpeed);
            else v = std::min(v + std::fabs(gy * gravityMultiplier) * dt, -fallSpeed);
            velocity_.y = v;
        }
        // While he still rises he stays in the jump, and an attack keeps its own state whatever
        // his speed.
        if (velocity_.y > 0.f || IsAttackState()) return;
        SetState(MotorState::Falling);
    } else {
        float v = velocity_.y;
        if (v == -fastFallSpeed) return;
        if (v > -fastFallSpeed) v = std::max(v + gy * fastFallGravityMultiplier * dt, -fastFallSpeed);
        else v = std::min(v + std::fabs(gy * fastFallGravityMultiplier) * dt, -fastFallSpeed);
        velocity_.y = v;
        if (velocity_.y > 0.f || IsAttackState()) return;
        SetState(MotorState::FallingFast);
    }
    (void)s;
}

// ---- state update ----

void PlatformerMotor2D::UpdateState(bool forceCheck) {
    // Called on each way out of this method. If one left it out, FollowPlatform would later add
    // the platform's movement of several steps at once.
    auto recordPlatform = [this] {
        if (MovingPlatformMotor2D* mp = movingPlatformState.platform.Get()) movingPlatformState.previousPos = mp->position();
    };
    // The dash ends before the probes, so they already work with the velocity he leaves it with.
    if (motorState_ == MotorState::Dashing && dash.dashingFrames < 1) EndDash();
    UpdateSurroundings(forceCheck);
    if (motorState_ == MotorState::Dashing) {
        const Vec2 c = Center();
        dash.distanceDashed += (c - centerBeforeMove_).Length();
        centerBeforeMove_ = c;
        lastBookkeepingY_ = c.y;
        recordPlatform();
        return;  // the dash owns the motion until it ends
    }
    if (motorState_ == MotorState::NormalAttack) {
        if (normalAttack.normalAttackFrames > 0) {
            // During a blow neither contacts nor walls may change the state, so the rest is
            // skipped. Once the blow has ended, the remaining update runs in the same step.
            recordPlatform();
            return;
        }
        EndNormalAttack();
    } else if (motorState_ == MotorState::SpecialAttack) {
        if (specialAttack.specialAttackFrames < 1) {
            EndSpecialAttack();
        } else {
            if (specialAttack.fightFrames <= 0) specialAttack.isFighted = true;
            recordPlatform();
            return;
        }
    } else if (motorState_ == MotorState::ThrowDart) {
        if (throwAttack.throwAttackFrames < 1) {
            EndThrow();
        } else {
            if (throwAttack.fightFrames <= 0) throwAttack.isFighted = true;
            recordPlatform();
            return;
        }
    }
    // Nothing below may turn a hurt hero into a standing or falling one.
    if (IsAttackState() || motorState_ == MotorState::Hurting) {
        recordPlatform();
        return;
    }

    validWallInteraction_ = IsValidWallInteraction();
    // Tested while the state is still a falling one. The ground state set further down makes the
    // event fire once per landing.
    if (HasFlag(CollidedSurface::Ground) &&
        (motorState_ == MotorState::Falling || motorState_ == MotorState::FallingFast))
        onLanded.Invoke();

    AttachToPlatform();
    Bookkeeping();
    WallsAfterMove();

    // Reaching the ground, a wall or a ladder gives the air jumps back.
    if (!InAirState()) jump.numAirJumps = 0;
    // Without this he would hang under the ceiling until gravity had used up the rest of his
    // upward speed.
    if (HasFlag(CollidedSurface::Ceiling) && velocity_.y > 0.f) velocity_.y = 0;

    if (!IsGrounded()) {
        if (motorState_ == MotorState::OnGround || motorState_ == MotorState::Slipping) SetState(MotorState::Falling);
    } else if (motorState_ != MotorState::FreedomState) {
        const Vec2 down = DownSlopeDirection();
        // Slipping needs movement down the slope; a hero who stands still or still climbs counts
        // as on the ground.
        if (TooSteep() && velocity_.SqrLength() > kSqrZero && Vec2::Dot(velocity_, down) > 0.f) {
            velocity_ = down * velocity_.Length();
            SetState(MotorState::Slipping);
        } else {
            SetState(MotorState::OnGround);
            // The speed left from the fall is removed. On a slope only the part along the normal
            // goes: with normal (-0.6, 0.8), a velocity of (5, 0) becomes (3.2, 2.4) and follows
            // the surface.
            if (!onSlope_) velocity_.y = 0;
            else velocity_ -= slopeNormal_ * Vec2::Dot(velocity_, slopeNormal_);
        }
    }

    if (motorState_ == MotorState::OnGround) {
        // Remembers what the next jump would push off from, for ResolveJump to use during the
        // grace time.
        jump.SetLastValidJump(JumpType::Normal);
    } else if (motorState_ == MotorState::OnCorner) {
        jump.SetLastValidJump(JumpType::Corner);
    } else if (enableWallJumps && PressingIntoLeftWall() && IsHorizontal(collidedNormals_[DIRECTION_LEFT])) {
        jump.SetLastValidJump(JumpType::LeftWall);
    } else if (enableWallJumps && PressingIntoRightWall() && IsHorizontal(collidedNormals_[DIRECTION_RIGHT])) {
        jump.SetLastValidJump(JumpType::RightWall);
    }
    if (jump.jumpTypeChanged && jump.lastValidJump() != JumpType::None) {
        jump.jumpTypeChanged = false;
        jump.jumpGraceFrames = float(GetFrameCount(jumpWindowWhenFalling));
    }
    recordPlatform();
}

void PlatformerMotor2D::UpdateSurroundings(bool forceCheck) {
    // The old contacts must be read before the reset below; later parts compare them with the new
    // ones to notice a change of surface.
    const bool wasGrounded = IsGrounded();
    const bool prevOnSlope = onSlope_;
    const Vec2 prevSlopeNormal = slopeNormal_;
    const int32_t prevFlags = collidingAgainst_;
    collidingAgainst_ = CollidedSurface::None;
    disallowedSlopeNormal_ = {};
    onSlope_ = false;
    slopeNormal_ = {0, 1};
    for (int d = 0; d < DIRECTIONS_CHECKED; ++d) {
        collidersUpAgainst_[size_t(d)] = nullptr;
        collidedNormals_[size_t(d)] = {};
    }
    const Vec2 v = velocity();
    const float in = normalizedXMovement;
    // Without a forced check only the sides he moves or presses towards are probed, which saves
    // casts. The others then count as untouched.
    const bool checkLeft = forceCheck || v.x < -NEAR_ZERO || in < 0.f;
    const bool checkRight = forceCheck || v.x > NEAR_ZERO || in > 0.f;
    const bool checkUp = forceCheck || v.y > NEAR_ZERO;
    const bool checkDown = forceCheck || v.y <= NEAR_ZERO || prevOnSlope ||
                           (motorState_ == MotorState::Jumping && (prevFlags & CollidedSurface::Ground));

    auto probe = [&](int slot, Vec2 dir, int32_t flag) {
        const RaycastHit2D hit = GetClosestHit(Center(), dir, envCheckDistance);
        if (!hit) return;
        collidersUpAgainst_[size_t(slot)] = hit.colliderRef;
        collidedNormals_[size_t(slot)] = hit.normal;
        collidingAgainst_ |= flag;
        // Restores the kept gap: with a gap of 0.01 and a hit at 0.004 he moves 0.006 away. The
        // next probe starts from this corrected place.
        if (hit.distance < minDistanceFromEnv) SetCenter(Center() - dir * (minDistanceFromEnv - hit.distance));
    };
    if (checkLeft) probe(DIRECTION_LEFT, {-1, 0}, CollidedSurface::LeftWall);
    if (checkRight) probe(DIRECTION_RIGHT, {1, 0}, CollidedSurface::RightWall);
    if (checkUp) probe(DIRECTION_UP, {0, 1}, CollidedSurface::Ceiling);
    if (checkDown) {
        probe(DIRECTION_DOWN, {0, -1}, CollidedSurface::Ground);
        if (HasFlag(CollidedSurface::Ground)) {
            // Climbing down onto the ground ends the climb.
            if (motorState_ == MotorState::FreedomState) FreedomStateExit();
        } else if (enableSlopes && stickOnGround &&
                   (motorState_ == MotorState::OnGround || motorState_ == MotorState::Slipping)) {
            // Keep to the ground over steps and down slopes.
            const RaycastHit2D hit = GetClosestHit(Center(), {0, -1}, distanceToCheckToStick);
            if (hit) {
                // Moves him down to the kept gap: a hit at 0.2 with a gap of 0.01 lowers him by
                // 0.19. Without this, running over a step or a downhill edge would turn into a
                // short fall.
                SetCenter(Center() + Vec2{0, -(hit.distance - minDistanceFromEnv)});
                collidersUpAgainst_[DIRECTION_DOWN] = hit.colliderRef;
                collidedNormals_[DIRECTION_DOWN] = hit.normal;
                collidingAgainst_ |= CollidedSurface::Ground;
            }
        }
    }

    if (enableSlopes) {
        auto slopeFlag = [](Vec2 n) {
            // A normal leaning left belongs to ground that rises to the right, hence the name of
            // the flag.
            if (n.x < -NEAR_ZERO && std::fabs(n.y) > NEAR_ZERO) return int32_t(CollidedSurface::SlopeRight);
            if (n.x > NEAR_ZERO && std::fabs(n.y) > NEAR_ZERO) return int32_t(CollidedSurface::SlopeLeft);
            return int32_t(CollidedSurface::None);
        };
        // An up-facing surface met sideways while on the ground is a slope ahead, not a wall.
        Vec2 ahead{};
        for (int slot : {DIRECTION_LEFT, DIRECTION_RIGHT}) {
            const Vec2 n = collidedNormals_[size_t(slot)];
            if (!collidersUpAgainst_[size_t(slot)] || n.y <= NEAR_ZERO || n.y >= 1.f - NEAR_ZERO) continue;
            const bool movingThatWay = slot == DIRECTION_LEFT ? (v.x < -NEAR_ZERO || in < 0.f) : (v.x > NEAR_ZERO || in > 0.f);
            if (movingThatWay && (wasGrounded || HasFlag(CollidedSurface::Ground))) ahead = n;
        }
        const Vec2 downNormal = collidedNormals_[DIRECTION_DOWN];
        // Flat floors with y = 1 and upright faces with y = 0 are both left out, so only real
        // inclines count.
        if (HasFlag(CollidedSurface::Ground) && downNormal.y > NEAR_ZERO && downNormal.y < 1.f - NEAR_ZERO) {
            onSlope_ = true;
            slopeNormal_ = downNormal;
            collidingAgainst_ |= slopeFlag(downNormal);
        }
        // Of two slopes the steeper one wins, since it has the smaller y and decides whether he
        // can go on.
        if (ahead.SqrLength() > kSqrZero && (!onSlope_ || ahead.y < slopeNormal_.y)) {
            onSlope_ = true;
            slopeNormal_ = ahead;
            collidingAgainst_ |= slopeFlag(ahead);
            // The wall flag has to go, or UpdateHorizontal would stop him at the foot of a slope
            // he can climb.
            collidingAgainst_ &= ~(ahead.x > 0 ? CollidedSurface::LeftWall : CollidedSurface::RightWall);
        }
        // When no straight probe met floor or wall, a slope may still lie diagonally below a
        // bottom corner. Two rays from the corners look for it.
        if (!(collidingAgainst_ & (CollidedSurface::Ground | CollidedSurface::LeftWall | CollidedSurface::RightWall))) {
            const Vec2 c = Center(), h = boxSize_ * 0.5f;
            const Vec2 bottomLeftDir{-bottomRight_.x, bottomRight_.y};
            const RaycastHit2D hr = GetClosestHit({c.x + h.x, c.y - h.y}, bottomRight_, cornerProbeLength_, false);
            const RaycastHit2D hl = GetClosestHit({c.x - h.x, c.y - h.y}, bottomLeftDir, cornerProbeLength_, false);
            Vec2 rightN{}, leftN{};
            bool haveRight = false, haveLeft = false;
            for (const RaycastHit2D* hp : {&hr, &hl}) {
                if (!*hp) continue;
                const int32_t f = slopeFlag(hp->normal);
                if (f == CollidedSurface::SlopeRight) {
                    haveRight = true;
                    rightN = hp->normal;
                } else if (f == CollidedSurface::SlopeLeft) {
                    haveLeft = true;
                    leftN = hp->normal;
                }
            }
            if (haveRight && haveLeft) {
                // Between two slopes he takes the one he can stand on, and his facing decides when
                // both or neither will do.
                const bool rightFlat = rightN.y >= dotAllowedForSlopes_, leftFlat = leftN.y >= dotAllowedForSlopes_;
                bool useLeft;
                if (rightFlat && leftFlat) useLeft = facingLeft_;
                else if (rightFlat || leftFlat) useLeft = leftFlat;
                else {
                    useLeft = facingLeft_;
                    collidingAgainst_ |= CollidedSurface::Ground;  // wedged between two steep sides
                }
                onSlope_ = true;
                slopeNormal_ = useLeft ? leftN : rightN;
                collidingAgainst_ |= useLeft ? CollidedSurface::SlopeLeft : CollidedSurface::SlopeRight;
            } else if (haveRight || haveLeft) {
                const Vec2 n = haveRight ? rightN : leftN;
                if (!(n == downNormal)) {
                    onSlope_ = true;
                    slopeNormal_ = n;
                    collidingAgainst_ |= haveRight ? CollidedSurface::SlopeRight : CollidedSurface::SlopeLeft;
                }
            }
        }

        // Re-aim the velocity along a newly entered surface, at the same speed.
        const Vec2 vel = velocity_;
        // Keeps the speed when the ground changes under him: (5, 0) on entering a slope with
        // normal (-0.6, 0.8) becomes (4, 3), still 5 long. Without it each bend would cost speed
        // or lift him off.
        const bool changed = onSlope_ != prevOnSlope || (onSlope_ && !(slopeNormal_ == prevSlopeNormal));
        if (wasGrounded && vel.SqrLength() > kSqrZero && motorState_ != MotorState::Jumping &&
            motorState_ != MotorState::Dashing && changed &&
            (collidingAgainst_ & (CollidedSurface::Ground | CollidedSurface::SlopeLeft | CollidedSurface::SlopeRight))) {
            float sign = SignOf(vel.x);
            if (sign == 0.f) sign = facingLeft_ ? -1.f : 1.f;
            const Vec2 dir = onSlope_ ? Vec2{slopeNormal_.y, -slopeNormal_.x} : Vec2{1, 0};
            velocity_ = dir * (sign * vel.Length());
        }
        // Refuse a slope too steep to climb at this speed.
        if (wasGrounded && TooSteep()) {
            const Vec2 down = DownSlopeDirection();
            if (Vec2::Dot(velocity_, down) < 0.f && velocity_.Length() < minimumSpeedToMoveUpSlipperySlope) {
                // Only the part along the normal is left, so he no longer climbs. The earlier
                // surface is put back, and the refused normal is kept for UpdateHorizontal, which
                // then stops him at the foot.
                velocity_ = slopeNormal_ * Vec2::Dot(velocity_, slopeNormal_);
                disallowedSlopeNormal_ = slopeNormal_;
                onSlope_ = prevOnSlope;
                slopeNormal_ = prevSlopeNormal;
            }
        }
    }
}

void PlatformerMotor2D::WallsAfterMove() {
    if (!PressingIntoWall()) {
        // Only after a hold does letting go start the cool-down, and only then is he ready for the
        // next hold.
        if (!wall.canHangAgain) wall.wallInteractionCooldownFrames = float(GetFrameCount(wallInteractionCooldown));
        wall.canHangAgain = true;
        if (IsOnWall()) SetState(MotorState::Falling);
    } else if (motorState_ == MotorState::OnCorner) {
        if (validWallInteraction_ && IsAtCorner()) {
            // He hangs until the counter is below zero, then slides or drops, as far as slides are
            // enabled.
            if (wall.cornerHangFrames < 0.f) SetState(enableWallSlides ? MotorState::WallSliding : MotorState::Falling);
        } else {
            SetState(MotorState::Falling);
        }
    } else if (motorState_ == MotorState::WallSticking) {
        if (validWallInteraction_) {
            if (wall.stickFrames < 0.f) SetState(enableWallSlides ? MotorState::WallSliding : MotorState::Falling);
        } else {
            SetState(MotorState::Falling);
        }
    }
    if (HasFlag(CollidedSurface::Ground) && !TooSteep() &&
        (IsOnWall() || (IgnoreGravity() && motorState_ != MotorState::FreedomState))) {
        // Sliding speed must not be carried onto the ground.
        if (motorState_ == MotorState::WallSliding || IgnoreGravity()) velocity_.y = 0;
        SetState(MotorState::OnGround);
    }
}

void PlatformerMotor2D::AttachToPlatform() {
    // Looked up anew from the current contacts, so stepping off a platform releases him without
    // further code.
    movingPlatformState.platform = nullptr;
    movingPlatformState.stuckToWall = CollidedSurface::None;
    if (movingPlatformLayerMask == 0) return;
    auto platformOf = [this](int slot) -> MovingPlatformMotor2D* {
        Collider2D* c = collidersUpAgainst_[size_t(slot)].Get();
        if (!c) return nullptr;
        const int layer = c->gameObject()->layer();
        // The range check comes first because shifting by a negative number or by 32 and more is
        // undefined.
        if (layer < 0 || layer >= 32 || !(movingPlatformLayerMask & (1u << layer))) return nullptr;
        return c->gameObject()->GetComponentInParent<MovingPlatformMotor2D>();
    };
    if (HasFlag(CollidedSurface::Ground)) {
        if (MovingPlatformMotor2D* mp = platformOf(DIRECTION_DOWN)) {
            // The floor takes precedence, so a wall of another platform beside him cannot carry
            // him off.
            movingPlatformState.platform = mp;
            return;
        }
    }
    if (IsOnWall() || IsGrounded()) {
        // A wall carries him only while he presses into it; easing off the input lets go.
        if (HasFlag(CollidedSurface::LeftWall) && normalizedXMovement < -wallInteractionThreshold) {
            if (MovingPlatformMotor2D* mp = platformOf(DIRECTION_LEFT)) {
                movingPlatformState.platform = mp;
                movingPlatformState.stuckToWall = CollidedSurface::LeftWall;
            }
        } else if (HasFlag(CollidedSurface::RightWall) && normalizedXMovement > wallInteractionThreshold) {
            if (MovingPlatformMotor2D* mp = platformOf(DIRECTION_RIGHT)) {
                movingPlatformState.platform = mp;
                movingPlatformState.stuckToWall = CollidedSurface::RightWall;
            }
        }
    }
}

bool PlatformerMotor2D::FollowPlatform() {
    // Dashes and attacks stay where they are in the world and do not ride along.
    if (motorState_ == MotorState::Dashing || IsAttackState()) return false;
    MovingPlatformMotor2D* mp = movingPlatformState.platform.Get();
    if (!mp) return false;
    // The platform's movement since UpdateState last noted its position, so he is moved by exactly
    // that much.
    const Vec2 displacement = mp->position() - movingPlatformState.previousPos;
    movingPlatformState.previousPos = mp->position();
    if (displacement.SqrLength() > kSqrZero) {
        SetCenter(Center() + displacement);
        lastBoundsCenter_ = Center();
        lastBoundsSize_ = boxSize_;
    }
    // The ride may press him into other geometry. Only such a push is reported, and it makes the
    // caller probe the contacts again.
    const bool separated = Separate();
    if (movingPlatformDebug) platformLog_.push_back({displacement, separated, movingPlatformState.stuckToWall});
    return separated;
}

bool PlatformerMotor2D::Separate() {
    // Geometry within the kept gap (or inside the collider) after a platform move pushes the
    // hero back out to the gap, along the shortest way.
    const Vec2 grown = boxSize_ + Vec2{2.f * minDistanceFromEnv, 2.f * minDistanceFromEnv};
    bool moved = false;
    for (int pass = 0; pass < kPushOutPasses; ++pass) {
        const uint32_t mask = CollisionMask();
        int count;
        for (;;) {
            count = Physics2D::OverlapBoxNonAlloc(Center(), grown, 0, overlappingColliders_, mask);
            if (count < static_cast<int>(overlappingColliders_.size())) break;
            overlappingColliders_.resize(overlappingColliders_.size() * INCREASE_ARRAY_SIZE_MULTIPLIER);
        }
        float deepest = 0;
        Vec2 normal{};
        for (int i = 0; i < count; ++i) {
            Collider2D* col = overlappingColliders_[size_t(i)].Get();
            if (!col || IsOneWay(col)) continue;
            Vec2 n;
            float depth;
            if (Physics2D::BoxPenetration(Center(), grown, 0, *col, n, depth, kOverlapTolerance) && depth > deepest) {
                deepest = depth;
                normal = n;
            }
        }
        if (deepest <= 0.f) break;
        // No gap is added here, because the tested box is already larger by the gap on every side.
        SetCenter(Center() + normal * deepest);
        moved = true;
    }
    return moved;
}

void PlatformerMotor2D::Bookkeeping() {
    const float y = Center().y;
    // Measures the height really covered since the last update, so a fall stopped by a floor
    // counts only as far as it went.
    const float d = std::fabs(y - lastBookkeepingY_);
    lastBookkeepingY_ = y;
    if (motorState_ == MotorState::FallingFast) {
        amountFallen_ += d;
        if (velocity_.y <= -fallSpeed) amountFastFallen_ += d;
        else amountFastFallen_ = 0;
    } else if (motorState_ == MotorState::Falling) {
        amountFallen_ += d;
        amountFastFallen_ = 0;
    } else {
        amountFallen_ = 0;
        if (motorState_ == MotorState::Jumping) {
            // The top of the jump: once he no longer rises, also after hitting a ceiling, the fall
            // begins.
            if (velocity_.y > 0.f) amountJumpedFor_ += d;
            else SetState(MotorState::Falling);
        }
    }
}

// ---- dash and attacks ----

void PlatformerMotor2D::StartDash() {
    FacingFromInput();
    if (!dash.dashWithDirection) dash.dashDir = facingLeft_ ? Vec2{-1, 0} : Vec2{1, 0};
    dash.distanceCalculated = 0;
    dash.distanceDashed = 0;
    dashStartCenter_ = Center();
    centerBeforeMove_ = dashStartCenter_;
    // One less, because the current step already moves him. With 20 frames this step uses a
    // progress of 1/20, and the dash ends after the step that reaches 20/20.
    dash.dashingFrames = GetFrameCount(dashDuration) - 1;
    dash.force = false;
    SetState(MotorState::Dashing);
}

void PlatformerMotor2D::EndDash() {
    dash.cooldownFrames = float(GetFrameCount(dashCooldown));
    dash.pressed = false;
    dash.gravityEnabledFrames = float(GetFrameCount(endDashNoGravityDuration));
    // He leaves with the speed at the end of the curve, so a curve that flattens out leaves him
    // nearly still.
    velocity_ = dash.dashDir * GetDashSpeed();
    const bool grounded = IsGrounded();
    // Out of the dash at the speed the held direction asks for, not from a standstill.
    if (responsiveControls && normalizedXMovement != 0.f)
        velocity_.x = normalizedXMovement * (grounded ? groundSpeed : airSpeed);
    SetState(grounded ? MotorState::OnGround : MotorState::Falling);
}

void PlatformerMotor2D::StartNormalAttack() {
    PlatformerAnimation2D* anim = PlatformerAnimation2D::Instance();
    // One blow per flight: the flag stays set after an air blow until the animation gets back to a
    // state such as standing.
    if ((motorState_ == MotorState::Jumping || motorState_ == MotorState::Falling) && anim && anim->isAttackAnim) return;
    const float now = static_cast<float>(Time::time());
    // Steps run 1, 2, 3 and back to 1. A pause as long as the combo time also starts again at 1.
    if (currentCombo_ > 2 || now - lastTimeAttack_ >= normalAttackComboDuration) currentCombo_ = 1;
    else currentCombo_ += 1;
    lastTimeAttack_ = now;
    if (currentCombo_ == 3 && TutorialRunning() && onTutorialThirdCombo) onTutorialThirdCombo();
    // Written before the state changes, so the animation already finds the right step when it sees
    // the attack.
    if (anim) anim->attackAnimIndex = currentCombo_;
    FacingFromInput();
    onNormalAttack.Invoke();
    if (currentCombo_ == 3) {
        normalAttack.normalAttackFrames = GetFrameCount(normalAttackLastComboDuration) - 1;
        Play(SoundID::ZvAttack2);
    } else {
        normalAttack.normalAttackFrames = GetFrameCount(normalAtackDuration) - 1;
        Play(SoundID::ZvAttack1);
    }
    SetState(MotorState::NormalAttack);
    if (PlayerController2D* pc = PlayerController2D::Instance()) pc->OnBeginNormalAttack();
}

void PlatformerMotor2D::EndNormalAttack() {
    // The cool-down depends on the step just finished, which currentCombo_ still holds until the
    // next blow starts.
    normalAttack.cooldownFrames =
        float(currentCombo_ == 3 ? GetFrameCount(normalAttackLastComboCooldown) : GetFrameCount(normalAttackCooldown));
    normalAttack.pressed = false;
    SetState(IsGrounded() ? MotorState::OnGround : MotorState::Falling);
}

void PlatformerMotor2D::StartSpecialAttack() {
    PlayerHPController* hp = GetComponent<PlayerHPController>();
    // Refused before anything is spent or changed: 29 points are too few, and 30 leave him with
    // none.
    if (!hp || hp->currentEnergy < kSpecialEnergyCost) return;
    if (TutorialRunning() && onTutorialSpecial) onTutorialSpecial();
    hp->currentEnergy -= kSpecialEnergyCost;
    // He cannot be hurt until Update releases the hit 0.7 seconds later and takes this back.
    hp->isImmortal = true;
    Play(SoundID::ThrowDart);
    FacingFromInput();
    specialAttack.specialAttackFrames = GetFrameCount(specialAttackDuration) - 1;
    specialAttack.fightFrames = float(specialAttack.specialAttackFrames);
    specialAttack.isFighted = false;
    SetState(MotorState::SpecialAttack);
    onSpecialAttack.Invoke();
    // A list and not a single timer, so a hit still waiting is not lost when another attack is
    // queued.
    specialCallsIn_.push_back(kSpecialHitDelay);
}

void PlatformerMotor2D::EndSpecialAttack() {
    specialAttack.cooldownFrames = float(GetFrameCount(specialAttackDuration));
    specialAttack.pressed = false;
    SetState(IsGrounded() ? MotorState::OnGround : MotorState::Falling);
}

void PlatformerMotor2D::StartThrow() {
    PlayerHPController* hp = GetComponent<PlayerHPController>();
    if (!hp || hp->currentEnergy < kThrowEnergyCost) return;
    hp->currentEnergy -= kThrowEnergyCost;
    Play(SoundID::ThrowDart);
    FacingFromInput();
    // The side is fixed now, so turning round before the launch does not redirect the star.
    throwRight_ = !facingLeft_;
    throwAttack.throwAttackFrames = GetFrameCount(throwSpecialAttackDuration) - 1;
    throwAttack.fightFrames = float(throwAttack.throwAttackFrames);
    throwAttack.isFighted = false;
    SetState(MotorState::ThrowDart);
    // Update counts this down and then launches; a throw begun earlier and still waiting would be
    // replaced.
    throwCallIn_ = kThrowLaunchDelay;
}

void PlatformerMotor2D::EndThrow() {
    throwAttack.cooldownFrames = float(GetFrameCount(throwSpecialAttackDuration));
    throwAttack.pressed = false;
    SetState(IsGrounded() ? MotorState::OnGround : MotorState::Falling);
}

// ---- digest ----

uint64_t PlatformerMotor2D::StateHash() const {
    // Folds the motion state into one number, byte by byte with an xor and a multiplication, so
    // the order of the values matters as well as the values. Two runs that stay in step give equal
    // digests.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    };
    // Takes the raw bytes, so floats must match bit for bit: 0 and -0 differ here although they
    // compare equal. Pass single values only, as padding inside a struct would be mixed in too.
    auto val = [&](const auto& v) { mix(&v, sizeof v); };
    const Vec3 p = transform()->position();
    // This list and its order define the digest. Adding, dropping or moving a value changes the
    // result for the same state, so digests from before such a change no longer compare.
    val(p.x);
    val(p.y);
    val(motorState_);
    val(velocity_.x);
    val(velocity_.y);
    val(collidingAgainst_);
    val(inArea_);
    val(facingLeft_);
    val(onSlope_);
    val(slopeNormal_.x);
    val(slopeNormal_.y);
    val(jump.numAirJumps);
    val(jump.timeToldFrames);
    val(jump.allowExtraFrames);
    val(jump.jumpGraceFrames);
    val(dash.cooldownFrames);
    val(dash.dashingFrames);
    val(dash.distanceCalculated);
    val(normalAttack.cooldownFrames);
    val(normalAttack.normalAttackFrames);
    val(specialAttack.cooldownFrames);
    val(throwAttack.cooldownFrames);
    val(wall.cornerHangFrames);
    val(wall.stickFrames);
    val(wall.canHangAgain);
    val(currentCombo_);
    val(ignoreMovementFrames_);
    val(amountFallen_);
    val(amountJumpedFor_);
    return h;
}
