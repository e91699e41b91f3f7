#pragma once
// The pop-in of a room image: while hidden it rises 50 units of local y over
// 0.2 s, then it is shown and drops back over 0.2 s.
#include "host/component.h"

class DecorateEffect : public host::Component {
 public:
  HOST_COMPONENT(DecorateEffect)
  static constexpr float kRise = 50;
  static constexpr float kStepTime = 0.2f;
  void StartEffect();
};
