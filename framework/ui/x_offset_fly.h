#pragma once
// The point of a quadratic Bezier curve, for flying icons.
#include "host/math.h"

class XOffsetFly {
 public:
  // (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2 per axis; t is not clamped.
  static host::Vec3 BezierFly(host::Vec3 p0, host::Vec3 p1, host::Vec3 p2, float timePercent);
};
