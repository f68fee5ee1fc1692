/*
 * Simulates particles on the CPU and draws each system as one batch of textured quads. Awake seeds
 * the generator and reserves buffers, Play starts the emission clock, and Update hands a time step
 * to Simulate, which ages and moves the living, spawns what is due and refreshes the culling box.
 * Spawn fixes a particle's starting values, while colour and size over its life are worked out
 * from its age in Draw. emitting_ says whether new particles come; playing_ outlasts it until the
 * last particle is gone.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/render/RenderSystem.hpp"

namespace {
constexpr float kGravity = -9.81f;
constexpr int kDotSize = 64;  // pixels of the built-in soft dot

// A soft round dot made once per renderer (no art file needed for plain particles).
Texture* SoftDot(Renderer& r) {
    static TextureHandle dot;
    static const Renderer* madeBy = nullptr;
    // Made again when the renderer changes or the texture has lost its SDL side.
    if (dot && madeBy == &r && dot->sdl()) return dot.get();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            // Pixel centres mapped to -1..1, so the dot is symmetric: column 0 gives -0.984 and
            // column 63 gives 0.984.
            const float dx = (float(x) + 0.5f) / kDotSize * 2.f - 1.f, dy = (float(y) + 0.5f) / kDotSize * 2.f - 1.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = Mathf::Clamp01(1.f - d);
            // Eases the fall-off at the centre and the rim: 0.25 becomes 0.156, and 0.5 stays.
            a = a * a * (3.f - 2.f * a);
            // The pitch is in bytes, hence the division by 4. The colour is plain white with only
            // alpha varying, so the vertex colour decides the tint.
            px[y * (s->pitch / 4) + x] = (Uint32(a * 255.f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    dot = r.CreateImageTexture(s);
    SDL_FreeSurface(s);
    madeBy = &r;
    return dot.get();
}
}  // namespace

bool ParticleSystem::SetImage(const std::string& path) {
    RenderSystem* rs = RenderSystem::Instance();
    // A null image is a valid state: ParticleTexture then uses the soft dot.
    image_ = rs ? rs->LoadImage(path) : nullptr;
    return image_ != nullptr;
}

// A xorshift step whose top 24 bits give 0..1, both ends included. Each call moves rng_ on, so
// adding or reordering draws changes what a fixed randomSeed produces.
float ParticleSystem::Next01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float((1u << 24) - 1);
}

void ParticleSystem::Awake() {
    if (particles_.capacity() == 0) OnReserved();  // its buffers with the level, not at its first spawn
    if (!seeded_) {
        // The generator would stay at 0 forever if it started there, so the lowest bit is forced
        // on. A randomSeed of 0 asks for a different seed each time.
        rng_ = (randomSeed ? randomSeed : Random::NextUInt()) | 1u;
        seeded_ = true;
    }
}

void ParticleSystem::OnReuse() {
    // As new: empty, stopped, and seeded again as Awake seeds a new one.
    particles_.clear();
    std::fill(burstsDone_.begin(), burstsDone_.end(), 0);
    time_ = emitDebt_ = 0;
    playing_ = emitting_ = false;
    seeded_ = false;
    // Clearing kept the particle buffer's capacity, so this normally only seeds again.
    Awake();
}

void ParticleSystem::OnReserved() {
    // Room for what the system can hold at once: its bursts and what its rate keeps alive.
    size_t most = 0;
    // Endless bursts (0 cycles) count once and long series at most 8 times; this is an estimate,
    // and Spawn makes room if it falls short.
    for (const Burst& b : bursts) most += size_t(std::max(b.count, 0)) * size_t(std::clamp(b.cycles, 1, 8));
    // A rate of 10 with lifetimes up to 2.5 seconds keeps about 25 alive, so 26 are counted.
    most += size_t(std::ceil(std::max(rateOverTime, 0.f) * std::max(startLifetime.max, startLifetime.min))) + 1;
    particles_.reserve(std::min(most, size_t(std::max(maxParticles, 0))));
    burstsDone_.reserve(bursts.size());
}

void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
    if (!seeded_) Awake();
    // Calling this while emitting leaves the clock alone; after a Stop it starts over, and
    // particles still alive stay.
    if (!emitting_) {
        time_ = 0;
        emitDebt_ = 0;
        // Simulate indexes these counters by burst without a check, so there must be one for each
        // entry of bursts while emitting.
        burstsDone_.assign(bursts.size(), 0);
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    // With particles left, playing_ stays set and Simulate clears it when the last one dies.
    if (particles_.empty()) playing_ = false;
}

// Works without Play: the particles live out their time, but emission does not start.
void ParticleSystem::Emit(int count) {
    if (!seeded_) Awake();
    const Transform::Affine m = transform()->WorldMatrix();
    for (int i = 0; i < count; ++i) Spawn(m);
    if (count > 0) playing_ = true;
}

void ParticleSystem::Spawn(const Transform::Affine& m) {
    // A full system drops new particles rather than replacing old ones.
    if (int(particles_.size()) >= maxParticles) return;
    // Room for the most the system may hold, once it outgrows what it was given: spawning never
    // allocates after that.
    if (particles_.size() == particles_.capacity()) particles_.reserve(size_t(maxParticles));
    Particle p{};
    Vec2 offset{}, dir{};
    const float dirRad = shapeDirection * Mathf::Deg2Rad;
    switch (shape) {
    case ShapeKind::Point: {
        const float a = Next01() * 2.f * Mathf::PI;
        dir = {std::cos(a), std::sin(a)};
        break;
    }
    case ShapeKind::Circle: {
        const float a = Next01() * 2.f * Mathf::PI;
        dir = {std::cos(a), std::sin(a)};
        // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area.
        offset = dir * (shapeRadius * std::sqrt(Next01()));
        break;
    }
    case ShapeKind::Cone: {
        // shapeAngle is the spread to either side, so 25 opens a cone of 50 degrees.
        const float a = dirRad + (Next01() * 2.f - 1.f) * shapeAngle * Mathf::Deg2Rad;
        dir = {std::cos(a), std::sin(a)};
        const Vec2 side{-std::sin(dirRad), std::cos(dirRad)};
        // Starts anywhere on a line across the cone's direction, up to shapeRadius to each side.
        offset = side * ((Next01() * 2.f - 1.f) * shapeRadius);
        break;
    }
    case ShapeKind::Box: {
        offset = {(Next01() - 0.5f) * shapeBox.x, (Next01() - 0.5f) * shapeBox.y};
        dir = {std::cos(dirRad), std::sin(dirRad)};
        break;
    }
    }
    const float speed = Draw(startSpeed);
    if (worldSpace) {
        p.position = m.Apply(offset);
        // Subtracting two mapped points leaves the direction without the object's position, and
        // normalising keeps its scale out of the speed.
        p.velocity = (m.Apply(offset + dir) - p.position).Normalized() * speed;
    } else {
        // Local particles stay in the object's space and move with it, since Draw applies its
        // matrix each time.
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps age divided by lifetime finite in Draw.
    p.lifetime = std::max(0.01f, Draw(startLifetime));
    p.size = Draw(startSize);
    p.rotation = Draw(startRotation);
    p.spin = Draw(angularVelocity);
    p.color = Color::Lerp(startColor, startColor2, Next01());
    particles_.push_back(p);
}

// Keys must be in ascending time. Before the first and after the last their colour holds, and no
// keys give white, which leaves the particle's colour unchanged when multiplied.
Color ParticleSystem::ColorAt(float t) const {
    const auto& k = colorOverLifetime;
    if (k.empty()) return Color::White();
    if (t <= k.front().time) return k.front().color;
    for (size_t i = 1; i < k.size(); ++i)
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            // With keys at 0.2 and 0.6, a time of 0.3 lies 0.25 of the way between them.
            return Color::Lerp(k[i - 1].color, k[i].color, span > 0 ? (t - k[i - 1].time) / span : 1.f);
        }
    return k.back().color;
}

// Searches as ColorAt does; without keys the factor is 1. A curve from 1 at time 0 to 0 at time 1
// gives 0.75 at 0.25.
float ParticleSystem::SizeAt(float t) const {
    const auto& k = sizeOverLifetime;
    if (k.empty()) return 1.f;
    if (t <= k.front().time) return k.front().value;
    for (size_t i = 1; i < k.size(); ++i)
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            return Mathf::Lerp(k[i - 1].value, k[i].value, span > 0 ? (t - k[i - 1].time) / span : 1.f);
        }
    return k.back().value;
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    // A paused clock leaves particles, emission and bounds as they are.
    if (dt <= 0) return;
    if (!seeded_) Awake();
    // Age and move.
    const float g = kGravity * gravityModifier * dt;
    // Clamped so that a long step stops a particle instead of reversing it: drag 5 keeps half the
    // speed over 0.1 s and none over 0.3 s.
    const float keep = drag > 0 ? std::max(0.f, 1.f - drag * dt) : 1.f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still aged in
            // this step. This is cheap but does not keep the order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y += g;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    // Emit.
    if (emitting_) {
        // Emission follows the ageing loop, so new particles are first drawn where they spawn,
        // unless another step comes before.
        const Transform::Affine m = transform()->WorldMatrix();
        const float start = time_;
        time_ += dt;
        if (emissionEnabled) {
            // Carries fractions between steps: rate 50 at 0.016 s adds 0.8, so the first step
            // spawns none and the second, at 1.6, spawns one and keeps 0.6.
            emitDebt_ += rateOverTime * dt;
            while (emitDebt_ >= 1.f) {
                emitDebt_ -= 1.f;
                Spawn(m);
            }
            for (size_t b = 0; b < bursts.size(); ++b) {
                const Burst& burst = bursts[b];
                // Zero cycles means endless, expressed as a count that is not reached in practice.
                const int cycles = burst.cycles > 0 ? burst.cycles : 1 << 30;
                while (burstsDone_[b] < cycles) {
                    // Time 0.5 and interval 0.25 fire at 0.5, 0.75 and 1.0; a long step catches up
                    // on all that have come due.
                    const float at = burst.time + float(burstsDone_[b]) * std::max(burst.interval, 0.f);
                    if (at > time_) break;
                    (void)start;
                    for (int k = 0; k < burst.count; ++k) Spawn(m);
                    ++burstsDone_[b];
                    // Without an interval each cycle is due at the same moment, and an endless
                    // burst would spin here; one cycle per step is let through.
                    if (burst.interval <= 0) break;
                }
            }
        }
        // Tested after the bursts, so one due right at the end still fires.
        if (time_ >= duration) {
            if (loop) {
                // Keeps the overshoot, so 2.01 with a duration of 2 goes on at 0.01. The floor
                // avoids a remainder by zero.
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                for (size_t b = 0; b < bursts.size(); ++b)
                    if (bursts[b].cycles == 0) burstsDone_[b] = 0;
                    else if (bursts[b].interval <= 0) burstsDone_[b] = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
    // Bounds for culling.
    if (!particles_.empty()) {
        const Transform::Affine m = transform()->WorldMatrix();
        Vec2 lo = particles_[0].position, hi = lo;
        float big = 0;
        for (const Particle& p : particles_) {
            lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
            hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
            big = std::max(big, p.size);
        }
        if (!worldSpace) {
            const Vec2 a = m.Apply(lo), b = m.Apply(hi);
            lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
            hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
            big *= Geometry::MaxScale(m);
        }
        boundsMin_ = lo - Vec2{big, big};
        boundsMax_ = hi + Vec2{big, big};
    }
}

Texture* ParticleSystem::ParticleTexture(const WorldView& view, float scale) {
    if (!image_) return SoftDot(*view.renderer);
    float grows = 1;
    if (!sizeOverLifetime.empty()) {
        grows = 0;
        // The curve's peak sizes the raster, so one texture serves the whole batch: start size
        // 0.5, peak 2 and 100 pixels per unit ask for 100 pixels.
        for (const FloatKeyframe& k : sizeOverLifetime) grows = std::max(grows, k.value);
    }
    const float side = std::max(startSize.min, startSize.max) * grows * scale * view.ppu;  // pixels
    return image_->TextureForSize(side, side);
}

void ParticleSystem::Prepare(const WorldView& view) {
    if (!view.renderer) return;
    // Asks with the same scale as Draw, so that the raster Draw needs is made beforehand; change
    // both together.
    ParticleTexture(view, worldSpace ? 1.f : Geometry::MaxScale(transform()->WorldMatrix()));
}

void ParticleSystem::Draw(const WorldView& view) {
    if (particles_.empty() || !view.renderer) return;
    const Transform::Affine m = worldSpace ? Transform::Affine{} : transform()->WorldMatrix();
    const float scale = worldSpace ? 1.f : Geometry::MaxScale(m);
    Texture* tex = ParticleTexture(view, scale);
    if (!tex) return;
    // One buffer for every system (drawing is on the main thread only), made room for at once
    // for a busy system, instead of each system growing its own the first time it shows.
    constexpr size_t kReservedParticles = 512;
    static std::vector<SDL_Vertex> vertices;
    static std::vector<int> indices;
    if (vertices.capacity() == 0) {
        vertices.reserve(4 * kReservedParticles);
        indices.reserve(6 * kReservedParticles);
    }
    vertices.clear();
    indices.clear();
    for (const Particle& p : particles_) {
        // Stays below 1 because Simulate removes particles that reach their lifetime.
        const float t = p.age / p.lifetime;
        const Color c = p.color * ColorAt(t);
        // Practically invisible particles cost no vertices.
        if (c.a <= 0.002f) continue;
        const float half = 0.5f * p.size * SizeAt(t) * scale * view.ppu;
        const Vec2 centre = view.ToPixel(m.Apply(p.position));
        const float r = -p.rotation * Mathf::Deg2Rad;  // pixels have y down
        const Vec2 ax{std::cos(r) * half, std::sin(r) * half};
        // ay is ax turned a quarter, so centre plus or minus both gives the corners of a rotated
        // square; at angle 0 the first is the top left, matching texture corner 0, 0.
        const Vec2 ay{-ax.y, ax.x};
        const SDL_Color sc = ToSdlColor(c);
        const int base = int(vertices.size());
        vertices.push_back({{centre.x - ax.x - ay.x, centre.y - ax.y - ay.y}, sc, {0, 0}});
        vertices.push_back({{centre.x + ax.x - ay.x, centre.y + ax.y - ay.y}, sc, {1, 0}});
        vertices.push_back({{centre.x + ax.x + ay.x, centre.y + ax.y + ay.y}, sc, {1, 1}});
        vertices.push_back({{centre.x - ax.x + ay.x, centre.y - ax.y + ay.y}, sc, {0, 1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // All particles may have been skipped as transparent.
    if (!indices.empty())
        view.renderer->DrawGeometry(tex, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()), blend);
}

// The box dates from the last Simulate that ended with particles alive; returning false when empty
// keeps an outdated one from being used.
bool ParticleSystem::Bounds(Vec2& min, Vec2& max) const {
    if (particles_.empty()) return false;
    min = boundsMin_;
    max = boundsMax_;
    return true;
}
