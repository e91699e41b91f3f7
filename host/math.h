/*
 * Provides the plain value types for positions, colours and areas, with the arithmetic and
 * blending that go with them. The types hold only floats and are passed by value, and their
 * operators return new values, apart from += and -=, which are built on + and -. The == operators
 * compare exactly, so results of arithmetic are better compared through NearlyEqual, one float at
 * a time.
 */
#pragma once
// Small value types of the host: vectors, colours and rectangles.
#include <cmath>

namespace host {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines do
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Default-constructed colours are opaque white. Channels are not clamped, so arithmetic may leave
// the range 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A rectangle by its lower-left corner and size (y up).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges count as inside, so two rectangles that share an edge both contain its points.
  // A negative width or height contains nothing.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Exact at both ends.
inline float Lerp(float a, float b, float t) {
  // The form a + (b - a) * t could miss b through rounding. t is not clamped: from 0 to 10 with t
  // = 1.5 gives 15.
  return a * (1 - t) + b * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The tolerance is absolute, not relative. Near 10000 neighbouring floats are about 0.001 apart,
// so there the default accepts only equal values. NaN is never nearly equal.
inline bool NearlyEqual(float a, float b, float eps = 1e-4f) {
  return std::fabs(a - b) <= eps;
}

}  // namespace host
