#pragma once
// Fixed steps that follow real time, for a window run: the real time since
// the last frame is collected and paid out in whole steps. At most maxSteps
// run for one frame; what lies beyond is dropped, so after a stall (a slow
// frame, a dragged window) the game goes on instead of racing to catch up.
#include <algorithm>
#include <cmath>

namespace host {

class StepAccumulator {
 public:
  explicit StepAccumulator(int maxSteps = 5) : maxSteps_(std::max(1, maxSteps)) {}

  // The steps of step seconds to run now, elapsed seconds after the last call.
  int Take(double elapsed, double step) {
    if (step <= 0) return 1;
    pending_ += std::max(0.0, elapsed);
    // A frame a hair short of a step still counts as one.
    int steps = static_cast<int>(std::floor(pending_ / step + 1e-3));
    if (steps > maxSteps_) {
      pending_ = 0;
      return maxSteps_;
    }
    pending_ = std::max(0.0, pending_ - steps * step);
    return steps;
  }
  double pending() const { return pending_; }

 private:
  int maxSteps_;
  double pending_ = 0;
};

}  // namespace host
