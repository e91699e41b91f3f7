#pragma once
// Destroys its object LifeTime seconds of scaled time after StartLife is set.
// "AutoDestory" is named as the data and callers expect: keep the spelling.
#include "host/component.h"

class AutoDestory : public host::Component {
 public:
  HOST_COMPONENT(AutoDestory)
  HOST_PROPERTIES(AutoDestory, host::Field("LifeTime", &AutoDestory::LifeTime),
                  host::Field("StartLife", &AutoDestory::StartLife))
  void OnFrame() override;

  // Adds a started timer to object: it goes seconds of scaled time from now.
  static AutoDestory* DestroyAfter(host::GameObject* object, float seconds);

  float LifeTime = 1;
  bool StartLife = false;

 private:
  bool destroying_ = false;
};
