#pragma once
// Conversion between screen pixels (origin bottom left) and the local space
// of a rectangle below a canvas. World space below a root canvas is screen
// pixels, so world and screen points are the same.
#include "host/math.h"
#include "host/transform.h"

namespace host::ui {

Vec2 ScreenToLocal(const Transform& rect, Vec2 screen);
Vec2 LocalToScreen(const Transform& rect, Vec2 local);
inline Vec2 WorldToScreen(Vec3 world) {
  return world.xy();
}
inline Vec3 ScreenToWorld(Vec2 screen) {
  return {screen.x, screen.y, 0};
}
bool RectangleContainsScreenPoint(const Transform& rect, Vec2 screen);

}  // namespace host::ui
