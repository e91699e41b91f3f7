#pragma once
// Added to an eliminated tile: it shrinks to nothing in the tray's move
// time, waits as long again and destroys its object.
#include "host/component.h"
#include "host/sequence.h"

class AutoDisappear : public host::Component {
 public:
  HOST_COMPONENT(AutoDisappear)
  static constexpr float kDuration = 0.15f;
  static constexpr float kEndScale = 0.001f;

  void OnFirstFrame() override { Disappear(); }
  void Disappear();

 private:
  host::Sequence WaitDestory();
};
