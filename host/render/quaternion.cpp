/*
 * Builds, combines and takes apart rotations held as unit quaternions. Euler and the half-turn
 * case of FromToRotation go through AngleAxis, while Normalized restores unit length after sums
 * and falls back to the identity. Rotating a vector assumes unit length and does not normalise
 * first.
 */
#include "host/render/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Vec3 Cross3(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot3(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Degrees in (-180, 180].
float Wrap(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
  float len = axis.Length();
  if (len < 1e-9f) return Identity();
  axis = axis / len;
  float half = degrees * kDegToRad / 2;
  float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// The rightmost factor acts first, so this product turns about z, then x, then y. EulerAngles
// relies on the same order.
Quaternion Quaternion::Euler(Vec3 d) {
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::FromToRotation(Vec3 from, Vec3 to) {
  float lf = from.Length(), lt = to.Length();
  if (lf < 1e-9f || lt < 1e-9f) return Identity();
  Vec3 a = from / lf, b = to / lt;
  float c = std::clamp(Dot3(a, b), -1.0f, 1.0f);
  // Near a half turn both the cross product and 1 + c approach zero, which leaves no usable axis.
  if (c < -0.999999f) {
    // Opposite: half a turn about any axis square to a.
    Vec3 axis = Cross3({1, 0, 0}, a);
    // When a lies along x the first cross product vanishes, so y is used instead.
    if (axis.Length() < 1e-4f) axis = Cross3({0, 1, 0}, a);
    return AngleAxis(180, axis);
  }
  Vec3 axis = Cross3(a, b);
  // The cross product has length sin(angle), and with 1 + cos(angle) as w this is a multiple of
  // the half-angle quaternion. From x to y it is (0, 0, 1, 1), which normalises to a quarter turn
  // about z.
  return Quaternion{axis.x, axis.y, axis.z, 1 + c}.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; flipping the sign picks the nearer one and so the shorter way.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
  return r.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos out
  // of its domain.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2 * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::Normalized() const {
  float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return Identity();
  return {x / len, y / len, z / len, w / len};
}

Vec3 Quaternion::operator*(Vec3 v) const {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part.
  Vec3 u{x, y, z};
  Vec3 t = Cross3(u, v) * 2;
  return v + t * w + Cross3(u, t);
}

Vec3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  // Rotation matrix entries of q; the order z, x, y gives m12 = -sin(x).
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // m02, m22, m10 and m11 all carry the factor cos(x), so close to 90 degrees they are too small
  // for atan2 to give reliable angles.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: z and y turn about the same axis.
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    ey = std::atan2(-m20, m00);
    // With z fixed at 0 the whole shared turn is reported as y.
    ez = 0;
  }
  return {Wrap(ex * kRadToDeg), Wrap(ey * kRadToDeg), Wrap(ez * kRadToDeg)};
}

}  // namespace host
