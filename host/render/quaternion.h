#pragma once
// Rotations in 3D as unit quaternions. Euler angles are in degrees and apply
// about z first, then x, then y (the order the transform's Euler angles use),
// so Euler(0, 0, a) turns (1, 0, 0) to (cos a, sin a, 0) like the 2D world
// matrix does.
#include "host/math.h"

namespace host {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  // A rotation of degrees about axis (normalised here; identity for a zero axis).
  static Quaternion AngleAxis(float degrees, Vec3 axis);
  static Quaternion Euler(Vec3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  // The shortest rotation that turns the direction of from into that of to;
  // identity when either is zero.
  static Quaternion FromToRotation(Vec3 from, Vec3 to);
  // Normalised linear interpolation along the shorter way, t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);

  // Euler angles in degrees, each in (-180, 180].
  Vec3 EulerAngles() const;
  Quaternion Normalized() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }  // of a unit quaternion

  // a * b applies b first, then a.
  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const;
  bool operator==(const Quaternion&) const = default;
};

}  // namespace host
