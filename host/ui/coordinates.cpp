/*
 * Converts points at z 0 through the rectangle's transform and drops the resulting z; containment
 * is tested in local space, so rotation counts.
 */
#include "host/ui/coordinates.h"

namespace host::ui {

Vec2 ScreenToLocal(const Transform& rect, Vec2 screen) {
  return rect.InverseTransformPoint({screen.x, screen.y, 0}).xy();
}

Vec2 LocalToScreen(const Transform& rect, Vec2 local) {
  return rect.TransformPoint({local.x, local.y, 0}).xy();
}

bool RectangleContainsScreenPoint(const Transform& rect, Vec2 screen) {
  return rect.rect().Contains(ScreenToLocal(rect, screen));
}

}  // namespace host::ui
