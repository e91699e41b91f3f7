#pragma once
// Vector arithmetic for the utilities' own code (normalising, dot and cross
// products, rigid 2D frames). The public interfaces take the host's value
// types; the implementations convert to these at the boundary.
#include <cmath>

#include "host/math.h"

namespace utils_math {

struct V2 {
  float x = 0;
  float y = 0;

  V2() = default;
  constexpr V2(float x_, float y_) : x(x_), y(y_) {}
  template <class T>
  static V2 Of(const T& p) {
    return {p.x, p.y};
  }
  host::Vec2 ToHost() const { return host::Vec2{x, y}; }
  host::Vec3 ToHost3(float z = 0) const { return host::Vec3{x, y, z}; }

  V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
  V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
  V2 operator-() const { return {-x, -y}; }
  V2 operator*(float k) const { return {x * k, y * k}; }
  V2 operator/(float k) const { return {x / k, y / k}; }
  bool operator==(const V2&) const = default;
  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector, or zero for a vector too short to have a direction.
  V2 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? V2{x / m, y / m} : V2{};
  }
  // Turned by +90 degrees.
  V2 Left() const { return {-y, x}; }
};

inline float Dot(V2 a, V2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float Cross(V2 a, V2 b) {
  return a.x * b.y - a.y * b.x;
}
inline V2 Lerp(V2 a, V2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

struct V3 {
  float x = 0;
  float y = 0;
  float z = 0;

  V3() = default;
  constexpr V3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  template <class T>
  static V3 Of(const T& p) {
    return {p.x, p.y, p.z};
  }
  host::Vec3 ToHost() const { return host::Vec3{x, y, z}; }
  V2 Xy() const { return {x, y}; }

  V3 operator+(V3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  V3 operator-(V3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  V3 operator-() const { return {-x, -y, -z}; }
  V3 operator*(float k) const { return {x * k, y * k, z * k}; }
  V3 operator/(float k) const { return {x / k, y / k, z / k}; }
  bool operator==(const V3&) const = default;
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  V3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? V3{x / m, y / m, z / m} : V3{};
  }
};

inline float Dot(V3 a, V3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 Cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline V3 Lerp(V3 a, V3 b, float t) {
  return a + (b - a) * t;
}

// Rigid 2D transform: rotate by an angle, then translate.
struct Frame2 {
  V2 origin;
  float cosA = 1;
  float sinA = 0;

  static Frame2 FromDegrees(V2 origin, float degrees) {
    float r = degrees * 3.14159265358979323846f / 180.0f;
    return {origin, std::cos(r), std::sin(r)};
  }
  V2 ToWorld(V2 local) const {
    return {origin.x + cosA * local.x - sinA * local.y, origin.y + sinA * local.x + cosA * local.y};
  }
  V2 ToLocal(V2 world) const {
    V2 d = world - origin;
    return {cosA * d.x + sinA * d.y, -sinA * d.x + cosA * d.y};
  }
};

}  // namespace utils_math
