#pragma once
// A two-stage shader wipe on the image of its object: its material's
// "_MaskIn" runs from 0 to 1 over 0.8 s, 0.4 s later "_MaskOut" from 0 to 1
// over 1 s, and then the object is removed. It acts where a template
// carries it.
#include "host/component.h"

namespace host::ui {
class Image;
}

class TurnBgEffect : public host::Component {
 public:
  HOST_COMPONENT(TurnBgEffect)
  HOST_PROPERTIES(TurnBgEffect)  // a copy finds its own image
  void OnFirstFrame() override;
  void PlayEffect();

  host::ui::Image* _Image = nullptr;
};
