#pragma once
// Callback types shared by components that report positions, flags, texts
// and counts.
#include <functional>
#include <string>

#include "host/math.h"

class DelegateHelper {
 public:
  using DelegateVector3 = std::function<void(host::Vec3 position)>;
  using DelegateBool = std::function<void(bool value)>;
  using DelegateString = std::function<void(const std::string& value)>;
  using DelegateInt = std::function<void(int value)>;
  using DelegateDelegateVector3 = std::function<void(DelegateVector3 callback)>;
};
