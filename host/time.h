#pragma once
// Frame time of the running engine (see Engine). Scaled values follow the
// global time scale; unscaled ones do not.
#include <cstdint>

namespace host {

// A wait or delay this close to its end counts as over, so that steps of
// 0.1 s add up to a 1 s wait in ten frames, for delayed calls, destroys and
// sequences alike.
inline constexpr float kTimeEpsilon = 1e-5f;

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
