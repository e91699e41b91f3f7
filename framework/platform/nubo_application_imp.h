#pragma once
// The facade implementation of this build, base of the game's application
// object. It adds nothing to the phone implementation, which serves the
// desktop itself when no native bridge is bound.
#include "framework/platform/nubo_application_android_imp.h"

class NuboApplicationImp : public NuboApplicationAndroidImp {
 public:
  HOST_COMPONENT(NuboApplicationImp)
  HOST_PROPERTIES(NuboApplicationImp, NuboApplicationAndroidImp::Properties())
  NuboApplicationImp() = default;
};
