#pragma once
// The screen of the running engine: its size in pixels (720 x 1280 unless
// set) and the safe area, a rectangle in pixels with its origin at the
// bottom left (the whole screen unless set). Tests set them; so does the
// desktop window.
#include "host/math.h"

namespace host::ui {

class Screen {
 public:
  static int width();
  static int height();
  static Vec2 size();
  static void SetResolution(int width, int height);
  static Rect safeArea();
  static void SetSafeArea(Rect area);
  static float dpi();
};

}  // namespace host::ui
