#pragma once
// Destroys its object LifeTime seconds of scaled time after StartLife is set.
#include "host/component.h"

class AutoDestory : public host::Component {
 public:
  HOST_COMPONENT(AutoDestory)
  // "LifeTime", "StartLife"
  void Load(const host::Json& props) override;
  void OnFrame() override;

  // Adds a started timer to object: it goes seconds of scaled time from now.
  static AutoDestory* DestroyAfter(host::GameObject* object, float seconds);

  float LifeTime = 1;
  bool StartLife = false;

 private:
  bool destroying_ = false;
};
