#pragma once
// Base of the interface components: each names the part it plays in the
// layout pass, so the pass finds them without searching by type.
#include "host/component.h"

namespace host::ui {

enum class UiRole : unsigned char {
  Other,
  Canvas,
  Graphic,
  CanvasGroup,
  Mask,
  LayoutGroup,
  ContentSizeFitter,
  LayoutElement,
  MeshEffect,
};

class UiBehaviour : public Component {
 public:
  virtual UiRole uiRole() const { return UiRole::Other; }
};

// Horizontal and vertical placement in a rectangle, from the top left.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
// x: 0 left, 0.5 centre, 1 right; y: 0 top, 0.5 middle, 1 bottom.
inline float AnchorX(TextAnchor a) {
  return (static_cast<int>(a) % 3) * 0.5f;
}
inline float AnchorY(TextAnchor a) {
  return (static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace host::ui
