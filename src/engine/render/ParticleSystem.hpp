#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderable.hpp"
#include "engine/render/Renderer.hpp"

// A range a value is drawn from (uniformly) for each particle.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one value
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// Keys over a particle's life (time 0..1), linearly interpolated.
struct ColorKeyframe {
    float time;
    Color color;
};
struct FloatKeyframe {
    float time;
    float value;
};

// Emits, moves and draws many small sprites. Randomness comes from its own generator, seeded
// from `randomSeed` or, when that is 0, from the game's seeded source once when it wakes.
class ParticleSystem final : public Renderable {
public:
    struct Burst {
        float time = 0;      // seconds into each cycle
        int count = 10;
        int cycles = 1;      // 0: every cycle of a looping system
        float interval = 0;  // seconds between the cycles of one burst
    };
    enum class ShapeKind { Point, Circle, Cone, Box };

    // main
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    MinMax startLifetime{1};
    MinMax startSpeed{2};
    MinMax startSize{0.2f};
    MinMax startRotation{0};      // degrees
    MinMax angularVelocity{0};    // degrees per second
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // colours are picked between the two
    float gravityModifier = 0;    // times the world's gravity (0, -9.81)
    float drag = 0;               // fraction of speed lost per second
    bool worldSpace = true;       // particles stay where they were emitted when the object moves
    bool useUnscaledTime = false;
    int maxParticles = 500;
    uint32_t randomSeed = 0;

    // emission
    bool emissionEnabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;

    // shape (directions in the object's space; 90° is up)
    ShapeKind shape = ShapeKind::Cone;
    float shapeRadius = 0.1f;
    float shapeAngle = 25;      // cone half angle, degrees
    float shapeDirection = 90;  // degrees
    Vec2 shapeBox{1, 1};

    // over lifetime (empty: constant)
    std::vector<ColorKeyframe> colorOverLifetime;
    std::vector<FloatKeyframe> sizeOverLifetime;

    // look
    BlendMode blend = BlendMode::Alpha;
    bool SetImage(const std::string& path);  // default: a soft round dot
    void SetImage(ImageHandle image) { image_ = std::move(image); }

    void Play();
    // Stops emitting; particles already out live on unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }

    // Advances the simulation (Update does this every frame).
    void Simulate(float dt);

    void Awake() override;
    void OnReuse() override;
    void OnReserved() override;
    void Start() override;
    void Update() override;
    void Draw(const WorldView& view) override;
    void Prepare(const WorldView& view) override;
    bool Bounds(Vec2& min, Vec2& max) const override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime;
        float size, rotation, spin;
        Color color;
    };
    void Spawn(const Transform::Affine& m);
    float Next01();
    float Draw(const MinMax& r) { return r.min + (r.max - r.min) * Next01(); }
    Color ColorAt(float t) const;
    float SizeAt(float t) const;
    // The picture every particle is drawn from: one raster at the largest size a particle can
    // reach, so that particles growing and shrinking make no new rasters.
    Texture* ParticleTexture(const WorldView& view, float scale);

    std::vector<Particle> particles_;
    std::vector<int> burstsDone_;
    ImageHandle image_;
    uint32_t rng_ = 1;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
    Vec2 boundsMin_{}, boundsMax_{};
};
