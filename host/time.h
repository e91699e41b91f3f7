#pragma once
// Frame time of the running engine (see Engine). Scaled values follow the
// global time scale; unscaled ones do not.
#include <cstdint>

namespace host {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();          // scaled seconds since start
  static float unscaledTime();  // unscaled seconds since start
  static double realtimeSinceStartup();
  static std::int64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
};

}  // namespace host
