#pragma once
// The transition curtain, the root component of "UI/Prefabs/TurnBgCam": when
// made it closes ("close"), opens 1.2 s later ("open") and removes its object
// at 2.2 s. What the story shows changes while it is closed.
#include "host/component.h"

namespace host::anim {
class Animator;
}

class TurnBgCamEffect : public host::Component {
 public:
  HOST_COMPONENT(TurnBgCamEffect)
  HOST_PROPERTIES(TurnBgCamEffect)  // a copy finds its own animator
  static constexpr float kOpenAt = 1.2f;
  static constexpr float kGoneAt = 2.2f;

  void OnFirstFrame() override { PlayEffect(); }
  void PlayEffect();

  host::anim::Animator* _Animator = nullptr;
};
