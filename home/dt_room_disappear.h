#pragma once
// Fades the image of its object out over 0.5 s on its first frame (so, added
// to a hidden image, when the image is next shown) and then hides the object.
#include "host/component.h"

class DTRoomDisappear : public host::Component {
 public:
  HOST_COMPONENT(DTRoomDisappear)
  static constexpr float kFadeTime = 0.5f;
  void OnFirstFrame() override { Disappear(); }
  void Disappear();
};
