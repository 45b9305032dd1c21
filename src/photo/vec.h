/*
 * Small float vector math for the tracer: a three-component Vec3 with componentwise operators, and
 * free functions for dot and cross products, length, normalisation, luminance, clamping and
 * reflection. Frame builds an orthonormal basis around a unit normal, so a direction can move
 * between a local space whose z axis is that normal and world space. Everything is inline, with no
 * shared state.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace duxo::photo {

// The tracer's own small vector: plain floats that the worker threads copy freely, without the
// conversions and checks of the engine's types in the inner loops.
struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(float v) : x(v), y(v), z(v) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    // Componentwise, so a zero component in o gives an infinite or NaN component.
    constexpr Vec3 operator/(const Vec3& o) const { return {x / o.x, y / o.y, z / o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator*=(const Vec3& o) { x *= o.x; y *= o.y; z *= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Any index other than 0 or 1 reads z.
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};

inline constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
inline constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3& v) { return std::sqrt(dot(v, v)); }
inline Vec3 normalize(const Vec3& v)
{
    const float l = length(v);
    // A zero-length vector returns +y rather than dividing by zero, so (0,0,0) becomes (0,1,0).
    return l > 0.0f ? v / l : Vec3(0.0f, 1.0f, 0.0f);
}
inline float maxComponent(const Vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }
// The weights sum to 1, so Vec3(1) has luminance 1.
inline float luminance(const Vec3& v) { return 0.2126f * v.x + 0.7152f * v.y + 0.0722f * v.z; }
inline Vec3 clamp01(const Vec3& v)
{
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f), std::clamp(v.z, 0.0f, 1.0f)};
}
// For v=(1,1,0) and n=(0,1,0): (0,2,0)-(1,1,0) gives (-1,1,0), the mirror of v about n.
inline Vec3 reflect(const Vec3& v, const Vec3& n) { return n * (2.0f * dot(v, n)) - v; } // v points away

// An orthonormal frame around a unit normal (Duff et al.'s branchless construction).
struct Frame {
    Vec3 t, b, n;
    explicit Frame(const Vec3& normal) : n(normal)
    {
        // Taking the sign of n.z keeps sign + n.z at magnitude 1 or more, so a never divides by
        // zero.
        const float sign = std::copysign(1.0f, n.z);
        const float a = -1.0f / (sign + n.z);
        const float c = n.x * n.y * a;
        t = {1.0f + sign * n.x * n.x * a, sign * c, -sign * n.x};
        b = {c, sign + n.y * n.y * a, -n.y};
    }
    Vec3 toWorld(const Vec3& v) const { return t * v.x + b * v.y + n * v.z; }
    // The frame is orthonormal, so projecting onto t, b and n undoes toWorld.
    Vec3 toLocal(const Vec3& v) const { return {dot(v, t), dot(v, b), dot(v, n)}; }
};

inline constexpr float kPi = 3.14159265358979f;

} // namespace duxo::photo
