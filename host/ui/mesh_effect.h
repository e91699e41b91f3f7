#pragma once
// A component that adds quads over the graphic on its object (an underline
// under a text, say). The layout pass asks it each time it emits the
// graphic; the quads go into the graphic's draw item and a renderer draws
// them right after it, with the same transform and clip.
#include <array>
#include <vector>

#include "host/math.h"
#include "host/ui/ui_behaviour.h"

namespace host::ui {

class Graphic;

struct OverlayQuad {
  std::array<Vec2, 4> corners;  // in the graphic's local space
  Color color;                  // before the canvas groups' alpha
};

class MeshEffect : public UiBehaviour {
 public:
  UiRole uiRole() const override { return UiRole::MeshEffect; }
  virtual void AddOverlays(const Graphic& graphic, std::vector<OverlayQuad>& out) const = 0;
};

}  // namespace host::ui
