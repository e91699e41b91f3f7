/*
 * Blends the points with weights that sum to 1; t = 0.5 gives 0.25, 0.5 and 0.25.
 */
#include "framework/ui/x_offset_fly.h"

host::Vec3 XOffsetFly::BezierFly(host::Vec3 p0, host::Vec3 p1, host::Vec3 p2, float timePercent) {
  float t = timePercent, u = 1 - t;
  return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}
