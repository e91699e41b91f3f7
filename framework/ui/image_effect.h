#pragma once
// A wipe-out effect: at its first frame the image of its object empties its
// fill over 0.5 s, then the object is destroyed.
#include "host/component.h"
#include "host/ui/image.h"

class ImageEffect : public host::Component {
 public:
  HOST_COMPONENT(ImageEffect)
  HOST_PROPERTIES(ImageEffect)  // a copy finds its own image
  void OnFirstFrame() override;
  host::ui::Image* _Image = nullptr;
};
