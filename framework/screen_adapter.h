#pragma once
// Fits a full-screen rectangle into the phone's safe area, once, when it wakes.
#include "host/component.h"

class ScreenAdapter : public host::Component {
 public:
  HOST_COMPONENT(ScreenAdapter)
  void OnWake() override;
};
