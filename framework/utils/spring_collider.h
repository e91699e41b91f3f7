#pragma once
// A sphere that spring bone tips cannot enter.
#include <string>

#include "host/game_object.h"
#include "host/handle.h"

namespace Nubo {

class SpringCollider {
 public:
  float Radius = 0.5f;
  host::Handle<host::GameObject> transform;  // the sphere's centre
  // Path of the centre below the skeleton's object, looked up when it wakes.
  std::string transformPath;
};

}  // namespace Nubo
