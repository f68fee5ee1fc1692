/*
 * Small value types for 2D and 3D vectors and colours, plus the scalar helpers that go with them.
 * Operators work component by component and return new values, while the compound assignments
 * change the object in place. Most of it is constexpr, but whatever needs a square root or
 * std::fabs runs through ordinary inline functions. Interpolation takes its factor as given, so
 * callers that need to stay between the endpoints clamp it first.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of each component, with no tolerance: results that differ by rounding are
    // unequal, and a NaN component makes a vector unequal to itself.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector of length 1e-5 or less gives zero instead of a division by almost nothing, so the
    // result isn't always of unit length. (3, 4) has length 5 and gives (0.6, 0.8).
    Vec2 Normalized() const {
        const float l = Length();
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Signed area of the parallelogram the two vectors span: Cross(Right(), Up()) is 1, swapping
    // the arguments gives -1, and parallel vectors give 0.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t isn't limited to 0..1: from (0, 0) to (10, 0), a t of 1.5 gives (15, 0).
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Zero() { return {}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Right() { return {1, 0}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point on z = 0
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Zero() { return {}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Four floats travelling together (effect parameters: a position, an age and a kind).
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Linear RGBA in 0..1.
struct Color {
    // Defaults to opaque white, the neutral value for the product below, whereas the vectors
    // default to zero.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // 0xRRGGBBAA
    static constexpr Color FromHex(uint32_t rgba) {
        // Each cast keeps only the low eight bits of the shifted value, so no masks are needed.
        // 0xFF800040 splits into 255, 128, 0 and 64, giving red 1, green about 0.502, blue 0 and
        // alpha about 0.251.
        return FromBytes(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba));
    }
    // Alpha is multiplied along with the colour channels, so tinting with a half-transparent
    // colour also halves the opacity.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Zero counts as positive, so the result is 1 or -1 and never 0.
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: near 1000 it is about 0.001, so 1000 and
    // 1000.0005 match. The fixed floor matters around zero, where the relative part vanishes and
    // the strict < would reject even two equal zeros.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target when it is within reach prevents overshooting and jitter: from
    // 9 towards 10 by 3 gives 10, from 0 gives 3. A negative maxDelta never passes this test and
    // moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
}  // namespace Mathf
