/*
 * Small value types for positions, scales, colours and rectangles, with arithmetic that is
 * constexpr wherever no square root is taken. Operations return new values and leave their
 * operands alone. Nothing is clamped or checked, so zero divisors, colour components above 1 and
 * negative sizes pass straight through; code that can meet them guards first, as the node
 * transforms do before dividing by a scale.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pf {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    // Exact float comparison without tolerance. Node's setters use it to skip unchanged values, so
    // even a tiny rounding difference counts as a change.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is wanted and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0.f) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vec3 one() { return {1.f, 1.f, 1.f}; }
    static constexpr Vec3 all(float s) { return {s, s, s}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    // Component-wise product; scales never rotate here.
    constexpr Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr Vec3 operator/(Vec3 o) const { return {x / o.x, y / o.y, z / o.z}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

// t is not clamped, so values outside 0..1 extrapolate: lerp(2.f, 6.f, 0.25f) is 2 + 4 * 0.25 = 3,
// and t = 1.5 gives 8.
template <class T>
constexpr T lerp(T a, T b, float t) {
    return a + (b - a) * t;
}

// Linear colour, components 0..1.
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7; higher bits are masked off.
    // 0xff8000 gives r = 1, g = 128 / 255 (about 0.502), b = 0.
    static constexpr Color hex(uint32_t rgb, float a = 1.f) {
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle: origin at its lower-left corner, y up.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;

    constexpr bool contains(Vec2 p) const {
        // All four edges count as inside, so two rectangles that share an edge both contain the
        // points on it.
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace pf
